// Level 76: a card room in the dark; plugging in the lamp holder lights the room and shows
// the lock, and the five playing cards pinned on the board give the code, "53885".
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level76 : public room::Room {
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

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(76),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .lamp = &holder,
                          .rays = &rays, .wire = &wire},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level76) {
  Level76::registerBase(c);
  c.field("Lock", &Level76::Lock);
  c.field("lockScreen", &Level76::lockScreen);
  c.field("holder", &Level76::holder);
  c.field("rays", &Level76::rays);
  c.field("wire", &Level76::wire);
  c.field("displyText", &Level76::displyText);
  c.handler("OpenLockScreen", &Level76::OpenLockScreen);
  c.handler("OnClick_Number", &Level76::OnClick_Number);
  c.handler("TorchOn", &Level76::TorchOn);
}
