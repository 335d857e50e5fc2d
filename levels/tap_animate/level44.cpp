// Level 44: a sandstone temple; the guardian statue holds out a golden hand, and pushing the
// hand down slides the stone door aside.
#include "levels/room.h"
#include "levels/tap_animate/press_slide.h"
#include "platform/content/behaviour_registry.h"

class Level44 : public room::Room {
 public:
  kh::ObjRef hand;

  void HandDown() {
    kh::SceneObject* h = hand.get();
    if (!h) return;
    kh::Vec3 p = h->localPosition();
    tap_animate::slideThenOpen(*this, *h, {p.x, p.y - 10, 0});
  }
};

KH_REGISTER_BEHAVIOUR(Level44) {
  Level44::registerBase(c);
  c.field("hand", &Level44::hand);
  c.handler("HandDown", &Level44::HandDown);
}
