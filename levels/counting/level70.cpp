// Level 70: a greenhouse in the dark; lighting the torch shows the lock and the code on the
// seed packet, "23665". Two more ways: grow the six plant stakes to the heights on the
// gardener's chart, 2, 4, 6, 6, 4, 2; or turn both valve handles down.
#include "levels/counting/columns.h"
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

class Level70 : public room::Room {
 public:
  kh::ObjRef itemList;
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef torch;
  kh::ObjRef rays;
  kh::TextRef displyText;
  int tapCounter = 0;                    // pieces turned
  kh::counting::ColumnCounts counter{};  // taps per column

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

  void OnClick_PlusItems(int num) {
    if (kh::counting::plusItem(itemList.get(), counter, num)) startRoutine(OpenDoor(keypad_.config().doorDelay));
  }

  // A piece turns down once; the second opens the door while it is still turning.
  void OnClick_Rotate(kh::SceneObject* g) {
    if (!g) return;
    ++tapCounter;
    if (g->button()) g->button()->setEnabled(false);
    play(kh::Tween::rotate(*g, {0, 0, -90}, kTurnSeconds));
    if (tapCounter == 2) startRoutine(OpenDoor(keypad_.config().doorDelay));
  }

 private:
  static constexpr double kTurnSeconds = 0.3;
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(70),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .lamp = &torch,
                          .rays = &rays},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level70) {
  Level70::registerBase(c);
  c.field("itemList", &Level70::itemList);
  c.field("Lock", &Level70::Lock);
  c.field("lockScreen", &Level70::lockScreen);
  c.field("torch", &Level70::torch);
  c.field("rays", &Level70::rays);
  c.field("displyText", &Level70::displyText);
  c.field("tapCounter", &Level70::tapCounter);
  c.handler("OpenLockScreen", &Level70::OpenLockScreen);
  c.handler("OnClick_Number", &Level70::OnClick_Number);
  c.handler("TorchOn", &Level70::TorchOn);
  c.handler("OnClick_PlusItems", &Level70::OnClick_PlusItems);
  c.handler("OnClick_Rotate", &Level70::OnClick_Rotate);
}
