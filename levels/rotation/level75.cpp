// Level 75: the map room. The sea chart on the wall is cut into nine square pieces, each
// turned askew; a press turns a piece a quarter turn anticlockwise. The small framed chart
// beside it shows the picture the right way up, and the door opens once every piece stands
// upright.
#include "levels/room.h"
#include "levels/rotation/turn_angle.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/routine.h"

class Level75 : public room::Room {
 public:
  kh::ObjRef puzzle;

  void OnClick_Rotate(kh::SceneObject* g) {
    if (!g || solved_) return;  // a finished picture stays whole
    kh::turns::turnBy(*g, kQuarter);
    if (!allUpright()) return;
    solved_ = true;
    startRoutine(OpenDoor());
  }

 private:
  static constexpr int kQuarter = 90;
  // Every piece counts, the last one too: a picture with one crooked piece is not solved.
  bool allUpright() const {
    if (!puzzle) return false;
    for (auto& piece : puzzle->children())
      if (!kh::turns::upright(*piece)) return false;
    return true;
  }
  bool solved_ = false;
};

KH_REGISTER_BEHAVIOUR(Level75) {
  Level75::registerBase(c);
  c.field("puzzle", &Level75::puzzle);
  c.handler("OnClick_Rotate", &Level75::OnClick_Rotate);
}
