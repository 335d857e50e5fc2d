// Level 90: a boiler room; a hatch hides the lock and the tally marks chalked on the wall give
// the code, "5252". The other way: the valve wheel turns a quarter and the door opens once it
// has stopped.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/scene/tween.h"

class Level90 : public keypad_room::CoverKeypadRoom {
 public:
  Level90() : CoverKeypadRoom(90) {}

  void OnClick_Rotate(kh::SceneObject* t) {
    if (!t) return;
    kh::debugLog(t->name());
    if (t->button()) t->button()->setEnabled(false);
    play(kh::TweenSequence().append(kh::Tween::rotate(*t, {0, 0, -90}, 0.3)).onComplete([this] {
      startRoutine(openDoorAfterDelay());
    }));
  }
};

KH_REGISTER_BEHAVIOUR(Level90) {
  Level90::registerBase(c);
  c.handler("OnClick_Rotate", &Level90::OnClick_Rotate);
}
