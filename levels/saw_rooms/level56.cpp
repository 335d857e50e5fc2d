// Level 56, the mountain hut in the snow: a chain holds the door. Footprints lead from the
// door to the snow heap where the saw was buried; carried onto the chain, the saw cuts it
// and the two halves drop from the door.
#include "levels/room.h"
#include "levels/saw_rooms/saw_room.h"
#include "levels/zones/l56_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level56 : public room::ZoneRoom<Level56, L56_Intersect> {
 public:
  kh::ObjRef staySaw;

  void HidePlace(kh::SceneObject* t) { saw_room::kSpots.tap(*this, t, staySaw.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  room::Driven<kh::PointerDrag> drag{*this, saw_room::sawToChain(*this, &L56_Intersect::intersect, staySaw,
                                                   saw_room::ChainAfterCut::Broken, [this] { LevelComplete(); })};
};

KH_REGISTER_BEHAVIOUR(Level56) {
  Level56::registerBase(c);
  c.field("staySaw", &Level56::staySaw);
  c.handler("HidePlace", &Level56::HidePlace);
}
