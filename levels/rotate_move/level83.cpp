// Level 83: a party room in the dark; plugging in the lamp holder lights it and shows the lock,
// and the number candles on the cake give the code, "19". The other way: stand both tipped
// bottles upright; the second opens the door.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"

class Level83 : public keypad_room::HolderKeypadRoom {
 public:
  Level83() : HolderKeypadRoom(83) {}

  int counter = 0;  // bottles stood up so far

  void OnClick_Rotate(kh::SceneObject* t) {
    if (!t) return;
    play(kh::Tween::rotate(*t, {0, 0, 0}, 0.3));
    if (t->button()) t->button()->setEnabled(false);
    if (++counter == 2) startRoutine(openDoorAfterDelay());
  }
};

KH_REGISTER_BEHAVIOUR(Level83) {
  Level83::registerBase(c);
  c.field("counter", &Level83::counter);
  c.handler("OnClick_Rotate", &Level83::OnClick_Rotate);
}
