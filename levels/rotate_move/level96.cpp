// Level 96: a gallery; a curtain hides the lock and the four dice on the plinth give the code,
// "5252". The other way: straighten all four crooked frames; the fourth opens the door.
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/scene/tween.h"

class Level96 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef hide;
  kh::TextRef displyText;
  int counter = 0;  // frames straightened so far

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

  void OnClick_Rotate(kh::SceneObject* t) {
    if (!t) return;
    kh::debugLog(t->name());
    if (t->button()) t->button()->setEnabled(false);
    ++counter;
    play(kh::Tween::rotate(*t, {0, 0, 0}, 0.3));
    if (counter == 4) startRoutine(OpenDoor(keypad_.config().doorDelay));
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(96),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level96) {
  Level96::registerBase(c);
  c.field("Lock", &Level96::Lock);
  c.field("lockScreen", &Level96::lockScreen);
  c.field("hide", &Level96::hide);
  c.field("displyText", &Level96::displyText);
  c.field("counter", &Level96::counter);
  c.handler("OpenLockScreen", &Level96::OpenLockScreen);
  c.handler("OnClick_Number", &Level96::OnClick_Number);
  c.handler("TorchOn", &Level96::TorchOn);
  c.handler("OnClick_Rotate", &Level96::OnClick_Rotate);
}
