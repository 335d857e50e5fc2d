// Level 44: a sandstone temple; the guardian statue holds out a golden hand, and pushing the
// hand down slides the stone door aside.
#include "levels/room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

class Level44 : public room::Room {
 public:
  kh::ObjRef hand;

  void HandDown() {
    kh::SceneObject* h = hand.get();
    if (!h) return;
    if (h->button()) h->button()->setEnabled(false);  // one push
    kh::Vec3 p = h->localPosition();
    play(kh::TweenSequence().append(kh::Tween::moveLocal(*h, {p.x, p.y - 10, 0}, 0.3)).onComplete([this] {
      startRoutine(OpenDoor());
    }));
  }
};

KH_REGISTER_BEHAVIOUR(Level44) {
  Level44::registerBase(c);
  c.field("hand", &Level44::hand);
  c.handler("HandDown", &Level44::HandDown);
}
