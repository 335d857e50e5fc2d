// Level 86: a locker room in the dark; plugging in the lamp holder lights it and shows the lock,
// and the shirt on the hook gives the code, "19". The other way: pull out a drawer of the chest;
// the door opens once it has stopped.
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"

class Level86 : public room::Room {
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

  // t is the drawer's handle; its first child is the drawer that slides.
  void OnClick_Move(kh::SceneObject* t) {
    if (!t) return;
    if (t->button()) t->button()->setEnabled(false);
    kh::SceneObject* drawer = t->child(0);
    if (!drawer) return;
    kh::Vec3 to = drawer->localPosition();
    to.y -= 40;
    play(kh::TweenSequence().append(kh::Tween::moveLocal(*drawer, to, 0.3)).onComplete([this] {
      startRoutine(OpenDoor(keypad_.config().doorDelay));
    }));
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(86),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .lamp = &holder,
                          .rays = &rays, .wire = &wire},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level86) {
  Level86::registerBase(c);
  c.field("Lock", &Level86::Lock);
  c.field("lockScreen", &Level86::lockScreen);
  c.field("holder", &Level86::holder);
  c.field("rays", &Level86::rays);
  c.field("wire", &Level86::wire);
  c.field("displyText", &Level86::displyText);
  c.handler("OpenLockScreen", &Level86::OpenLockScreen);
  c.handler("OnClick_Number", &Level86::OnClick_Number);
  c.handler("TorchOn", &Level86::TorchOn);
  c.handler("OnClick_Move", &Level86::OnClick_Move);
}
