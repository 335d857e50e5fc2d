// Level 92, the greenhouse: flower pots on the shelves. A tapped pot is lifted for a
// second; the pot the bee is buzzing round stays lifted and the key lies under it.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l92_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level92 : public key_room::SearchKeyRoom<Level92, L92_Intersect> {
 public:
  Level92() : SearchKeyRoom(kSpots) {}

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Hide", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level92) { Level92::registerBase(c); }
