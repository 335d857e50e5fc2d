// Level 97, the kitchen: jars on the counter. A tapped jar is picked up for a second; the
// one the mouse's footprints lead to stays away and leaves the key behind.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l97_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level97 : public key_room::SearchKeyRoom<Level97, L97_Intersect> {
 public:
  Level97() : SearchKeyRoom(kSpots) {}

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Hide", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level97) { Level97::registerBase(c); }
