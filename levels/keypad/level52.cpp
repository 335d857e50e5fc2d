// Level 52: an office; the lock is in plain sight, and the wall calendar's last page of
// the year gives the code, "365". The other way: turn the upside-down picture the right
// way up (it is mirrored once; a second tap leaves it so).
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level52 : public keypad_room::KeypadRoom {
 public:
  Level52() : KeypadRoom(52) {}

  void OnClick_Flip(kh::SceneObject* g) {
    if (!g) return;
    g->setLocalScale({1, -1, 1});  // set, not toggled
    startRoutine(openDoorAfterDelay());
  }
};

KH_REGISTER_BEHAVIOUR(Level52) {
  Level52::registerBase(c);
  c.handler("OnClick_Flip", &Level52::OnClick_Flip);
}
