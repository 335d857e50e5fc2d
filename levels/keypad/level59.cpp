// Level 59: a classroom; the lock is in plain sight, and the two sums on the blackboard give
// the code, "1013".
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level59 : public keypad_room::KeypadRoom {
 public:
  Level59() : KeypadRoom(59) {}
};

KH_REGISTER_BEHAVIOUR(Level59) { Level59::registerBase(c); }
