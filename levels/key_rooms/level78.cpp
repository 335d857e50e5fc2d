// Level 78, the attic: the key is in one of the cardboard boxes. A tapped box fades for a
// second; the box that the moonlight falls on stays open, can no longer be tapped, and the
// key appears.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l78_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level78 : public room::ZoneRoom<Level78, L78_Intersect> {
 public:
  kh::ObjRef key;

  void HidePlace(kh::SceneObject* t) {
    if (!t) return;
    // The box that holds the key stays open and can no longer be tapped.
    if (kSpots.isSpecial(*t) && t->button()) t->button()->setEnabled(false);
    kSpots.tap(*this, t, key.get());
  }

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  void keyTurned() {
    if (key) key->setActive(false);
    startRoutine(OpenDoor());
  }

  room::Driven<kh::PointerDrag> drag{*this, key_room::keyToDoor(*this, &L78_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageOff, "Hide", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level78) {
  Level78::registerBase(c);
  c.field("key", &Level78::key);
  c.handler("HidePlace", &Level78::HidePlace);
}
