// Level 56, the mountain hut in the snow: a chain holds the door. Footprints lead from the
// door to the snow heap where the saw was buried; carried onto the chain, the saw cuts it
// and the two halves drop from the door.
#include "levels/saw_rooms/saw_room.h"
#include "levels/zones/l56_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level56 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef staySaw;

  void HidePlace(kh::SceneObject* t) { saw_room::kSpots.tap(*this, t, staySaw.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L56_Intersect::Complete, L56_Intersect::Complete.subscribe([this] { LevelComplete(); })};
  }
  void onDestroy() override { completeSub.reset(); }
  void onFrame() override { drag.frame(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::Subscription<kh::GameEvent> completeSub;
  kh::PointerDrag drag{*this, saw_room::sawToChain(*this, &L56_Intersect::intersect, staySaw,
                                                   saw_room::ChainAfterCut::Broken, [this] { LevelComplete(); })};
};

KH_REGISTER_BEHAVIOUR(Level56) {
  c.field("closeDoor", &Level56::closeDoor);
  c.field("openDoor", &Level56::openDoor);
  c.field("staySaw", &Level56::staySaw);
  c.handler("HidePlace", &Level56::HidePlace);
}
