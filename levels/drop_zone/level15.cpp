// Level 15, the kitchen: a key sits inside the clay pot on the shelf. Tapping the pot tips
// it over and the key drops out; carried into the lock on the door it turns and the door
// opens. Dropped anywhere else it flies back to where it fell.
#include "levels/drop_zone/drop_zone.h"
#include "levels/room.h"
#include "levels/zones/l15_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level15 : public room::ZoneRoom<Level15, L15_Intersect, room::Listen::WhileShown> {
 public:
  kh::ObjRef key;
  kh::ObjRef keyAnimate;
  kh::ObjRef pot;

  // The pot lies on its side, resting on the table (its belly is lower than its base was).
  void OnClick_Pot() {
    if (pot && !tipped_) {
      tipped_ = true;
      pot->setEulerAngles({0, 0, -90});
      kh::Vec3 p = pot->localPosition();
      pot->setLocalPosition({p.x, p.y - kTipDrop, p.z});
    }
    if (key) key->setActive(true);
  }

  void LevelComplete() { drop_zone::lockTurn(*this, drag, key, keyAnimate, [this] { startRoutine(OpenDoor()); }); }

  void onEnable() override {
    drag.takeOrigin();
    ZoneRoom::onEnable();
  }

 private:
  static constexpr float kTipDrop = 42;
  bool tipped_ = false;
  room::Driven<kh::OriginReturnDrag> drag{*this, drop_zone::dragOf(kh::OriginReturnDrag::Form::B1, key, "Key")};
};

KH_REGISTER_BEHAVIOUR(Level15) {
  Level15::registerBase(c);
  c.field("key", &Level15::key);
  c.field("keyAnimate", &Level15::keyAnimate);
  c.field("pot", &Level15::pot);
  c.handler("OnClick_Pot", &Level15::OnClick_Pot);
}
