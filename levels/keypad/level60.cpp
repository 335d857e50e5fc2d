// Level 60: a mine gallery in the dark; lighting the torch shows the lock, and five groups
// of tally marks scratched on the wall give the code, "23665".
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level60 : public keypad_room::TorchKeypadRoom {
 public:
  Level60() : TorchKeypadRoom(60) {}
};

KH_REGISTER_BEHAVIOUR(Level60) { Level60::registerBase(c); }
