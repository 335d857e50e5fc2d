// Level 60: a mine gallery in the dark; lighting the torch shows the lock, and five groups
// of tally marks scratched on the wall give the code, "23665".
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level60 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef torch;
  kh::ObjRef rays;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(60),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .lamp = &torch,
                          .rays = &rays},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level60) {
  Level60::registerBase(c);
  c.field("Lock", &Level60::Lock);
  c.field("lockScreen", &Level60::lockScreen);
  c.field("torch", &Level60::torch);
  c.field("rays", &Level60::rays);
  c.field("displyText", &Level60::displyText);
  c.handler("OpenLockScreen", &Level60::OpenLockScreen);
  c.handler("OnClick_Number", &Level60::OnClick_Number);
  c.handler("TorchOn", &Level60::TorchOn);
}
