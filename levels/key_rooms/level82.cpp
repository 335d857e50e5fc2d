// Level 82, the bedroom: the wardrobe, the chest and the bedside drawer open when tapped
// and close again after a second; the wardrobe whose door is ajar stays open with the key
// inside.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l82_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level82 : public key_room::SearchKeyRoom<Level82, L82_Intersect> {
 public:
  Level82() : SearchKeyRoom(kSpots) {}

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Cobat", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level82) { Level82::registerBase(c); }
