// Level 8, the beach hut: shells and a towel on the sand. A tapped thing is moved aside
// for a second; the big shell that the gull's footprints lead to hides the key, which is
// carried to the door.
#include "levels/key_rooms/key_room.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level8 : public key_room::LockOnDoorRoom {
 public:
  Level8() : LockOnDoorRoom(kSpots) {}

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageOff, "Obj1", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level8) { Level8::registerBase(c); }
