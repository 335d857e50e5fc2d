// Level 19, the gym: the key hangs inside the locker whose number is chalked on the door.
// Tapping the locker swings its door open (the picture turns over on its hinge) and shows
// the key; carried into the padlock it turns and the door opens.
#include "levels/drop_zone/drop_zone.h"
#include "levels/zones/l19_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level19 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef key;
  kh::ObjRef keyAnimate;
  kh::ObjRef locker;

  void OnClick_Locker() {
    if (key) key->setActive(true);
    if (locker) locker->setLocalEulerAngles({0, 180, 0});
  }

  void LevelComplete() { drop_zone::lockTurn(*this, drag, key, keyAnimate, [this] { startRoutine(OpenDoor()); }); }

  void onEnable() override {
    drag.takeOrigin();
    completeSub = {L19_Intersect::Complete, L19_Intersect::Complete.subscribe([this] { LevelComplete(); })};
  }
  void onDisable() override { completeSub.reset(); }
  void onFrame() override { drag.frame(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::Subscription<kh::GameEvent> completeSub;
  kh::OriginReturnDrag drag{*this, drop_zone::dragOf(kh::OriginReturnDrag::Form::B2, key, "Key")};
};

KH_REGISTER_BEHAVIOUR(Level19) {
  c.field("closeDoor", &Level19::closeDoor);
  c.field("openDoor", &Level19::openDoor);
  c.field("key", &Level19::key);
  c.field("keyAnimate", &Level19::keyAnimate);
  c.field("locker", &Level19::locker);
  c.handler("OnClick_Locker", &Level19::OnClick_Locker);
}
