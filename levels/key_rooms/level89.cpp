// Level 89, the control room: big console buttons sink when pressed and pop back after a
// second; the one that the wiring on the wall leads from the key slot stays down and
// lets the key out.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l89_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level89 : public key_room::SearchKeyRoom<Level89, L89_Intersect> {
 public:
  Level89() : SearchKeyRoom(kSpots) {}

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageAndButtonOff, "Button", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level89) { Level89::registerBase(c); }
