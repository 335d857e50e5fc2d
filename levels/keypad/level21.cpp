// Level 21: an elevator lobby; an "out of order" sign hides the lock, and the sum on the notice board
// gives the code, "9068". The other way: pull the power lever named "UP" up. The doors are
// two sliding leaves that empty out (fill 1 -> 0) once the door is open.
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/scene/widgets.h"

class Level21 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef hide;
  kh::TextRef displyText;
  kh::SpriteRef indicate = nullptr;  // the lever's picture once it is up

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }
  void OnClick_ClosePopUp(kh::SceneObject* g) { keypad_.closePopUp(g); }

  void OnClick_UpDown(kh::SceneObject* g) {
    if (!g) return;
    kh::debugLog(g->name());
    if (g->name() != "UP") return;
    if (g->image()) g->image()->setSprite(indicate);
    g->setLocalScale({1, -1, 1});
    if (g->button()) g->button()->setEnabled(false);
    startRoutine(OpenDoor());
  }

  kh::Routine OpenDoor() {
    co_await kh::wait(keypad_.config().doorDelay);
    if (closeDoor) closeDoor->setActive(false);
    if (!openDoor) co_return;
    openDoor->setActive(true);
    // The two leaves slide away together, each in a sequence of its own.
    for (size_t leaf = 0; leaf < 2; ++leaf)
      if (kh::SceneObject* l = openDoor->child(leaf); l && l->image()) play(kh::Tween::fill(*l, 0, kLeafSeconds));
  }

 private:
  static constexpr double kLeafSeconds = 1.0;
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(21),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(); }}};
};

KH_REGISTER_BEHAVIOUR(Level21) {
  Level21::registerBase(c);
  c.field("Lock", &Level21::Lock);
  c.field("lockScreen", &Level21::lockScreen);
  c.field("hide", &Level21::hide);
  c.field("displyText", &Level21::displyText);
  c.field("indicate", &Level21::indicate);
  c.handler("OpenLockScreen", &Level21::OpenLockScreen);
  c.handler("OnClick_Number", &Level21::OnClick_Number);
  c.handler("TorchOn", &Level21::TorchOn);
  c.handler("OnClick_ClosePopUp", &Level21::OnClick_ClosePopUp);
  c.handler("OnClick_UpDown", &Level21::OnClick_UpDown);
}
