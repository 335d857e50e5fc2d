// Level 3, the toy room: the wooden labyrinth on the desk opens as a close-up; tilting the
// phone rolls the marble (named "Board", the name the goal's zone waits for) into the star
// hole and the door opens. Leaving the close-up puts the marble back in the middle.
#include "levels/room.h"
#include "levels/tilt_ball/tilt_ball.h"
#include "levels/zones/l3_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/scene.h"

class Level3 : public room::ZoneRoom<Level3, L3_Intersect> {
 public:
  kh::ObjRef zoomScreen;
  kh::ObjRef movementball;
  float speed = tilt_ball::kSpeed;

  void OpenZoomScreen() {
    if (zoomScreen) zoomScreen->setActive(true);
  }

  void OnClick_Close() {
    if (zoomScreen) zoomScreen->setActive(false);
    tilt_ball::toOrigin(movementball);
  }

  void LevelComplete() {
    if (zoomScreen) zoomScreen->setActive(false);
    startRoutine(OpenDoor());
  }

  void onFrame() override {
    if (!tilt_ball::shown(zoomScreen)) return;
    tilt_ball::roll(movementball, scene().input().acceleration(), speed);
  }
};

KH_REGISTER_BEHAVIOUR(Level3) {
  Level3::registerBase(c);
  c.field("zoomScreen", &Level3::zoomScreen);
  c.field("movementball", &Level3::movementball);
  c.handler("OpenZoomScreen", &Level3::OpenZoomScreen);
  c.handler("OnClick_Close", &Level3::OnClick_Close);
}
