// Level 51: the boiler room. The valve box by the door opens a close-up of a pipe maze; a
// press turns a tile a quarter turn. Once the eight straight pipes on the only way from the
// inlet to the drain all lie along it, the ball rolls the path (5.5 s, presses do nothing
// meanwhile), the close-up closes and the door opens. Tiles off the path, and the cross
// pieces that are open every way, are never tested.
#include <array>
#include "levels/room.h"

#include "levels/rotation/turn_angle.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/routine.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

class Level51 : public room::Room {
 public:
  kh::ObjRef popUp;
  kh::ObjRef list;
  kh::ObjRef path;
  kh::ObjRef ball;
  bool isMove = false;

  void OnClick_Open(kh::SceneObject* g) {
    if (g && g->button()) g->button()->setEnabled(false);
    if (popUp) popUp->setActive(true);
  }

  void OnClick_Rotate(kh::SceneObject* g) {
    if (isMove || !g) return;
    kh::turns::turnBy(*g, kQuarter);
    if (!pathOpen()) return;
    isMove = true;
    roll();
  }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.5);
    if (popUp) popUp->setActive(false);
    co_await kh::wait(0.1);
    swapDoors();
  }

 private:
  static constexpr int kQuarter = 90;
  static constexpr double kLegSeconds = 0.5;
  // A tested tile of `list` and the angle its straight pipe must lie along (or half a turn on).
  struct PathTile {
    size_t index;
    int angle;
  };
  static constexpr std::array<PathTile, 8> kPathTiles{
      {{0, 0}, {1, 0}, {4, 90}, {6, 0}, {7, 90}, {8, 90}, {16, 0}, {12, 0}}};

  bool pathOpen() const {
    if (!list) return false;
    for (const PathTile& t : kPathTiles) {
      kh::SceneObject* tile = list->child(t.index);
      if (!tile || !kh::turns::lies(*tile, t.angle)) return false;
    }
    return true;
  }

  // The ball rolls from point to point of `path`, in order; then the door opens (at once
  // when the room has no ball to roll).
  void roll() {
    if (!ball || !path) {
      startRoutine(OpenDoor());
      return;
    }
    kh::TweenSequence run;
    for (auto& point : path->children()) run.append(kh::Tween::move(*ball, point->position(), kLegSeconds));
    run.onComplete([this] { startRoutine(OpenDoor()); });
    play(std::move(run));
  }
};

KH_REGISTER_BEHAVIOUR(Level51) {
  Level51::registerBase(c);
  c.field("popUp", &Level51::popUp);
  c.field("list", &Level51::list);
  c.field("path", &Level51::path);
  c.field("ball", &Level51::ball);
  c.field("isMove", &Level51::isMove);
  c.handler("OnClick_Open", &Level51::OnClick_Open);
  c.handler("OnClick_Rotate", &Level51::OnClick_Rotate);
}
