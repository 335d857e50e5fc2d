// Level 11: a potting shed in the dark; the glowing switch puts the light on and shows the
// lock, and the flowers on the shelf give the one-digit code, "9". The door takes 0.5 s.
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level11 : public room::Room {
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
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(11),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level11) {
  Level11::registerBase(c);
  c.field("Lock", &Level11::Lock);
  c.field("lockScreen", &Level11::lockScreen);
  c.field("hide", &Level11::hide);
  c.field("displyText", &Level11::displyText);
  c.handler("OpenLockScreen", &Level11::OpenLockScreen);
  c.handler("OnClick_Number", &Level11::OnClick_Number);
  c.handler("TorchOn", &Level11::TorchOn);
  c.handler("OnClick_ClosePopUp", &Level11::OnClick_ClosePopUp);
}
