// Level 66, the observatory: the star chart under the telescope opens as a close-up; tilting
// the phone steers the little planet (named "Board", the name the wormhole's zone waits for)
// through the asteroid field into the wormhole and the door opens. Every opening starts the
// planet again from the middle of the chart.
#include "levels/room.h"
#include "levels/tilt_ball/tilt_ball.h"
#include "levels/zones/l66_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/scene.h"

class Level66 : public room::ZoneRoom<Level66, L66_Intersect> {
 public:
  kh::ObjRef zoomScreen;
  kh::ObjRef movementball;
  float speed = tilt_ball::kSpeed;

  void OpenZoomScreen() {
    tilt_ball::toOrigin(movementball);
    if (zoomScreen) zoomScreen->setActive(true);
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

KH_REGISTER_BEHAVIOUR(Level66) {
  Level66::registerBase(c);
  c.field("zoomScreen", &Level66::zoomScreen);
  c.field("movementball", &Level66::movementball);
  c.handler("OpenZoomScreen", &Level66::OpenZoomScreen);
}
