// Level 29, the snowed-in cabin: the snow globe on the mantel shows the way. Shaking the
// phone hard enough (a reading of squared length 5 or more, about 2.24 g) opens the door.
// A shake lasting several frames starts the door routine in each; they all end in the
// same swap. Readings after the door has opened are ignored.
#include "levels/room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/scene.h"

class Level29 : public room::Room {
 public:
  kh::Vec3 accelerationDir{0, 0, 0};

  void onFrame() override {
    if (!closeDoor || !closeDoor->activeSelf()) return;
    accelerationDir = scene().input().acceleration();
    const kh::Vec3& a = accelerationDir;
    if (a.x * a.x + a.y * a.y + a.z * a.z >= kShakeSquared) startRoutine(OpenDoor());
  }

 private:
  static constexpr float kShakeSquared = 5;
};

KH_REGISTER_BEHAVIOUR(Level29) {
  Level29::registerBase(c);
}
