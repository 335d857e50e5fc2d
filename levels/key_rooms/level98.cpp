// Level 98, the library: big books on the shelf. A tapped book is pulled out for a
// second; the one with the ribbon that matches the note stays out and the key lies
// behind it.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l98_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level98 : public key_room::SearchKeyRoom<Level98, L98_Intersect> {
 public:
  Level98() : SearchKeyRoom(kSpots) {}

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Hide", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level98) { Level98::registerBase(c); }
