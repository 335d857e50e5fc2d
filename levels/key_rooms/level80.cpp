// Level 80, the bathroom: loose wall tiles. A tapped tile comes off for a second; the
// cracked one stays off and shows the key in the wall behind it.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l80_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level80 : public key_room::SearchKeyRoom<Level80, L80_Intersect> {
 public:
  Level80() : SearchKeyRoom(kSpots) {}

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Tiles", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level80) { Level80::registerBase(c); }
