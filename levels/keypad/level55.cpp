// Level 55: a clockmaker's shop; a small shutter covers the lock, and four clocks with
// numbered plates give the code in hours, "24810".
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level55 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef hide;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(55),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level55) {
  Level55::registerBase(c);
  c.field("Lock", &Level55::Lock);
  c.field("lockScreen", &Level55::lockScreen);
  c.field("hide", &Level55::hide);
  c.field("displyText", &Level55::displyText);
  c.handler("OpenLockScreen", &Level55::OpenLockScreen);
  c.handler("OnClick_Number", &Level55::OnClick_Number);
  c.handler("TorchOn", &Level55::TorchOn);
}
