// Level 54: a greenhouse; the lock is in plain sight, and the flowers on three numbered cacti
// give the code, "365".
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level54 : public keypad_room::KeypadRoom {
 public:
  Level54() : KeypadRoom(54) {}
};

KH_REGISTER_BEHAVIOUR(Level54) { Level54::registerBase(c); }
