// Level 87: a bathroom; a towel hangs over the lock, and a note written in mirror writing gives
// the code, "5252".
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level87 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef hide;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(87),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level87) {
  Level87::registerBase(c);
  c.field("Lock", &Level87::Lock);
  c.field("lockScreen", &Level87::lockScreen);
  c.field("hide", &Level87::hide);
  c.field("displyText", &Level87::displyText);
  c.handler("OpenLockScreen", &Level87::OpenLockScreen);
  c.handler("OnClick_Number", &Level87::OnClick_Number);
  c.handler("TorchOn", &Level87::TorchOn);
}
