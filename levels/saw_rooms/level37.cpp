// Level 37, the tool shed: the door is chained shut. The pegboard shows where each tool
// hangs and the tag of the crate it is kept in; the saw's outline is empty, and its tag
// names the crate that hides it. Carried onto the chain, the saw cuts it away.
#include "levels/saw_rooms/saw_room.h"
#include "levels/zones/l37_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level37 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef staySaw;

  void HidePlace(kh::SceneObject* t) { saw_room::kSpots.tap(*this, t, staySaw.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L37_Intersect::Complete, L37_Intersect::Complete.subscribe([this] { LevelComplete(); })};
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
  kh::PointerDrag drag{*this, saw_room::sawToChain(*this, &L37_Intersect::intersect, staySaw,
                                                   saw_room::ChainAfterCut::Hidden, [this] { LevelComplete(); })};
};

KH_REGISTER_BEHAVIOUR(Level37) {
  c.field("closeDoor", &Level37::closeDoor);
  c.field("openDoor", &Level37::openDoor);
  c.field("staySaw", &Level37::staySaw);
  c.handler("HidePlace", &Level37::HidePlace);
}
