// Level 94: a detective's office; switching on the desk lamp shows the lock, and the phone
// number on the business card gives the nine-digit code, "523039999".
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level94 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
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
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(94),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText},
                         {.openDoor = [this] { return OpenDoor(); }}};
};

KH_REGISTER_BEHAVIOUR(Level94) {
  c.field("closeDoor", &Level94::closeDoor);
  c.field("openDoor", &Level94::openDoor);
  c.field("Lock", &Level94::Lock);
  c.field("lockScreen", &Level94::lockScreen);
  c.field("displyText", &Level94::displyText);
  c.handler("OpenLockScreen", &Level94::OpenLockScreen);
  c.handler("OnClick_Number", &Level94::OnClick_Number);
  c.handler("TorchOn", &Level94::TorchOn);
}
