// Level 100, the throne hall, the last room: portraits on the wall. A tapped portrait is
// taken down for a second; the crowned queen, whom the banner puts before the key, stays down
// and the key hangs behind it. Carried to the great door, the key turns and the game is done.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l100_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level100 : public room::ZoneRoom<Level100, L100_Intersect> {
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

  room::Driven<kh::PointerDrag> drag{*this, key_room::keyToDoor(*this, &L100_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Hide", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level100) {
  Level100::registerBase(c);
  c.field("key", &Level100::key);
  c.handler("HidePlace", &Level100::HidePlace);
}
