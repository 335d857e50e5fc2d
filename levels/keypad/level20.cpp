// Level 20: a bedroom; a coat hangs over the lock, and four framed digits, numbered I to IV,
// give the code in their order, "9068".
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level20 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef hide;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }
  void OnClick_ClosePopUp(kh::SceneObject* g) { keypad_.closePopUp(g); }

  kh::Routine OpenDoor() {
    co_await kh::wait(keypad_.config().doorDelay);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(20),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(); }}};
};

KH_REGISTER_BEHAVIOUR(Level20) {
  c.field("closeDoor", &Level20::closeDoor);
  c.field("openDoor", &Level20::openDoor);
  c.field("Lock", &Level20::Lock);
  c.field("lockScreen", &Level20::lockScreen);
  c.field("hide", &Level20::hide);
  c.field("displyText", &Level20::displyText);
  c.handler("OpenLockScreen", &Level20::OpenLockScreen);
  c.handler("OnClick_Number", &Level20::OnClick_Number);
  c.handler("TorchOn", &Level20::TorchOn);
  c.handler("OnClick_ClosePopUp", &Level20::OnClick_ClosePopUp);
}
