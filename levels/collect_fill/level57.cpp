// Level 57, the orchard: seven apples lie in the grass under the tree, and the slate on the
// farmhouse door shows the bucket with six apples in it. Each apple carried onto the bucket
// drops in; the sixth one opens the door.
#include "levels/collect_fill/bucket_room.h"
#include "levels/zones/l57_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level57 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef bucket;  // its children "1" to "7" show the apples inside
  int counter = 0;

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L57_Intersect::Complete, L57_Intersect::Complete.subscribe([this] { LevelComplete(); })};
  }
  void onDestroy() override { completeSub.reset(); }
  void onFrame() override { drag.frame(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  static constexpr int kApplesNeeded = 6;

  static bool intoBucket(const kh::SceneObject& item, const kh::SceneObject& touched) {
    return touched.name() == "Bucket" && bucket_room::isItemName(item.name());
  }

  void filled(kh::SceneObject& item) {
    bucket_room::dropIn(item, bucket.get());
    ++counter;
    if (counter == kApplesNeeded) startRoutine(OpenDoor());
  }

  kh::Subscription<kh::GameEvent> completeSub;
  kh::PointerDrag drag{*this, collect_fill::fillWhileCarrying(
                                  kh::PointerDrag::namedAnyOf(bucket_room::itemNames()), &L57_Intersect::intersect,
                                  intoBucket, [this](kh::SceneObject& i, kh::SceneObject&) { filled(i); })};
};

KH_REGISTER_BEHAVIOUR(Level57) {
  c.field("closeDoor", &Level57::closeDoor);
  c.field("openDoor", &Level57::openDoor);
  c.field("bucket", &Level57::bucket);
  c.field("counter", &Level57::counter);
}
