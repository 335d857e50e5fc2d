// Level 73, the schoolroom: five sums are chalked on the slates of the door, and five
// wooden number blocks lie on the desk. A block carried onto the slate whose sum it
// answers sticks there at once; the fifth answer opens the door.
#include "levels/room.h"
#include "levels/slot_rooms/slot_room.h"
#include "levels/zones/l73_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level73 : public room::ZoneRoom<Level73, L73_Intersect> {
 public:
  int counter = 0;

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  static constexpr int kPairs = 5;

  void placed(kh::SceneObject& item, kh::SceneObject& place) {
    ++counter;
    slot_room::snapInto(item, place);
    if (counter == kPairs) startRoutine(OpenDoor());
  }

  // Block "6" answers slate "1", and so on up to "10" on "5".
  static inline const slot_room::Pairs kBlocks{{"6", "1"}, {"7", "2"}, {"8", "3"}, {"9", "4"}, {"10", "5"}};
  room::Driven<kh::PointerDrag> drag{*this, slot_room::placeWhileCarrying(kBlocks, &L73_Intersect::intersect,
                                                            [this](kh::SceneObject& i, kh::SceneObject& p) { placed(i, p); })};
};

KH_REGISTER_BEHAVIOUR(Level73) {
  Level73::registerBase(c);
  c.field("counter", &Level73::counter);
}
