// Level 70: a greenhouse in the dark; lighting the torch shows the lock and the code on the
// seed packet, "23665". Two more ways: grow the six plant stakes to the heights on the
// gardener's chart, 2, 4, 6, 6, 4, 2; or turn both valve handles down.
#include "levels/counting/columns.h"
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

class Level70 : public keypad_room::TorchKeypadRoom {
 public:
  Level70() : TorchKeypadRoom(70) {}

  kh::ObjRef itemList;
  int tapCounter = 0;                    // pieces turned
  kh::counting::ColumnCounts counter{};  // taps per column

  void OnClick_PlusItems(int num) {
    if (kh::counting::plusItem(itemList.get(), counter, num)) startRoutine(openDoorAfterDelay());
  }

  // A piece turns down once; the second opens the door while it is still turning.
  void OnClick_Rotate(kh::SceneObject* g) {
    if (!g) return;
    ++tapCounter;
    if (g->button()) g->button()->setEnabled(false);
    play(kh::Tween::rotate(*g, {0, 0, -90}, kTurnSeconds));
    if (tapCounter == 2) startRoutine(openDoorAfterDelay());
  }

 private:
  static constexpr double kTurnSeconds = 0.3;
};

KH_REGISTER_BEHAVIOUR(Level70) {
  Level70::registerBase(c);
  c.field("itemList", &Level70::itemList);
  c.field("tapCounter", &Level70::tapCounter);
  c.handler("OnClick_PlusItems", &Level70::OnClick_PlusItems);
  c.handler("OnClick_Rotate", &Level70::OnClick_Rotate);
}
