// Level 100, the throne hall, the last room: portraits on the wall. A tapped portrait is
// taken down for a second; the crowned queen, whom the banner puts before the key, stays down
// and the key hangs behind it. Carried to the great door, the key turns and the game is done.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l100_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level100 : public key_room::SearchKeyRoom<Level100, L100_Intersect> {
 public:
  Level100() : SearchKeyRoom(kSpots) {}

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Hide", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level100) { Level100::registerBase(c); }
