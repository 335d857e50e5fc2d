// Level 87: a bathroom; a towel hangs over the lock, and a note written in mirror writing gives
// the code, "5252".
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level87 : public keypad_room::CoverKeypadRoom {
 public:
  Level87() : CoverKeypadRoom(87) {}
};

KH_REGISTER_BEHAVIOUR(Level87) { Level87::registerBase(c); }
