// Level 68, the sculpture gallery: one of the pieces on the plinths hides the key. A tapped
// piece is taken away for a second; the statue that the plaque describes stays away and
// leaves the key on its plinth, ready to carry to the door.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l68_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level68 : public room::ZoneRoom<Level68, L68_Intersect> {
 public:
  kh::ObjRef key;

  void HidePlace(kh::SceneObject* t) {
    kSpots.tap(*this, t, key.get());
  }

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  void keyTurned() {
    if (key) key->setActive(false);
    startRoutine(OpenDoor());
  }

  room::Driven<kh::PointerDrag> drag{*this, key_room::keyToDoor(*this, &L68_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Statue", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level68) {
  Level68::registerBase(c);
  c.field("key", &Level68::key);
  c.handler("HidePlace", &Level68::HidePlace);
}
