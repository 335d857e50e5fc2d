// Level 10: a study whose lock hides behind a curtain; the wall calendar holds the code,
// the number of days in its month, "30".
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level10 : public keypad_room::CoverKeypadRoom {
 public:
  Level10() : CoverKeypadRoom(10) {}
};

KH_REGISTER_BEHAVIOUR(Level10) {
  Level10::registerBase(c);
  c.handler("OnClick_ClosePopUp", &Level10::OnClick_ClosePopUp);
}
