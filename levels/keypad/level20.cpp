// Level 20: a bedroom; a coat hangs over the lock, and four framed digits, numbered I to IV,
// give the code in their order, "9068".
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level20 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef hide;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }
  void OnClick_ClosePopUp(kh::SceneObject* g) { keypad_.closePopUp(g); }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(20),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level20) {
  Level20::registerBase(c);
  c.field("Lock", &Level20::Lock);
  c.field("lockScreen", &Level20::lockScreen);
  c.field("hide", &Level20::hide);
  c.field("displyText", &Level20::displyText);
  c.handler("OpenLockScreen", &Level20::OpenLockScreen);
  c.handler("OnClick_Number", &Level20::OnClick_Number);
  c.handler("TorchOn", &Level20::TorchOn);
  c.handler("OnClick_ClosePopUp", &Level20::OnClick_ClosePopUp);
}
