// Level 3, the toy room: the wooden labyrinth on the desk opens as a close-up; tilting the
// phone rolls the marble (named "Board", the name the goal's zone waits for) into the star
// hole and the door opens. Leaving the close-up puts the marble back in the middle.
#include "levels/tilt_ball/tilt_ball.h"
#include "levels/zones/l3_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level3 : public tilt_ball::CloseUpRoom<Level3, L3_Intersect> {
 public:
  void OnClick_Close() {
    if (zoomScreen) zoomScreen->setActive(false);
    tilt_ball::toOrigin(movementball);
  }
};

KH_REGISTER_BEHAVIOUR(Level3) {
  Level3::registerBase(c);
  c.handler("OnClick_Close", &Level3::OnClick_Close);
}
