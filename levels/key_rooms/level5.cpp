// Level 5, the living room: cushions on the sofa. A tapped cushion is lifted for a second;
// the striped one, like the stripes on the doormat, hides the key. The key is carried to the
// door and locks as soon as the pointer brings it over the door.
#include "levels/key_rooms/key_room.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level5 : public key_room::LockOnDoorRoom {
 public:
  Level5() : LockOnDoorRoom(kSpots) {}

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageOff, "Obj2", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level5) { Level5::registerBase(c); }
