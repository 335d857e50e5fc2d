// Level 78, the attic: the key is in one of the cardboard boxes. A tapped box fades for a
// second; the box that the moonlight falls on stays open, can no longer be tapped, and the
// key appears.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l78_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level78 : public key_room::SearchKeyRoom<Level78, L78_Intersect> {
 public:
  Level78() : SearchKeyRoom(kSpots) {}

  void HidePlace(kh::SceneObject* t) {
    if (!t) return;
    // The box that holds the key stays open and can no longer be tapped.
    if (kSpots.isSpecial(*t) && t->button()) t->button()->setEnabled(false);
    SearchKeyRoom::HidePlace(t);
  }

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageOff, "Hide", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level78) { Level78::registerBase(c); }
