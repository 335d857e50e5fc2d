// Level 95: an art room; a stack of boxes stands before the lock, and six pencils, read
// from the longest to the shortest, give the code, "987504".
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

class Level95 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef Hide;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void HideItems() { keypad_.reveal(); }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(95),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &Hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level95) {
  Level95::registerBase(c);
  c.field("Lock", &Level95::Lock);
  c.field("lockScreen", &Level95::lockScreen);
  c.field("Hide", &Level95::Hide);
  c.field("displyText", &Level95::displyText);
  c.handler("OpenLockScreen", &Level95::OpenLockScreen);
  c.handler("OnClick_Number", &Level95::OnClick_Number);
  c.handler("HideItems", &Level95::HideItems);
}
