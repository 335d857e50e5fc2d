/*
 * Runs tween sequences against scene time. start() advances a new sequence once and keeps it only
 * if something is left to wait for; update() then advances each live one through the same
 * advance(). Targets and owners are weak handles checked on the way, so a removed object ends its
 * sequence instead of being touched. Callbacks may call back into the runner, so during update()
 * new sequences wait in added_ and killed ones are only marked dead, which keeps running_ stable
 * until the loop is over.
 */
#include "platform/scene/tween.h"

#include <cmath>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/widgets.h"

namespace kh {

namespace {
// Seconds of slack, so that a step due now is not held back another frame by rounding in the time
// sums.
constexpr double kTimeEpsilon = 1e-6;

// Difference b - a taken the short way round, in (-180, 180].
float shortestDelta(float from, float to) {
  // fmod keeps the sign and leaves less than one turn, so a single correction is enough: 350 to 20
  // gives -330, then +30.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// Rotations read back wrapped to [0, 360), which fixes where a Direct turn starts. Fill travels in
// x, and an object without an image reads as 0.
Vec3 readProperty(SceneObject& o, TweenProperty p) {
  switch (p) {
    case TweenProperty::Position: return o.position();
    case TweenProperty::LocalPosition: return o.localPosition();
    case TweenProperty::Rotation: return o.eulerAngles();
    case TweenProperty::LocalRotation: return o.localEulerAngles();
    case TweenProperty::LocalScale: return o.localScale();
    case TweenProperty::Fill: return {o.image() ? o.image()->fillAmount() : 0.f, 0, 0};
  }
  return {};
}

void writeProperty(SceneObject& o, TweenProperty p, Vec3 v) {
  switch (p) {
    case TweenProperty::Position: o.setPosition(v); break;
    case TweenProperty::LocalPosition: o.setLocalPosition(v); break;
    case TweenProperty::Rotation: o.setEulerAngles(v); break;
    case TweenProperty::LocalRotation: o.setLocalEulerAngles(v); break;
    case TweenProperty::LocalScale: o.setLocalScale(v); break;
    case TweenProperty::Fill:
      if (o.image()) o.image()->setFillAmount(v.x);
      break;
  }
}

bool isRotation(TweenProperty p) { return p == TweenProperty::Rotation || p == TweenProperty::LocalRotation; }

// Shortest may end outside the usual range: 350 to 20 finishes at 380, which reads back as 20. It
// also drops whole turns, so a target of 720 from 0 does not move.
Vec3 valueAt(const Tween& t, Vec3 from, float k) {
  if (isRotation(t.property) && t.rotateMode == RotateMode::Shortest) {
    return {from.x + shortestDelta(from.x, t.to.x) * k, from.y + shortestDelta(from.y, t.to.y) * k,
            from.z + shortestDelta(from.z, t.to.z) * k};
  }
  return lerp(from, t.to, k);
}
}  // namespace

// Fast at first, then slowing: half the time gives 0.75 of the way.
float easeDefault(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1.0f - (1.0f - t) * (1.0f - t);
}

Tween Tween::move(SceneObject& o, Vec3 target, double s) { return {o.ref(), TweenProperty::Position, target, s}; }
Tween Tween::moveLocal(SceneObject& o, Vec3 target, double s) {
  return {o.ref(), TweenProperty::LocalPosition, target, s};
}
Tween Tween::rotate(SceneObject& o, Vec3 euler, double s, RotateMode m) {
  return {o.ref(), TweenProperty::Rotation, euler, s, m};
}
Tween Tween::rotateLocal(SceneObject& o, Vec3 euler, double s, RotateMode m) {
  return {o.ref(), TweenProperty::LocalRotation, euler, s, m};
}
Tween Tween::scale(SceneObject& o, Vec3 s3, double s) { return {o.ref(), TweenProperty::LocalScale, s3, s}; }
Tween Tween::fill(SceneObject& o, float amount, double s) { return {o.ref(), TweenProperty::Fill, {amount, 0, 0}, s}; }

TweenSequence& TweenSequence::append(Tween t) {
  // Copied out before the tween is moved into the step; advance() times the step by this copy.
  double d = t.duration;
  steps_.push_back({Step::TweenStep, std::move(t), d, {}});
  return *this;
}
TweenSequence& TweenSequence::appendInterval(double s) {
  steps_.push_back({Step::Interval, {}, s, {}});
  return *this;
}
TweenSequence& TweenSequence::appendCallback(std::function<void()> fn) {
  steps_.push_back({Step::Callback, {}, 0, std::move(fn)});
  return *this;
}
TweenSequence& TweenSequence::onComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

// The owned flag tells a sequence that never had an owner from one whose owner is gone, since both
// handles read as none.
bool TweenRunner::ownerGone(const Running& r) const { return r.owned && !r.owner; }

// Runs as many steps as `now` covers. With two 0.5 s tweens started at 10.0 and a call at 10.6,
// the first is finished, the second counts from 10.5, and its progress of 0.2 eases to 0.36. True
// means a step is still waiting.
bool TweenRunner::advance(Running& r, double now) {
  auto& steps = r.seq.steps_;
  while (r.index < steps.size()) {
    // Checked again before each step, because a callback may have killed this sequence or removed
    // its owner.
    if (r.dead || ownerGone(r)) return false;
    auto& st = steps[r.index];
    if (st.kind == TweenSequence::Step::Callback) {
      ++r.index;
      r.stepBegun = false;
      if (st.fn) {
        auto fn = st.fn;
        fn();
      }
      continue;
    }
    if (st.kind == TweenSequence::Step::TweenStep) {
      SceneObject* target = st.tween.target.get();
      if (!target) return false;  // the target is gone: the whole sequence ends silently
      if (!r.stepBegun) {
        // Read when the step is reached, not when the sequence is built, so it includes what
        // earlier steps wrote.
        r.from = readProperty(*target, st.tween.property);
        r.stepBegun = true;
      }
      double elapsed = now - r.stepStart;
      if (st.duration <= 0 || elapsed + kTimeEpsilon >= st.duration) {
        // Written at exactly 1, so a late frame cannot overshoot the target.
        writeProperty(*target, st.tween.property, valueAt(st.tween, r.from, 1.0f));
      } else {
        float k = easeDefault(static_cast<float>(elapsed / st.duration));
        writeProperty(*target, st.tween.property, valueAt(st.tween, r.from, k));
        return true;
      }
    } else {  // interval
      double elapsed = now - r.stepStart;
      if (st.duration > 0 && elapsed + kTimeEpsilon < st.duration) return true;
    }
    // The step is over: the next one starts when this one was due, so sequences keep time.
    r.stepStart += std::max(0.0, st.duration);
    r.stepBegun = false;
    ++r.index;
  }
  // Catches a kill made by the last callback step, so the completion callback is not run after it.
  if (r.dead || ownerGone(r)) return false;
  if (r.seq.onComplete_) {
    auto fn = r.seq.onComplete_;
    r.dead = true;
    fn();
  }
  r.dead = true;
  return false;
}

// An id comes back even if everything finished at once; killing it then does nothing. A handle
// that reads as none makes the sequence unowned.
TweenId TweenRunner::start(Handle<SceneBehaviour> owner, TweenSequence seq, double now) {
  Running r;
  r.id = ++nextId_;
  r.owned = static_cast<bool>(owner);
  r.owner = owner;
  r.seq = std::move(seq);
  r.stepStart = now;
  TweenId id = r.id;
  // Zero-length steps at the front take effect at once; the first tween takes its start value now.
  bool alive = advance(r, now);
  // Growing running_ during update() could move its elements and leave the reference held by
  // advance() dangling.
  if (alive) (updating_ ? added_ : running_).push_back(std::move(r));
  return id;
}

void TweenRunner::update(double now) {
  updating_ = true;
  for (size_t i = 0; i < running_.size(); ++i) {
    Running& r = running_[i];
    if (r.dead) continue;
    // Callbacks may start or kill tweens; running_ does not grow meanwhile (added_ does).
    if (!advance(running_[i], now)) running_[i].dead = true;
  }
  updating_ = false;
  std::erase_if(running_, [](const Running& r) { return r.dead; });
  // A sequence killed while waiting still joins here, and the next update skips and drops it.
  for (auto& r : added_) running_.push_back(std::move(r));
  added_.clear();
}

// Unknown or finished ids are ignored. Entries are erased only outside update(), whose loop is
// indexing the list.
void TweenRunner::kill(TweenId id) {
  for (auto& r : running_)
    if (r.id == id) r.dead = true;
  for (auto& r : added_)
    if (r.id == id) r.dead = true;
  if (!updating_) std::erase_if(running_, [](const Running& r) { return r.dead; });
}

// Also sweeps up owned sequences whose owner already reads as none; unowned ones are left running.
void TweenRunner::killOwnedBy(const SceneBehaviour* owner) {
  auto match = [&](Running& r) {
    if (r.owned && (r.owner.get() == owner || !r.owner)) r.dead = true;
  };
  for (auto& r : running_) match(r);
  for (auto& r : added_) match(r);
  if (!updating_) std::erase_if(running_, [](const Running& r) { return r.dead; });
}

}  // namespace kh
