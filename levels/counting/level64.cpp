// Level 64: a toy workshop in the dark; lighting the torch shows the lock and the code
// chalked on the beam, "23665". The other way: pump the six stacks of blocks up until they
// match the castle drawn on the wall, 2, 4, 6, 6, 4, 2.
#include "levels/counting/columns.h"
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level64 : public room::Room {
 public:
  kh::ObjRef itemList;
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef torch;
  kh::ObjRef rays;
  kh::TextRef displyText;
  kh::counting::ColumnCounts counter{};  // taps per column

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }

  void OnClick_PlusItems(int num) {
    if (kh::counting::plusItem(itemList.get(), counter, num)) startRoutine(OpenDoor(keypad_.config().doorDelay));
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(64),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .lamp = &torch,
                          .rays = &rays},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level64) {
  Level64::registerBase(c);
  c.field("itemList", &Level64::itemList);
  c.field("Lock", &Level64::Lock);
  c.field("lockScreen", &Level64::lockScreen);
  c.field("torch", &Level64::torch);
  c.field("rays", &Level64::rays);
  c.field("displyText", &Level64::displyText);
  c.handler("OpenLockScreen", &Level64::OpenLockScreen);
  c.handler("OnClick_Number", &Level64::OnClick_Number);
  c.handler("TorchOn", &Level64::TorchOn);
  c.handler("OnClick_PlusItems", &Level64::OnClick_PlusItems);
}
