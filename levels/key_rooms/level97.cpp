// Level 97, the kitchen: jars on the counter. A tapped jar is picked up for a second; the
// one the mouse's footprints lead to stays away and leaves the key behind.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l97_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level97 : public room::ZoneRoom<Level97, L97_Intersect> {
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

  room::Driven<kh::PointerDrag> drag{*this, key_room::keyToDoor(*this, &L97_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Hide", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level97) {
  Level97::registerBase(c);
  c.field("key", &Level97::key);
  c.handler("HidePlace", &Level97::HidePlace);
}
