// Level 62, the harbour warehouse: the gate is chained. The map on the wall marks one of
// the barrels with a cross; the saw lies under it. Carried onto the chain, the saw cuts it
// and the halves hang loose.
#include "levels/saw_rooms/saw_room.h"
#include "levels/zones/l62_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level62 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef staySaw;

  void HidePlace(kh::SceneObject* t) { saw_room::kSpots.tap(*this, t, staySaw.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L62_Intersect::Complete, L62_Intersect::Complete.subscribe([this] { LevelComplete(); })};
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
  kh::PointerDrag drag{*this, saw_room::sawToChain(*this, &L62_Intersect::intersect, staySaw,
                                                   saw_room::ChainAfterCut::Broken, [this] { LevelComplete(); })};
};

KH_REGISTER_BEHAVIOUR(Level62) {
  c.field("closeDoor", &Level62::closeDoor);
  c.field("openDoor", &Level62::openDoor);
  c.field("staySaw", &Level62::staySaw);
  c.handler("HidePlace", &Level62::HidePlace);
}
