// Level 83: a party room in the dark; plugging in the lamp holder lights it and shows the lock,
// and the number candles on the cake give the code, "19". The other way: stand both tipped
// bottles upright; the second opens the door.
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"

class Level83 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef holder;
  kh::ObjRef rays;
  kh::ObjRef wire;
  kh::TextRef displyText;
  int counter = 0;  // bottles stood up so far

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

  void OnClick_Rotate(kh::SceneObject* t) {
    if (!t) return;
    play(kh::Tween::rotate(*t, {0, 0, 0}, 0.3));
    if (t->button()) t->button()->setEnabled(false);
    if (++counter == 2) startRoutine(OpenDoor(keypad_.config().doorDelay));
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(83),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .lamp = &holder,
                          .rays = &rays, .wire = &wire},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level83) {
  Level83::registerBase(c);
  c.field("Lock", &Level83::Lock);
  c.field("lockScreen", &Level83::lockScreen);
  c.field("holder", &Level83::holder);
  c.field("rays", &Level83::rays);
  c.field("wire", &Level83::wire);
  c.field("displyText", &Level83::displyText);
  c.field("counter", &Level83::counter);
  c.handler("OpenLockScreen", &Level83::OpenLockScreen);
  c.handler("OnClick_Number", &Level83::OnClick_Number);
  c.handler("TorchOn", &Level83::TorchOn);
  c.handler("OnClick_Rotate", &Level83::OnClick_Rotate);
}
