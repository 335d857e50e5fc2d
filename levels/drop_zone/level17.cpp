// Level 17, the woodshed: a plank is nailed across the door and an axe lies on the
// chopping block. Carried onto the plank, the axe chops it through and the door opens;
// there is no release to wait for, the touch is enough. Dropped elsewhere it flies back.
#include "levels/drop_zone/drop_zone.h"
#include "levels/room.h"
#include "levels/zones/l17_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level17 : public room::ZoneRoom<Level17, L17_Intersect, room::Listen::WhileShown> {
 public:
  kh::ObjRef cutting;
  kh::ObjRef animate;
  kh::SpriteRef cutWood = nullptr;  // the plank's picture once chopped through

  // The axe's zone only records what it touches and never raises, so this never runs;
  // it is here for the zone event every drop-zone room listens to.
  void LevelComplete() { drag.dropCarried(); }

  void onEnable() override {
    drag.takeOrigin();
    ZoneRoom::onEnable();
  }

 private:
  // Step 4 of the drag: the carried axe touching the plank chops it.
  void chopIfOnWood() {
    kh::SceneObject* axe = drag.move.get();
    kh::SceneObject* wood = L17_Intersect::intersect.get();
    if (!axe || !wood || wood->name() != "CutWood") return;
    kh::ObjRef w = wood->ref();
    axe->setActive(false);
    drag.move = {};
    kh::SceneObject* chop = animate.get();
    if (!chop) return;
    chop->setActive(true);
    kh::ObjRef swung = animate;
    play(kh::TweenSequence()
             .append(kh::Tween::rotate(*chop, {0, 0, -30}, 0.2))
             .appendCallback([this, w] {
               if (kh::SceneObject* o = w.get(); o && o->image()) o->image()->setSprite(cutWood);
             })
             .append(kh::Tween::rotate(*chop, {0, 0, -90}, 0.2))
             .append(kh::Tween::rotate(*chop, {0, 0, -30}, 0.2))
             .onComplete([this, swung] {
               if (kh::SceneObject* o = swung.get()) o->setActive(false);
               startRoutine(OpenDoor());
             }));
  }

  kh::OriginReturnDrag::Config dragConfig() {
    auto c = drop_zone::dragOf(kh::OriginReturnDrag::Form::B1, cutting, "cutting");
    c.whileCarrying = [this](kh::SceneObject*) { chopIfOnWood(); };
    return c;
  }

  room::Driven<kh::OriginReturnDrag> drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level17) {
  Level17::registerBase(c);
  c.field("cutting", &Level17::cutting);
  c.field("animate", &Level17::animate);
  c.field("cutWood", &Level17::cutWood);
}
