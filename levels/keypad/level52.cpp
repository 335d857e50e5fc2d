// Level 52: an office; the lock is in plain sight, and the wall calendar's last page of
// the year gives the code, "365". The other way: turn the upside-down picture the right
// way up (it is mirrored once; a second tap leaves it so).
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level52 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }

  void OnClick_Flip(kh::SceneObject* g) {
    if (!g) return;
    g->setLocalScale({1, -1, 1});  // set, not toggled
    startRoutine(OpenDoor());
  }

  kh::Routine OpenDoor() {
    co_await kh::wait(keypad_.config().doorDelay);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(52),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText},
                         {.openDoor = [this] { return OpenDoor(); }}};
};

KH_REGISTER_BEHAVIOUR(Level52) {
  c.field("closeDoor", &Level52::closeDoor);
  c.field("openDoor", &Level52::openDoor);
  c.field("Lock", &Level52::Lock);
  c.field("lockScreen", &Level52::lockScreen);
  c.field("displyText", &Level52::displyText);
  c.handler("OpenLockScreen", &Level52::OpenLockScreen);
  c.handler("OnClick_Number", &Level52::OnClick_Number);
  c.handler("OnClick_Flip", &Level52::OnClick_Flip);
}
