// Level 54: a greenhouse; the lock is in plain sight, and the flowers on three numbered cacti
// give the code, "365".
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level54 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(54),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level54) {
  Level54::registerBase(c);
  c.field("Lock", &Level54::Lock);
  c.field("lockScreen", &Level54::lockScreen);
  c.field("displyText", &Level54::displyText);
  c.handler("OpenLockScreen", &Level54::OpenLockScreen);
  c.handler("OnClick_Number", &Level54::OnClick_Number);
}
