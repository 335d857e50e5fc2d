// Level 24: a paint workshop; a dust sheet hides the lock, and four paint cans, read in
// the order of the colour dots above the door, give the code, "9068". The other way:
// screw in any of the bulbs: it lights and the door opens.
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level24 : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ObjRef hide;
  kh::TextRef displyText;
  kh::SpriteRef On = nullptr;  // a lit bulb

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void TorchOn() { keypad_.reveal(); }
  void OnClick_ClosePopUp(kh::SceneObject* g) { keypad_.closePopUp(g); }

  void OnClick_Bulb(kh::SceneObject* g) {
    if (!g) return;
    if (g->button()) g->button()->setEnabled(false);
    if (g->image()) g->image()->setSprite(On);
    startRoutine(OpenDoor(keypad_.config().doorDelay));
  }

 private:
  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(24),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText, .cover = &hide},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }}};
};

KH_REGISTER_BEHAVIOUR(Level24) {
  Level24::registerBase(c);
  c.field("Lock", &Level24::Lock);
  c.field("lockScreen", &Level24::lockScreen);
  c.field("hide", &Level24::hide);
  c.field("displyText", &Level24::displyText);
  c.field("On", &Level24::On);
  c.handler("OpenLockScreen", &Level24::OpenLockScreen);
  c.handler("OnClick_Number", &Level24::OnClick_Number);
  c.handler("TorchOn", &Level24::TorchOn);
  c.handler("OnClick_ClosePopUp", &Level24::OnClick_ClosePopUp);
  c.handler("OnClick_Bulb", &Level24::OnClick_Bulb);
}
