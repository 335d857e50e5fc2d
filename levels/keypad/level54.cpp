// Level 54: a greenhouse; the lock is in plain sight, and the flowers on three numbered cacti
// give the code, "365".
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level54 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }

  kh::Routine OpenDoor() {
    co_await kh::wait(keypad_.config().doorDelay);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(54),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText},
                         {.openDoor = [this] { return OpenDoor(); }}};
};

KH_REGISTER_BEHAVIOUR(Level54) {
  c.field("closeDoor", &Level54::closeDoor);
  c.field("openDoor", &Level54::openDoor);
  c.field("Lock", &Level54::Lock);
  c.field("lockScreen", &Level54::lockScreen);
  c.field("displyText", &Level54::displyText);
  c.handler("OpenLockScreen", &Level54::OpenLockScreen);
  c.handler("OnClick_Number", &Level54::OnClick_Number);
}
