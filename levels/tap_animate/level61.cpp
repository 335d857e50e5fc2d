// Level 61: a fairground stall; throw the ball at the row of bottles. Each bottle falls to a
// random side, the ball flies on over the shelf, and the door at the back of the tent opens.
#include "levels/room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/random.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

class Level61 : public room::Room {
 public:
  kh::ObjRef ball;
  kh::ObjRef bottle;  // parent of the bottles

  void OnClick_BallThrow(kh::SceneObject* g) {
    if (g && g->button()) g->button()->setEnabled(false);  // one throw
    kh::SceneObject* b = ball.get();
    if (!b) return;
    play(kh::TweenSequence()
             .append(kh::Tween::moveLocal(*b, {1, -185, 0}, 0.5))
             .appendCallback([this] { KnockBottles(); })
             .append(kh::Tween::moveLocal(*b, {1, -65, 0}, 0.3))
             .onComplete([this] {
               if (ball) ball->setActive(false);
               startRoutine(OpenDoor());
             }));
  }

 private:
  // Every bottle tips over to the left or the right, even odds.
  void KnockBottles() {
    kh::SceneObject* shelf = bottle.get();
    if (!shelf) return;
    for (auto& b : shelf->children()) b->setEulerAngles({0, 0, kh::Random::global().range(0, 2) == 1 ? 90.0f : -90.0f});
  }
};

KH_REGISTER_BEHAVIOUR(Level61) {
  Level61::registerBase(c);
  c.field("ball", &Level61::ball);
  c.field("bottle", &Level61::bottle);
  c.handler("OnClick_BallThrow", &Level61::OnClick_BallThrow);
}
