// Level 30: a kitchen; a tea towel hides the lock, and the recipe card's four amounts, in
// their order, give the code, "9068". The other way: of all the food on the table only
// the cake marked "EAT ME" ("Eat_1") opens the door; eaten, it leaves crumbs on the plate.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/scene/widgets.h"

class Level30 : public keypad_room::CoverKeypadRoom {
 public:
  Level30() : CoverKeypadRoom(30) {}

  void OnClick_Bulb(kh::SceneObject* g) {
    if (!g || g->name() != "Eat_1") return;  // any other dish stays tappable and does nothing
    if (g->button()) g->button()->setEnabled(false);
    if (g->image()) g->image()->setSprite(kh::ContentLibrary::global().sprite("Levels/Level30/CakeEaten"));
    if (kh::SceneObject* flag = g->findChild("Flag")) flag->setActive(false);
    startRoutine(openDoorAfterDelay());
  }
};

KH_REGISTER_BEHAVIOUR(Level30) {
  Level30::registerBase(c);
  c.handler("OnClick_ClosePopUp", &Level30::OnClick_ClosePopUp);
  c.handler("OnClick_Bulb", &Level30::OnClick_Bulb);
}
