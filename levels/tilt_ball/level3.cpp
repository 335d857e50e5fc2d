// Level 3, the toy room: the wooden labyrinth on the desk opens as a close-up; tilting the
// phone rolls the marble (named "Board", the name the goal's zone waits for) into the star
// hole and the door opens. Leaving the close-up puts the marble back in the middle.
#include "levels/tilt_ball/tilt_ball.h"
#include "levels/zones/l3_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"
#include "platform/scene/scene.h"

class Level3 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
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

  void onStart() override {
    completeSub = {L3_Intersect::Complete, L3_Intersect::Complete.subscribe([this] { LevelComplete(); })};
  }
  void onDestroy() override { completeSub.reset(); }

  void onFrame() override {
    if (!tilt_ball::shown(zoomScreen)) return;
    tilt_ball::roll(movementball, scene().input().acceleration(), speed);
  }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::Subscription<kh::GameEvent> completeSub;
};

KH_REGISTER_BEHAVIOUR(Level3) {
  c.field("closeDoor", &Level3::closeDoor);
  c.field("openDoor", &Level3::openDoor);
  c.field("zoomScreen", &Level3::zoomScreen);
  c.field("movementball", &Level3::movementball);
  c.handler("OpenZoomScreen", &Level3::OpenZoomScreen);
  c.handler("OnClick_Close", &Level3::OnClick_Close);
}
