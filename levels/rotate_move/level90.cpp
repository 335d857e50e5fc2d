// Level 90: a boiler room; a hatch hides the lock and the tally marks chalked on the wall give
// the code, "5252". The other way: the valve wheel turns a quarter and the door opens once it
// has stopped.
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/scene/tween.h"

class Level90 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef hide;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

  void OnClick_Rotate(kh::SceneObject* t) {
    if (!t) return;
    kh::debugLog(t->name());
    if (t->button()) t->button()->setEnabled(false);
    play(kh::TweenSequence().append(kh::Tween::rotate(*t, {0, 0, -90}, 0.3)).onComplete([this] {
      startRoutine(OpenDoor(keypad_.config().doorDelay));
    }));
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(90),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level90) {
  Level90::registerBase(c);
  c.field("Lock", &Level90::Lock);
  c.field("lockScreen", &Level90::lockScreen);
  c.field("hide", &Level90::hide);
  c.field("displyText", &Level90::displyText);
  c.handler("OpenLockScreen", &Level90::OpenLockScreen);
  c.handler("OnClick_Number", &Level90::OnClick_Number);
  c.handler("TorchOn", &Level90::TorchOn);
  c.handler("OnClick_Rotate", &Level90::OnClick_Rotate);
}
