// Level 81, the beach: seven shells lie in the sand, and the beach hut's door shows seven
// shell outlines over a bucket. Each shell carried onto the sand bucket drops in; the
// seventh one opens the door.
#include "levels/collect_fill/bucket_room.h"
#include "levels/zones/l81_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level81 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef bucket;  // its children "1" to "7" show the shells inside
  int counter = 0;

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L81_Intersect::Complete, L81_Intersect::Complete.subscribe([this] { LevelComplete(); })};
  }
  void onDestroy() override { completeSub.reset(); }
  void onFrame() override { drag.frame(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  static constexpr int kShellsNeeded = 7;

  static bool intoBucket(const kh::SceneObject&, const kh::SceneObject& touched) { return touched.name() == "Bucket"; }

  void filled(kh::SceneObject& item) {
    bucket_room::dropIn(item, bucket.get());
    ++counter;
    if (counter == kShellsNeeded) startRoutine(OpenDoor());
  }

  kh::Subscription<kh::GameEvent> completeSub;
  kh::PointerDrag drag{*this, collect_fill::fillWhileCarrying(
                                  kh::PointerDrag::namedAnyOf(bucket_room::itemNames()), &L81_Intersect::intersect,
                                  intoBucket, [this](kh::SceneObject& i, kh::SceneObject&) { filled(i); })};
};

KH_REGISTER_BEHAVIOUR(Level81) {
  c.field("closeDoor", &Level81::closeDoor);
  c.field("openDoor", &Level81::openDoor);
  c.field("bucket", &Level81::bucket);
  c.field("counter", &Level81::counter);
}
