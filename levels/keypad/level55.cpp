// Level 55: a clockmaker's shop; a small shutter covers the lock, and four clocks with
// numbered plates give the code in hours, "24810".
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level55 : public kh::SceneBehaviour {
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

  kh::Routine OpenDoor() {
    co_await kh::wait(keypad_.config().doorDelay);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(55),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(); }}};
};

KH_REGISTER_BEHAVIOUR(Level55) {
  c.field("closeDoor", &Level55::closeDoor);
  c.field("openDoor", &Level55::openDoor);
  c.field("Lock", &Level55::Lock);
  c.field("lockScreen", &Level55::lockScreen);
  c.field("hide", &Level55::hide);
  c.field("displyText", &Level55::displyText);
  c.handler("OpenLockScreen", &Level55::OpenLockScreen);
  c.handler("OnClick_Number", &Level55::OnClick_Number);
  c.handler("TorchOn", &Level55::TorchOn);
}
