// Level 96: a gallery; a curtain hides the lock and the four dice on the plinth give the code,
// "5252". The other way: straighten all four crooked frames; the fourth opens the door.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/scene/tween.h"

class Level96 : public keypad_room::CoverKeypadRoom {
 public:
  Level96() : CoverKeypadRoom(96) {}

  int counter = 0;  // frames straightened so far

  void OnClick_Rotate(kh::SceneObject* t) {
    if (!t) return;
    kh::debugLog(t->name());
    if (t->button()) t->button()->setEnabled(false);
    ++counter;
    play(kh::Tween::rotate(*t, {0, 0, 0}, 0.3));
    if (counter == 4) startRoutine(openDoorAfterDelay());
  }
};

KH_REGISTER_BEHAVIOUR(Level96) {
  Level96::registerBase(c);
  c.field("counter", &Level96::counter);
  c.handler("OnClick_Rotate", &Level96::OnClick_Rotate);
}
