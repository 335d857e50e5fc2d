// Level 55: a clockmaker's shop; a small shutter covers the lock, and four clocks with
// numbered plates give the code in hours, "24810".
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level55 : public keypad_room::CoverKeypadRoom {
 public:
  Level55() : CoverKeypadRoom(55) {}
};

KH_REGISTER_BEHAVIOUR(Level55) { Level55::registerBase(c); }
