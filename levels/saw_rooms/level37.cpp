// Level 37, the tool shed: the door is chained shut. The pegboard shows where each tool
// hangs and the tag of the crate it is kept in; the saw's outline is empty, and its tag
// names the crate that hides it. Carried onto the chain, the saw cuts it away.
#include "levels/room.h"
#include "levels/saw_rooms/saw_room.h"
#include "levels/zones/l37_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level37 : public room::ZoneRoom<Level37, L37_Intersect> {
 public:
  kh::ObjRef staySaw;

  void HidePlace(kh::SceneObject* t) { saw_room::kSpots.tap(*this, t, staySaw.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  room::Driven<kh::PointerDrag> drag{*this, saw_room::sawToChain(*this, &L37_Intersect::intersect, staySaw,
                                                   saw_room::ChainAfterCut::Hidden, [this] { LevelComplete(); })};
};

KH_REGISTER_BEHAVIOUR(Level37) {
  Level37::registerBase(c);
  c.field("staySaw", &Level37::staySaw);
  c.handler("HidePlace", &Level37::HidePlace);
}
