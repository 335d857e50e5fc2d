// Level 95: an art room; a stack of boxes stands before the lock, and six pencils, read
// from the longest to the shortest, give the code, "987504".
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level95 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef Hide;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void HideItems() { keypad_.reveal(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(keypad_.config().doorDelay);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(95),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &Hide},
                         {.openDoor = [this] { return OpenDoor(); }}};
};

KH_REGISTER_BEHAVIOUR(Level95) {
  c.field("closeDoor", &Level95::closeDoor);
  c.field("openDoor", &Level95::openDoor);
  c.field("Lock", &Level95::Lock);
  c.field("lockScreen", &Level95::lockScreen);
  c.field("Hide", &Level95::Hide);
  c.field("displyText", &Level95::displyText);
  c.handler("OpenLockScreen", &Level95::OpenLockScreen);
  c.handler("OnClick_Number", &Level95::OnClick_Number);
  c.handler("HideItems", &Level95::HideItems);
}
