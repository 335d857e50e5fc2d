// Tweens and tween sequences. A Tween animates one property of an object (world or
// local position, rotation, local scale, an image's fill amount) from its value when
// the tween starts to a target, over seconds of scene time, with one default easing.
// A TweenSequence runs tweens, intervals and callbacks one after another and then its
// on-complete callback; a sequence of a single interval is a one-shot timer.
//
// Rules: a tween whose target or owning behaviour is removed ends silently (no
// callback ever runs); a zero-length tween sets its value at once; several sequences
// may run on one object at the same time.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace kh {

class SceneObject;
class SceneBehaviour;
using TweenId = uint64_t;

enum class TweenProperty { Position, LocalPosition, Rotation, LocalRotation, LocalScale, Fill };

// Shortest: each Euler angle takes the shorter way round. Direct: each angle runs as a
// plain number from its reported value (0..360) to the target, so 350 -> 20 turns back
// through 330 degrees and a target of 720 makes two turns.
enum class RotateMode { Shortest, Direct };

// The default easing of every tween: quadratic ease-out.
float easeDefault(float t);

struct Tween {
  Handle<SceneObject> target;
  TweenProperty property = TweenProperty::Position;
  Vec3 to;
  double duration = 0;
  RotateMode rotateMode = RotateMode::Shortest;

  static Tween move(SceneObject& o, Vec3 worldTarget, double seconds);
  static Tween moveLocal(SceneObject& o, Vec3 localTarget, double seconds);
  static Tween rotate(SceneObject& o, Vec3 euler, double seconds, RotateMode mode = RotateMode::Shortest);
  static Tween rotateLocal(SceneObject& o, Vec3 euler, double seconds, RotateMode mode = RotateMode::Shortest);
  static Tween scale(SceneObject& o, Vec3 localScale, double seconds);
  // Fill amount of the object's image.
  static Tween fill(SceneObject& o, float amount, double seconds);
};

class TweenSequence {
 public:
  TweenSequence& append(Tween t);
  TweenSequence& appendInterval(double seconds);
  TweenSequence& appendCallback(std::function<void()> fn);
  TweenSequence& onComplete(std::function<void()> fn);

 private:
  friend class TweenRunner;
  struct Step {
    enum Kind { TweenStep, Interval, Callback } kind;
    Tween tween;
    double duration = 0;
    std::function<void()> fn;
  };
  std::vector<Step> steps_;
  std::function<void()> onComplete_;
};

class TweenRunner {
 public:
  // Starts a sequence at scene time `now`; an unowned sequence lives until its targets go.
  TweenId start(Handle<SceneBehaviour> owner, TweenSequence seq, double now);
  void update(double now);
  void kill(TweenId id);  // no callbacks
  void killOwnedBy(const SceneBehaviour* owner);
  size_t size() const { return running_.size(); }
  bool empty() const { return running_.empty(); }

 private:
  struct Running {
    TweenId id;
    bool owned;
    Handle<SceneBehaviour> owner;
    TweenSequence seq;
    size_t index = 0;
    double stepStart = 0;  // scene time the current step started
    bool stepBegun = false;
    Vec3 from;
    bool dead = false;
  };
  // Advances r to `now`; returns false when it has finished or died.
  bool advance(Running& r, double now);
  bool ownerGone(const Running& r) const;
  std::vector<Running> running_;
  std::vector<Running> added_;  // started during update: joined after it
  TweenId nextId_ = 0;
  bool updating_ = false;
};

}  // namespace kh
