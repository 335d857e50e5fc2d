// Level 85: a classroom in the dark; plugging in the lamp holder lights it and shows the lock,
// and the sum on the blackboard gives the code, "19". The other way: push all four numbered
// sliders (even ones up, odd ones down); the fourth opens the door.
#include <charconv>
#include <string>
#include "levels/room.h"

#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"

class Level85 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef holder;
  kh::ObjRef rays;
  kh::ObjRef wire;
  kh::TextRef displyText;
  int counter = 0;  // sliders pushed so far

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

  void OnClick_Move(kh::SceneObject* t) {
    if (!t) return;
    kh::Vec3 to = t->localPosition();
    to.y += isOdd(t->name()) ? -20.0f : 20.0f;
    play(kh::Tween::moveLocal(*t, to, 0.3));
    if (t->button()) t->button()->setEnabled(false);
    if (++counter == 4) startRoutine(OpenDoor(keypad_.config().doorDelay));
  }

 private:
  // A slider's name is its number; a name that is not a number counts as even (slides up).
  static bool isOdd(const std::string& name) {
    int n = 0;
    std::from_chars(name.data(), name.data() + name.size(), n);
    return n % 2 != 0;
  }

  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(85),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .lamp = &holder,
                          .rays = &rays, .wire = &wire},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level85) {
  Level85::registerBase(c);
  c.field("Lock", &Level85::Lock);
  c.field("lockScreen", &Level85::lockScreen);
  c.field("holder", &Level85::holder);
  c.field("rays", &Level85::rays);
  c.field("wire", &Level85::wire);
  c.field("displyText", &Level85::displyText);
  c.field("counter", &Level85::counter);
  c.handler("OpenLockScreen", &Level85::OpenLockScreen);
  c.handler("OnClick_Number", &Level85::OnClick_Number);
  c.handler("TorchOn", &Level85::TorchOn);
  c.handler("OnClick_Move", &Level85::OnClick_Move);
}
