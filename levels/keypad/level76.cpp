// Level 76: a card room in the dark; plugging in the lamp holder lights the room and shows
// the lock, and the five playing cards pinned on the board give the code, "53885".
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level76 : public keypad_room::HolderKeypadRoom {
 public:
  Level76() : HolderKeypadRoom(76) {}
};

KH_REGISTER_BEHAVIOUR(Level76) { Level76::registerBase(c); }
