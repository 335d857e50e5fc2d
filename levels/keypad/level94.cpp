// Level 94: a detective's office; switching on the desk lamp shows the lock, and the phone
// number on the business card gives the nine-digit code, "523039999".
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level94 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(94),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level94) {
  Level94::registerBase(c);
  c.field("Lock", &Level94::Lock);
  c.field("lockScreen", &Level94::lockScreen);
  c.field("displyText", &Level94::displyText);
  c.handler("OpenLockScreen", &Level94::OpenLockScreen);
  c.handler("OnClick_Number", &Level94::OnClick_Number);
  c.handler("TorchOn", &Level94::TorchOn);
}
