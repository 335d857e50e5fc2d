// Level 57, the orchard: seven apples lie in the grass under the tree, and the slate on the
// farmhouse door shows the bucket with six apples in it. Each apple carried onto the bucket
// drops in; the sixth one opens the door.
#include "levels/collect_fill/bucket_room.h"
#include "levels/room.h"
#include "levels/zones/l57_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level57 : public room::ZoneRoom<Level57, L57_Intersect> {
 public:
  kh::ObjRef bucket;  // its children "1" to "7" show the apples inside
  int counter = 0;

  void LevelComplete() { startRoutine(OpenDoor()); }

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

  room::Driven<kh::PointerDrag> drag{*this, collect_fill::fillWhileCarrying(
                                  kh::PointerDrag::namedAnyOf(bucket_room::itemNames()), &L57_Intersect::intersect,
                                  intoBucket, [this](kh::SceneObject& i, kh::SceneObject&) { filled(i); })};
};

KH_REGISTER_BEHAVIOUR(Level57) {
  Level57::registerBase(c);
  c.field("bucket", &Level57::bucket);
  c.field("counter", &Level57::counter);
}
