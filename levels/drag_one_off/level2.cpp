// Level 2, the toy room: a picture puzzle of twelve tiles lies on the rug, shuffled when the
// room opens. Press a tile and slide onto the gap (the tile named "12") to swap the two;
// any tile swaps with the gap, wherever it lies. The card on the wall shows the finished
// picture; once the tiles stand in order it shows whole and the door opens.
#include <cstdint>
#include <vector>

#include "levels/drag_one_off/tile_puzzle.h"
#include "levels/room.h"
#include "mechanics/pointer_drag.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/tween.h"

class Level2 : public room::Room {
 public:
  static constexpr double kSwap = 0.2;

  kh::ObjRef puzzleGroup;
  kh::ObjRef puzzleDone;
  std::vector<int32_t> random;     // the drawn order
  std::vector<kh::Vec3> puzzlePos;  // the places, in the authored child order
  bool isTouch = true;              // false while two tiles swap

  void onWake() override {
    kh::SceneObject* group = puzzleGroup.get();
    if (!group) return;
    random = tile_puzzle::drawOrder(kh::Random::global(), static_cast<int>(group->childCount()));
    puzzlePos = tile_puzzle::placesOf(*group);
    tile_puzzle::layOut(*group, random, puzzlePos);
  }

  void onFrame() override {
    // Only a held pointer can press or swap a tile: nothing to look up otherwise.
    const kh::Input& input = scene().input();
    if (!isTouch || !input.pointerHeld()) return;
    // Every press starts a new slide: a tile pressed earlier is not carried into it.
    if (input.pointerDown()) drag.move = {};
    drag.frame();
  }

 private:
  bool isTile(const kh::SceneObject& o) const { return puzzleGroup && o.parent() == puzzleGroup.get(); }

  // The pressed tile and the gap trade places in the child order and slide to each other's
  // place; input waits until they are there, then the order is checked.
  void exchange(kh::SceneObject& tile, kh::SceneObject& gap) {
    isTouch = false;
    const int from = tile.siblingIndex();
    tile.setSiblingIndex(gap.siblingIndex());
    gap.setSiblingIndex(from);
    play(kh::Tween::move(tile, gap.position(), kSwap));
    play(kh::TweenSequence().append(kh::Tween::move(gap, drag.previousPos, kSwap)).onComplete([this] {
      isTouch = true;
      checkDone();
    }));
  }

  void checkDone() {
    kh::SceneObject* group = puzzleGroup.get();
    if (!group || !tile_puzzle::inOrder(*group)) return;
    isTouch = false;
    if (puzzleDone) puzzleDone->setActive(true);
    group->setActive(false);
    startRoutine(OpenDoor(0.5));
  }

  // Only the tiles can be pressed; the tiles do not follow the pointer. Held over the gap,
  // a pressed tile other than the gap swaps with it.
  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c;
    c.canPick = [this](const kh::SceneObject& hit) { return isTile(hit); };
    c.target = kh::PointerDrag::TargetTest::Pointer;
    c.accepts = [this](const kh::SceneObject& carried, const kh::SceneObject& touched) {
      return scene().input().pointerHeld() && isTile(touched) && touched.name() == "12" && carried.name() != "12";
    };
    c.onSuccess = [this](kh::SceneObject& carried, kh::SceneObject& touched) { exchange(carried, touched); };
    c.follow = false;
    c.release = kh::PointerDrag::Release::None;
    return c;
  }

  kh::PointerDrag drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level2) {
  Level2::registerBase(c);
  c.field("puzzleGroup", &Level2::puzzleGroup);
  c.field("puzzleDone", &Level2::puzzleDone);
}
