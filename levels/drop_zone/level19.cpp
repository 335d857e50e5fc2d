// Level 19, the gym: the key hangs inside the locker whose number is chalked on the door.
// Tapping the locker swings its door open (the picture turns over on its hinge, seen edge-on
// and narrow, so it stays on the screen) and shows the key; carried into the padlock it turns and the door opens.
#include "levels/drop_zone/drop_zone.h"
#include "levels/room.h"
#include "levels/zones/l19_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level19 : public room::ZoneRoom<Level19, L19_Intersect, room::Listen::WhileShown> {
 public:
  kh::ObjRef key;
  kh::ObjRef keyAnimate;
  kh::ObjRef locker;

  void OnClick_Locker() {
    if (key) key->setActive(true);
    if (locker) locker->setLocalScale({-kOpenWidth, 1, 1});
  }

  static constexpr float kOpenWidth = 0.4f;  // the open door's width, of the closed one's

  void LevelComplete() { drop_zone::lockTurn(*this, drag, key, keyAnimate, [this] { startRoutine(OpenDoor()); }); }

  void onEnable() override {
    drag.takeOrigin();
    ZoneRoom::onEnable();
  }

 private:
  room::Driven<kh::OriginReturnDrag> drag{*this, drop_zone::dragOf(kh::OriginReturnDrag::Form::B2, key, "Key")};
};

KH_REGISTER_BEHAVIOUR(Level19) {
  Level19::registerBase(c);
  c.field("key", &Level19::key);
  c.field("keyAnimate", &Level19::keyAnimate);
  c.field("locker", &Level19::locker);
  c.handler("OnClick_Locker", &Level19::OnClick_Locker);
}
