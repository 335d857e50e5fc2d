// Level 64: a toy workshop in the dark; lighting the torch shows the lock and the code
// chalked on the beam, "23665". The other way: pump the six stacks of blocks up until they
// match the castle drawn on the wall, 2, 4, 6, 6, 4, 2.
#include "levels/counting/columns.h"
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level64 : public keypad_room::TorchKeypadRoom {
 public:
  Level64() : TorchKeypadRoom(64) {}

  kh::ObjRef itemList;
  kh::counting::ColumnCounts counter{};  // taps per column

  void OnClick_PlusItems(int num) {
    if (kh::counting::plusItem(itemList.get(), counter, num)) startRoutine(openDoorAfterDelay());
  }
};

KH_REGISTER_BEHAVIOUR(Level64) {
  Level64::registerBase(c);
  c.field("itemList", &Level64::itemList);
  c.handler("OnClick_PlusItems", &Level64::OnClick_PlusItems);
}
