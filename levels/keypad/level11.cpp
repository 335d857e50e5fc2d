// Level 11: a potting shed in the dark; the glowing switch puts the light on (and shows it
// is on) and shows the lock. The sign on the door asks how many flowers there are, of every
// colour: the shelf's flowers give the one-digit code, "9". The door takes 0.5 s.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"

class Level11 : public keypad_room::CoverKeypadRoom {
 public:
  kh::ImageRef lightSwitch;

  Level11() : CoverKeypadRoom(11) {}

  void TorchOn() {
    CoverKeypadRoom::TorchOn();
    if (kh::Image* s = lightSwitch.get()) s->setSprite(kh::ContentLibrary::global().sprite("Levels/Level11/SwitchOn"));
  }
};

KH_REGISTER_BEHAVIOUR(Level11) {
  Level11::registerBase(c);
  c.field("lightSwitch", &Level11::lightSwitch);
  c.handler("OnClick_ClosePopUp", &Level11::OnClick_ClosePopUp);
}
