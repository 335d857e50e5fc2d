// Level 14, the workshop: the door is chained shut with a big padlock, and a hammer lies by
// the workbench. Carried onto the padlock, the hammer swings down on it twice, the padlock
// jumps at the first blow and the door opens. Dropped elsewhere it flies back.
#include "levels/drop_zone/drop_zone.h"
#include "levels/room.h"
#include "levels/zones/l14_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level14 : public room::ZoneRoom<Level14, L14_Intersect, room::Listen::WhileShown> {
 public:
  kh::ObjRef hammer;
  kh::ObjRef hammerAnimate;
  kh::ObjRef fulLock;

  void LevelComplete() {
    drag.dropCarried();
    if (hammer) hammer->setActive(false);
    kh::SceneObject* swing = hammerAnimate.get();
    if (!swing) return;
    swing->setActive(true);
    kh::ObjRef swung = hammerAnimate;
    // Upright, down onto the lock, and up again (x = 180 draws the hammer mirrored).
    play(kh::TweenSequence()
             .append(kh::Tween::rotateLocal(*swing, {180, 0, 90}, 0))
             .append(kh::Tween::rotateLocal(*swing, {180, 0, 20}, 0.3))
             .append(kh::Tween::rotateLocal(*swing, {180, 0, 90}, 0.3))
             .onComplete([this, swung] {
               if (kh::SceneObject* o = swung.get()) o->setActive(false);
               startRoutine(OpenDoor());
             }));
    // The padlock jumps as the first blow lands.
    after(0.3, [this] {
      if (fulLock) fulLock->setLocalPosition(kh::Vec3{-83.7f, -47.1f, 0} + kh::Vec3{0, 3, 0});
    });
  }

  void onEnable() override {
    drag.takeOrigin();
    ZoneRoom::onEnable();
  }

 private:
  room::Driven<kh::OriginReturnDrag> drag{*this, drop_zone::dragOf(kh::OriginReturnDrag::Form::B1, hammer, "Hammer")};
};

KH_REGISTER_BEHAVIOUR(Level14) {
  Level14::registerBase(c);
  c.field("hammer", &Level14::hammer);
  c.field("hammerAnimate", &Level14::hammerAnimate);
  c.field("fulLock", &Level14::fulLock);
}
