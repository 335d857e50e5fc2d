// Level 86: a locker room in the dark; plugging in the lamp holder lights it and shows the lock,
// and the shirt on the hook gives the code, "19". The other way: pull out a drawer of the chest;
// the door opens once it has stopped.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"

class Level86 : public keypad_room::HolderKeypadRoom {
 public:
  Level86() : HolderKeypadRoom(86) {}

  // t is the drawer's handle; its first child is the drawer that slides.
  void OnClick_Move(kh::SceneObject* t) {
    if (!t) return;
    if (t->button()) t->button()->setEnabled(false);
    kh::SceneObject* drawer = t->child(0);
    if (!drawer) return;
    kh::Vec3 to = drawer->localPosition();
    to.y -= 40;
    play(kh::TweenSequence().append(kh::Tween::moveLocal(*drawer, to, 0.3)).onComplete([this] {
      startRoutine(openDoorAfterDelay());
    }));
  }
};

KH_REGISTER_BEHAVIOUR(Level86) {
  Level86::registerBase(c);
  c.handler("OnClick_Move", &Level86::OnClick_Move);
}
