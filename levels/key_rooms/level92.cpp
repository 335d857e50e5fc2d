// Level 92, the greenhouse: flower pots on the shelves. A tapped pot is lifted for a
// second; the pot the bee is buzzing round stays lifted and the key lies under it.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l92_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level92 : public room::ZoneRoom<Level92, L92_Intersect> {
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

  room::Driven<kh::PointerDrag> drag{*this, key_room::keyToDoor(*this, &L92_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Hide", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level92) {
  Level92::registerBase(c);
  c.field("key", &Level92::key);
  c.handler("HidePlace", &Level92::HidePlace);
}
