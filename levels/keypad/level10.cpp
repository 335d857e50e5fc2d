// Level 10: a study whose lock hides behind a curtain; the wall calendar holds the code,
// the number of days in its month, "30".
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level10 : public room::Room {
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
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(10),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level10) {
  Level10::registerBase(c);
  c.field("Lock", &Level10::Lock);
  c.field("lockScreen", &Level10::lockScreen);
  c.field("hide", &Level10::hide);
  c.field("displyText", &Level10::displyText);
  c.handler("OpenLockScreen", &Level10::OpenLockScreen);
  c.handler("OnClick_Number", &Level10::OnClick_Number);
  c.handler("TorchOn", &Level10::TorchOn);
  c.handler("OnClick_ClosePopUp", &Level10::OnClick_ClosePopUp);
}
