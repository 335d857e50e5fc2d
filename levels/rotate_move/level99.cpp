// Level 99: a games room; a picture hides the lock and the two dominoes on the shelf give the
// code, "5252". The other way: the loose plank beside the door slides down and the door opens
// once it has stopped.
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"

class Level99 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef hide;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

  void OnClick_Move(kh::SceneObject* t) {
    if (!t) return;
    if (t->button()) t->button()->setEnabled(false);
    kh::Vec3 to = t->localPosition();
    to.y -= 30;
    play(kh::TweenSequence().append(kh::Tween::moveLocal(*t, to, 0.3)).onComplete([this] {
      startRoutine(OpenDoor(keypad_.config().doorDelay));
    }));
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(99),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level99) {
  Level99::registerBase(c);
  c.field("Lock", &Level99::Lock);
  c.field("lockScreen", &Level99::lockScreen);
  c.field("hide", &Level99::hide);
  c.field("displyText", &Level99::displyText);
  c.handler("OpenLockScreen", &Level99::OpenLockScreen);
  c.handler("OnClick_Number", &Level99::OnClick_Number);
  c.handler("TorchOn", &Level99::TorchOn);
  c.handler("OnClick_Move", &Level99::OnClick_Move);
}
