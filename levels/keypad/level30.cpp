// Level 30: a kitchen; a tea towel hides the lock, and the recipe card's four amounts, in
// their order, give the code, "9068". The other way: of all the food on the table only
// the cake marked "EAT ME" ("Eat_1") opens the door.
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level30 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef hide;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }
  void OnClick_ClosePopUp(kh::SceneObject* g) { keypad_.closePopUp(g); }

  void OnClick_Bulb(kh::SceneObject* g) {
    if (!g || g->name() != "Eat_1") return;  // any other dish stays tappable and does nothing
    if (g->button()) g->button()->setEnabled(false);
    startRoutine(OpenDoor(keypad_.config().doorDelay));
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(30),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level30) {
  Level30::registerBase(c);
  c.field("Lock", &Level30::Lock);
  c.field("lockScreen", &Level30::lockScreen);
  c.field("hide", &Level30::hide);
  c.field("displyText", &Level30::displyText);
  c.handler("OpenLockScreen", &Level30::OpenLockScreen);
  c.handler("OnClick_Number", &Level30::OnClick_Number);
  c.handler("TorchOn", &Level30::TorchOn);
  c.handler("OnClick_ClosePopUp", &Level30::OnClick_ClosePopUp);
  c.handler("OnClick_Bulb", &Level30::OnClick_Bulb);
}
