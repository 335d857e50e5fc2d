// The pointer drag: the player presses on an object, carries it with the pointer, and
// either brings it onto its target (the room's success step runs) or lets go elsewhere
// (the object slides back to where it was picked). Each room owns one PointerDrag,
// configures it with its draggable names, target test, success and release steps, and
// calls frame() from its onFrame hook. One frame, in this order:
//   1. pointer point P (screen to world through the main camera)
//   2. point query at P (topmost collider; optionally leaving the carried object out)
//   3. pick: a press on a draggable object starts its drag (`move`, `previousPos`)
//   4. target test: the zone's record (`intersect`) or the collider under the pointer;
//      a success ends the drag in this frame and runs the success step
//   5. follow: the carried object goes to (P.x, P.y, 0) while the button is held
//   6. release: the button went up: the release step runs and the drag ends
// Because 4 comes before 5 and 6, a success while the button is still held takes the
// object at once, and the later release finds nothing carried.
//
// Rules: tweens and timers are started on the owner, so they die with the room; an
// absent or removed object counts as none everywhere; the controller holds no state
// across rooms (a new room instance starts with nothing carried).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/carriers.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace kh {

class PointerDrag : public Carrier {
 public:
  static constexpr double kSnapBack = 0.1;         // plain snap-back
  static constexpr double kGuardedSnapBack = 0.3;  // snap-back with the collider off

  enum class TargetTest {
    Zone,     // the zone class's record names what the carried object touches
    Pointer,  // the collider under the pointer (picks and tests only when one is found)
    None,     // no target test (the room places on release, or has none)
  };
  enum class Release {
    SnapBack,         // move tween back to previousPos, 0.1 s
    GuardedSnapBack,  // collider off, back in 0.3 s, collider on again
    None,             // nothing happens at a release; the drag goes on (level 2)
  };

  // Whether an object may be picked / whether carried-on-touched counts as success.
  using PickTest = std::function<bool(const SceneObject& hit)>;
  using Accepts = std::function<bool(const SceneObject& carried, const SceneObject& touched)>;
  // The success step, given the carried object and what it touched; the drag has ended.
  using Success = std::function<void(SceneObject& carried, SceneObject& touched)>;

  struct Config {
    PickTest canPick;
    TargetTest target = TargetTest::Zone;
    const ObjRef* zoneRecord = nullptr;  // &LN_Intersect::intersect for the zone test
    // Zone test only: what the carried object itself touches, in place of the class's shared
    // record (rooms where several zones write that record, and an object lying still must
    // not speak for the one carried).
    std::function<SceneObject*(SceneObject& carried)> touchedBy;
    Accepts accepts;
    Success onSuccess;
    Release release = Release::SnapBack;
    // GuardedSnapBack only: which carried objects slide back (none: all of them).
    PickTest guardedSlides;
    bool follow = true;             // false: the object stays put while held (level 2)
    bool recordPickPosition = true; // false: previousPos is set by the room (level 32)
    bool ignoreCarriedInQuery = false;  // lets the pointer test see what lies under the carried object
    // Runs for the collider found under the pointer in every frame, before the pick (logs).
    std::function<void(SceneObject& hit)> onQueryHit;
    // Runs at a pick with the picked object (outlines of the matching place).
    std::function<void(SceneObject& picked)> onPick;
    // Runs at a release before the release step; true when it handled the object itself
    // (placed it), so no snap-back runs. The drag ends either way.
    std::function<bool(SceneObject& carried)> onRelease;
  };

  PointerDrag(SceneBehaviour& owner, Config config) : owner_(owner), config_(std::move(config)) {}

  // Runs the six steps once; call it from the room's onFrame.
  void frame();

  // What the keyboard may carry (see Carrier).
  const Scene& carrierScene() const override { return owner_.scene(); }
  bool carrierActive() const override { return owner_.isLive(); }
  bool picks(const SceneObject& o) const override { return config_.canPick && config_.canPick(o); }
  const SceneObject* carried() const override { return move.get(); }

  // Drag state. `move` is the carried object (none when idle); `previousPos` is where it
  // was picked (world), overwritten at every pick and never cleared.
  ObjRef move;
  Vec3 previousPos;

  // Picks by one exact name, or by any of several.
  static PickTest named(std::string name);
  static PickTest namedAnyOf(std::vector<std::string> names);
  static PickTest anyObject();
  // Accepts when the touched object has this name (any carried object).
  static Accepts touchedNamed(std::string name);
  static Accepts touchedAnything();

  // Key-turn animation of `key` towards `target` (world): a 0.3 s move and, at the same
  // moment, rotations to 20, -20 and 0 degrees (0.2 s, 0.2 s, 0.1 s, shortest way);
  // `done` runs when the rotations end, 0.5 s after the start.
  static void keyTurn(SceneBehaviour& owner, SceneObject& key, Vec3 target, std::function<void()> done);
  // The rotations alone: the key turns where it stands.
  static void keyTurnInPlace(SceneBehaviour& owner, SceneObject& key, std::function<void()> done);

 private:
  Vec2 pointerPoint() const;
  void releaseStep(SceneObject& carried);

  SceneBehaviour& owner_;
  Config config_;
};

}  // namespace kh
