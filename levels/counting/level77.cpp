// Level 77: a night classroom; plugging in the lamp holder lights the room and shows the
// lock, and the chalkboard sum gives the code, "19". The other way: write the same answer
// into the answer box under the board.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level77 : public keypad_room::HolderKeypadRoom {
 public:
  Level77() : HolderKeypadRoom(77) {}

  // The answer box: exactly "19" locks it and opens the door; anything else stays editable.
  void OnClick_Edit(kh::InputField* field) {
    if (!field || field->text() != "19") return;
    field->setInteractable(false);
    startRoutine(openDoorAfterDelay());
  }
};

KH_REGISTER_BEHAVIOUR(Level77) {
  Level77::registerBase(c);
  c.handler("OnClick_Edit", &Level77::OnClick_Edit);
}
