// Level 81, the beach: seven shells lie in the sand, and the beach hut's door shows seven
// shell outlines over a bucket. Each shell carried onto the sand bucket drops in; the
// seventh one opens the door.
#include "levels/collect_fill/bucket_room.h"
#include "levels/room.h"
#include "levels/zones/l81_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level81 : public room::ZoneRoom<Level81, L81_Intersect> {
 public:
  kh::ObjRef bucket;  // its children "1" to "7" show the shells inside
  int counter = 0;

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  static constexpr int kShellsNeeded = 7;

  static bool intoBucket(const kh::SceneObject&, const kh::SceneObject& touched) { return touched.name() == "Bucket"; }

  void filled(kh::SceneObject& item) {
    bucket_room::dropIn(item, bucket.get());
    ++counter;
    if (counter == kShellsNeeded) startRoutine(OpenDoor());
  }

  room::Driven<kh::PointerDrag> drag{*this, collect_fill::fillWhileCarrying(
                                  kh::PointerDrag::namedAnyOf(bucket_room::itemNames()), &L81_Intersect::intersect,
                                  intoBucket, [this](kh::SceneObject& i, kh::SceneObject&) { filled(i); })};
};

KH_REGISTER_BEHAVIOUR(Level81) {
  Level81::registerBase(c);
  c.field("bucket", &Level81::bucket);
  c.field("counter", &Level81::counter);
}
