// Level 77: a night classroom; plugging in the lamp holder lights the room and shows the
// lock, and the chalkboard sum gives the code, "19". The other way: write the same answer
// into the answer box under the board.
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level77 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef holder;
  kh::ObjRef rays;
  kh::ObjRef wire;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

  // The answer box: exactly "19" locks it and opens the door; anything else stays editable.
  void OnClick_Edit(kh::InputField* field) {
    if (!field || field->text() != "19") return;
    field->setInteractable(false);
    startRoutine(OpenDoor(keypad_.config().doorDelay));
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(77),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .lamp = &holder,
                          .rays = &rays, .wire = &wire},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level77) {
  Level77::registerBase(c);
  c.field("Lock", &Level77::Lock);
  c.field("lockScreen", &Level77::lockScreen);
  c.field("holder", &Level77::holder);
  c.field("rays", &Level77::rays);
  c.field("wire", &Level77::wire);
  c.field("displyText", &Level77::displyText);
  c.handler("OpenLockScreen", &Level77::OpenLockScreen);
  c.handler("OnClick_Number", &Level77::OnClick_Number);
  c.handler("TorchOn", &Level77::TorchOn);
  c.handler("OnClick_Edit", &Level77::OnClick_Edit);
}
