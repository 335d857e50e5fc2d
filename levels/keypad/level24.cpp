// Level 24: a paint workshop; a dust sheet hides the lock, and four paint cans, read in
// the order of the colour dots above the door, give the code, "9068". The other way:
// screw in any of the bulbs: it lights and the door opens.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level24 : public keypad_room::CoverKeypadRoom {
 public:
  Level24() : CoverKeypadRoom(24) {}

  kh::SpriteRef On = nullptr;  // a lit bulb

  void OnClick_Bulb(kh::SceneObject* g) {
    if (!g) return;
    if (g->button()) g->button()->setEnabled(false);
    if (g->image()) g->image()->setSprite(On);
    startRoutine(openDoorAfterDelay());
  }
};

KH_REGISTER_BEHAVIOUR(Level24) {
  Level24::registerBase(c);
  c.field("On", &Level24::On);
  c.handler("OnClick_ClosePopUp", &Level24::OnClick_ClosePopUp);
  c.handler("OnClick_Bulb", &Level24::OnClick_Bulb);
}
