// Scene: the tree of objects and the frame loop that drives it.
//
// One frame, in this order:
//   1. input sample, and the pointer dispatch to widgets (clicks, edits, scrolls)
//   2. zero or more fixed physics steps, each dispatching overlap hooks
//   3. pending onStart hooks
//   4. onFrame hooks
//   5. animators and tweens
//   6. routines
//   7. end-of-frame removal (memory of removed objects is freed)
// Drawing follows, outside the scene. One thread, no locks.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/camera.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"

namespace kh {

class PointerDispatch;

class Scene {
 public:
  static constexpr double kFixedStep = 1.0 / 60.0;

  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The root is always shown; everything else hangs below it.
  SceneObject& root() { return *root_; }
  // A new object under parent (the root when null), shown if the parent is.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // A new object that belongs to no parent yet: fill it in, then adoptChild() it.
  std::unique_ptr<SceneObject> createDetached(std::string name);
  // Removes obj and its subtree: removal hooks now, no hooks after, memory freed at the
  // end of the frame. Removing twice does nothing.
  void destroy(SceneObject* obj);
  // The first shown object of that name in tree order, or none.
  SceneObject* find(std::string_view name);

  // Runs one frame of dt seconds, reading input from the source (none: no input).
  void frame(double dt);
  void setInputSource(InputSource* s) { inputSource_ = s; }

  double time() const { return time_; }
  double deltaTime() const { return dt_; }
  uint64_t frameCount() const { return frames_; }

  Input& input() { return input_; }
  Camera& camera() { return camera_; }
  Physics& physics() { return *physics_; }
  TweenRunner& tweens() { return tweens_; }
  RoutineRunner& routines() { return routines_; }
  PointerDispatch& pointer() { return *pointer_; }

  // Redraw bookkeeping: anything visible that changed bumps the counter; the renderer
  // draws again only when it moved or something is animating.
  void markChanged() { ++changes_; }
  uint64_t changeCount() const { return changes_; }
  bool isAnimating() const;
  // Scene time of the next routine wake-up (infinity when none): an idle loop may sleep until then.
  double nextWake() const { return routines_.nextWake(); }

  // Lifecycle, called by SceneObject.
  void activationChanged(SceneObject& obj, bool nowActive);
  void behaviourAdded(SceneBehaviour& b);

 private:
  void collectTransitions(SceneObject& obj, std::vector<ObjRef>& out);
  void enableBehaviour(SceneBehaviour& b);
  void disableBehaviour(SceneBehaviour& b);
  void runStarts();
  void runFrames();
  void advanceAnimators(SceneObject& obj, double dt);
  void flushRemoved();

  std::unique_ptr<SceneObject> root_;
  std::vector<std::unique_ptr<SceneObject>> removed_;
  std::vector<BehaviourRef> pendingStart_;
  std::vector<BehaviourRef> frameList_;
  std::vector<ObjRef> animators_;
  InputSource* inputSource_ = nullptr;
  Input input_;
  Camera camera_;
  std::unique_ptr<Physics> physics_;
  TweenRunner tweens_;
  RoutineRunner routines_;
  std::unique_ptr<PointerDispatch> pointer_;
  double time_ = 0, dt_ = 0, physicsDebt_ = 0;
  uint64_t frames_ = 0;
  uint64_t changes_ = 1;
  bool tearingDown_ = false;

 public:
  void registerAnimator(SceneObject& o) { animators_.push_back(o.ref()); }
};

}  // namespace kh
