// Level 59: a classroom; the lock is in plain sight, and the two sums on the blackboard give
// the code, "1013".
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level59 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(59),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level59) {
  Level59::registerBase(c);
  c.field("Lock", &Level59::Lock);
  c.field("lockScreen", &Level59::lockScreen);
  c.field("displyText", &Level59::displyText);
  c.handler("OpenLockScreen", &Level59::OpenLockScreen);
  c.handler("OnClick_Number", &Level59::OnClick_Number);
}
