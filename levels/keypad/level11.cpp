// Level 11: a potting shed in the dark; the glowing switch puts the light on and shows the
// lock, and the flowers on the shelf give the one-digit code, "9". The door takes 0.5 s.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level11 : public keypad_room::CoverKeypadRoom {
 public:
  Level11() : CoverKeypadRoom(11) {}
};

KH_REGISTER_BEHAVIOUR(Level11) {
  Level11::registerBase(c);
  c.handler("OnClick_ClosePopUp", &Level11::OnClick_ClosePopUp);
}
