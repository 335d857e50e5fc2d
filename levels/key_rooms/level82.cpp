// Level 82, the bedroom: the wardrobe, the chest and the bedside drawer open when tapped
// and close again after a second; the wardrobe whose door is ajar stays open with the key
// inside.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l82_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level82 : public room::ZoneRoom<Level82, L82_Intersect> {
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

  room::Driven<kh::PointerDrag> drag{*this, key_room::keyToDoor(*this, &L82_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Cobat", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level82) {
  Level82::registerBase(c);
  c.field("key", &Level82::key);
  c.handler("HidePlace", &Level82::HidePlace);
}
