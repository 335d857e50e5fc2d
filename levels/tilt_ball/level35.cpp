// Level 35, the tomb: the golden orb (named "Puzzle", the name the socket's zone waits for)
// lies in the grooves carved into the wall above the door and rolls whenever the phone
// tilts. Brought down the grooves into the sun socket, it opens the door.
#include "levels/room.h"
#include "levels/tilt_ball/tilt_ball.h"
#include "levels/zones/l35_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/scene.h"

class Level35 : public room::ZoneRoom<Level35, L35_Intersect> {
 public:
  kh::ObjRef movementball;
  float speed = tilt_ball::kSpeed;

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onFrame() override {
    tilt_ball::roll(movementball, scene().input().acceleration(), speed);
    rollSound_.update(movementball, scene().time());
  }

 private:
  tilt_ball::RollSound rollSound_;
};

KH_REGISTER_BEHAVIOUR(Level35) {
  Level35::registerBase(c);
  c.field("movementball", &Level35::movementball);
}
