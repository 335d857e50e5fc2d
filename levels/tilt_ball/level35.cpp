// Level 35, the tomb: the golden orb (named "Puzzle", the name the socket's zone waits for)
// lies in the grooves carved into the wall above the door and rolls whenever the phone
// tilts. Brought down the grooves into the sun socket, it settles in the socket's middle
// and rolls no more, and the door opens.
#include "levels/room.h"
#include "levels/tilt_ball/tilt_ball.h"
#include "levels/zones/l35_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/tween.h"

class Level35 : public room::ZoneRoom<Level35, L35_Intersect> {
 public:
  kh::ObjRef movementball;
  kh::ObjRef goal;
  float speed = tilt_ball::kSpeed;

  void LevelComplete() {
    settled_ = true;
    if (kh::SceneObject* ball = movementball.get()) {
      if (ball->rigidBody()) ball->rigidBody()->velocity = {0, 0};
      if (goal) play(kh::Tween::move(*ball, goal->position(), kSettleSeconds));
    }
    startRoutine(OpenDoor());
  }

  void onFrame() override {
    // Settled, the orb rolls no more; the tilt is still read, so the room stays a tilted
    // one for the keys (its rails never take the focus).
    if (settled_) {
      scene().input().acceleration();
      return;
    }
    tilt_ball::roll(movementball, scene().input().acceleration(), speed);
    rollSound_.update(movementball, scene().time());
  }

 private:
  static constexpr double kSettleSeconds = 0.15;
  bool settled_ = false;
  tilt_ball::RollSound rollSound_;
};

KH_REGISTER_BEHAVIOUR(Level35) {
  Level35::registerBase(c);
  c.field("movementball", &Level35::movementball);
  c.field("goal", &Level35::goal);
}
