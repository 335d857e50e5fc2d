// Level 80, the bathroom: loose wall tiles. A tapped tile comes off for a second; the
// cracked one stays off and shows the key in the wall behind it.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l80_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level80 : public room::ZoneRoom<Level80, L80_Intersect> {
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

  room::Driven<kh::PointerDrag> drag{*this, key_room::keyToDoor(*this, &L80_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Tiles", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level80) {
  Level80::registerBase(c);
  c.field("key", &Level80::key);
  c.handler("HidePlace", &Level80::HidePlace);
}
