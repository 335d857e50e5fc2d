// Level 99: a games room; a picture hides the lock and the two dominoes on the shelf give the
// code, "5252". The other way: the loose plank beside the door slides down and the door opens
// once it has stopped.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"

class Level99 : public keypad_room::CoverKeypadRoom {
 public:
  Level99() : CoverKeypadRoom(99) {}

  void OnClick_Move(kh::SceneObject* t) {
    if (!t) return;
    if (t->button()) t->button()->setEnabled(false);
    kh::Vec3 to = t->localPosition();
    to.y -= 30;
    play(kh::TweenSequence().append(kh::Tween::moveLocal(*t, to, 0.3)).onComplete([this] {
      startRoutine(openDoorAfterDelay());
    }));
  }
};

KH_REGISTER_BEHAVIOUR(Level99) {
  Level99::registerBase(c);
  c.handler("OnClick_Move", &Level99::OnClick_Move);
}
