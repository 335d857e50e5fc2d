// Level 13, the putting shed: the mini-golf green on the workbench opens as a close-up;
// tilting the phone rolls the golf ball (named "Board", the name the hole's zone waits for)
// round the hedges into the flagged hole and the door opens. The close-up has no way out
// but the hole, and the ball stays where it stopped.
#include "levels/room.h"
#include "levels/tilt_ball/tilt_ball.h"
#include "levels/zones/l13_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/scene.h"

class Level13 : public room::ZoneRoom<Level13, L13_Intersect> {
 public:
  kh::ObjRef zoomScreen;
  kh::ObjRef movementball;
  float speed = tilt_ball::kSpeed;

  void OpenZoomScreen() {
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

KH_REGISTER_BEHAVIOUR(Level13) {
  Level13::registerBase(c);
  c.field("zoomScreen", &Level13::zoomScreen);
  c.field("movementball", &Level13::movementball);
  c.handler("OpenZoomScreen", &Level13::OpenZoomScreen);
}
