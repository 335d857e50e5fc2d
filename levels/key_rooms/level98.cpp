// Level 98, the library: big books on the shelf. A tapped book is pulled out for a
// second; the one with the ribbon that matches the note stays out and the key lies
// behind it.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l98_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level98 : public room::ZoneRoom<Level98, L98_Intersect> {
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

  room::Driven<kh::PointerDrag> drag{*this, key_room::keyToDoor(*this, &L98_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Hide", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level98) {
  Level98::registerBase(c);
  c.field("key", &Level98::key);
  c.handler("HidePlace", &Level98::HidePlace);
}
