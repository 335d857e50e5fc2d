// Level 35, the tomb: the golden orb (named "Puzzle", the name the socket's zone waits for)
// lies in the grooves carved into the wall above the door and rolls whenever the phone
// tilts. Brought down the grooves into the sun socket, it opens the door.
#include "levels/tilt_ball/tilt_ball.h"
#include "levels/zones/l35_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"
#include "platform/scene/scene.h"

class Level35 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef movementball;
  float speed = tilt_ball::kSpeed;

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L35_Intersect::Complete, L35_Intersect::Complete.subscribe([this] { LevelComplete(); })};
  }
  void onDestroy() override { completeSub.reset(); }

  void onFrame() override { tilt_ball::roll(movementball, scene().input().acceleration(), speed); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::Subscription<kh::GameEvent> completeSub;
};

KH_REGISTER_BEHAVIOUR(Level35) {
  c.field("closeDoor", &Level35::closeDoor);
  c.field("openDoor", &Level35::openDoor);
  c.field("movementball", &Level35::movementball);
}
