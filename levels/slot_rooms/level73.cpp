// Level 73, the schoolroom: five sums are chalked on the slates of the door, and five
// wooden number blocks lie on the desk. A block carried onto the slate whose sum it
// answers sticks there at once; the fifth answer opens the door.
#include "levels/slot_rooms/slot_room.h"
#include "levels/zones/l73_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level73 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  int counter = 0;

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L73_Intersect::Complete, L73_Intersect::Complete.subscribe([this] { LevelComplete(); })};
  }
  void onDestroy() override { completeSub.reset(); }
  void onFrame() override { drag.frame(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  static constexpr int kPairs = 5;

  void placed(kh::SceneObject& item, kh::SceneObject& place) {
    ++counter;
    slot_room::snapInto(item, place);
    if (counter == kPairs) startRoutine(OpenDoor());
  }

  // Block "6" answers slate "1", and so on up to "10" on "5".
  static inline const slot_room::Pairs kBlocks{{"6", "1"}, {"7", "2"}, {"8", "3"}, {"9", "4"}, {"10", "5"}};
  kh::Subscription<kh::GameEvent> completeSub;
  kh::PointerDrag drag{*this, slot_room::placeWhileCarrying(kBlocks, &L73_Intersect::intersect,
                                                            [this](kh::SceneObject& i, kh::SceneObject& p) { placed(i, p); })};
};

KH_REGISTER_BEHAVIOUR(Level73) {
  c.field("closeDoor", &Level73::closeDoor);
  c.field("openDoor", &Level73::openDoor);
  c.field("counter", &Level73::counter);
}
