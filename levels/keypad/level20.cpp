// Level 20: a bedroom; a coat hangs over the lock, and four framed digits, numbered I to IV,
// give the code in their order, "9068".
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level20 : public keypad_room::CoverKeypadRoom {
 public:
  Level20() : CoverKeypadRoom(20) {}
};

KH_REGISTER_BEHAVIOUR(Level20) {
  Level20::registerBase(c);
  c.handler("OnClick_ClosePopUp", &Level20::OnClick_ClosePopUp);
}
