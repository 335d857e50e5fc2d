// Level 42, the workshop: the door is chained shut with a heavy padlock, and the poster
// on the pegboard shows a hammer striking a chain. Only the hammer comes off the board;
// the moment it touches the padlock it swings down, the lock breaks, and the door opens.
#include "levels/room.h"
#include "levels/single_tool/single_tool.h"
#include "levels/zones/l42_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"

class Level42 : public room::Room {
 public:
  kh::ObjRef moveObject;     // the chains, hidden together with the closed door
  kh::ObjRef hammerAnimate;  // the swinging hammer; starts hidden, raised by the template's angle
  kh::ObjRef chainLock;

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (moveObject) moveObject->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  static constexpr double kBlowSeconds = 0.3;

  void hammerTouched(kh::SceneObject& hammer) {
    hammer.setActive(false);
    kh::SceneObject* swing = hammerAnimate.get();
    if (!swing) return;
    swing->setActive(true);
    play(kh::TweenSequence().append(kh::Tween::rotate(*swing, {0, 0, 0}, kBlowSeconds)).onComplete([this] {
      if (chainLock) chainLock->setActive(false);
      if (hammerAnimate) hammerAnimate->setActive(false);
      startRoutine(OpenDoor());
    }));
  }

  room::Driven<kh::PointerDrag> drag{*this, single_tool::toolTouches("Hammer", &L42_Intersect::intersect,
                                                       [this](kh::SceneObject& h) { hammerTouched(h); })};
};

KH_REGISTER_BEHAVIOUR(Level42) {
  Level42::registerBase(c);
  c.field("moveObject", &Level42::moveObject);
  c.field("hammerAnimate", &Level42::hammerAnimate);
  c.field("chainLock", &Level42::chainLock);
}
