// Level 62, the harbour warehouse: the gate is chained. The map on the wall marks one of
// the barrels with a cross; the saw lies under it. Carried onto the chain, the saw cuts it
// and the halves hang loose.
#include "levels/room.h"
#include "levels/saw_rooms/saw_room.h"
#include "levels/zones/l62_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level62 : public room::ZoneRoom<Level62, L62_Intersect> {
 public:
  kh::ObjRef staySaw;

  void HidePlace(kh::SceneObject* t) { saw_room::kSpots.tap(*this, t, staySaw.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  room::Driven<kh::PointerDrag> drag{*this, saw_room::sawToChain(*this, &L62_Intersect::intersect, staySaw,
                                                   saw_room::ChainAfterCut::Broken, [this] { LevelComplete(); })};
};

KH_REGISTER_BEHAVIOUR(Level62) {
  Level62::registerBase(c);
  c.field("staySaw", &Level62::staySaw);
  c.handler("HidePlace", &Level62::HidePlace);
}
