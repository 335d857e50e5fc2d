// Level 68, the sculpture gallery: one of the pieces on the plinths hides the key. A tapped
// piece is taken away for a second; the statue that the plaque describes stays away and
// leaves the key on its plinth, ready to carry to the door.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l68_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level68 : public key_room::SearchKeyRoom<Level68, L68_Intersect> {
 public:
  Level68() : SearchKeyRoom(kSpots) {}

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Statue", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level68) { Level68::registerBase(c); }
