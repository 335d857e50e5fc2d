// Level 52: an office; the lock is in plain sight, and the wall calendar's last page of
// the year gives the code, "365". The other way: turn the upside-down picture the right
// way up (it is mirrored once; a second tap leaves it so).
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level52 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }

  void OnClick_Flip(kh::SceneObject* g) {
    if (!g) return;
    g->setLocalScale({1, -1, 1});  // set, not toggled
    startRoutine(OpenDoor(keypad_.config().doorDelay));
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(52),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level52) {
  Level52::registerBase(c);
  c.field("Lock", &Level52::Lock);
  c.field("lockScreen", &Level52::lockScreen);
  c.field("displyText", &Level52::displyText);
  c.handler("OpenLockScreen", &Level52::OpenLockScreen);
  c.handler("OnClick_Number", &Level52::OnClick_Number);
  c.handler("OnClick_Flip", &Level52::OnClick_Flip);
}
