#include "platform/scene/routine.h"

#include <limits>

#include "platform/scene/behaviour.h"

namespace kh {

namespace {
// Scene time accumulates 1/60 steps; a wait that is due within this margin counts as done.
constexpr double kTimeEpsilon = 1e-6;
}

RoutineRunner::~RoutineRunner() {
  for (auto& r : running_)
    if (r->h) r->h.destroy();
}

// A routine may stop itself (or its owner) while its body runs; its frame is then
// destroyed only after it suspends, never from inside.
void RoutineRunner::resume(Running& r, double now) {
  r.h.promise().waitSeconds = 0;
  r.inside = true;
  r.h.resume();
  r.inside = false;
  if (r.cancelled || r.h.done()) {
    r.h.destroy();
    r.h = {};
    return;
  }
  r.suspendedAt = now;
  r.resumeAt = now + r.h.promise().waitSeconds;
}

void RoutineRunner::cancel(Running& r) {
  if (!r.h || r.cancelled) return;
  r.cancelled = true;
  if (!r.inside) {
    r.h.destroy();
    r.h = {};
  }
}

void RoutineRunner::compact() {
  if (depth_ == 0) std::erase_if(running_, [](const std::unique_ptr<Running>& r) { return !r->h; });
}

RoutineId RoutineRunner::start(Handle<SceneBehaviour> owner, Routine routine, double now) {
  auto h = routine.release();
  if (!h) return 0;
  running_.push_back(std::make_unique<Running>(Running{++nextId_, owner, owner.get(), h, now}));
  Running& r = *running_.back();  // stable: records are heap-allocated
  ++depth_;
  resume(r, now);  // runs at once up to its first wait
  --depth_;
  RoutineId id = r.id;
  compact();
  return id;
}

void RoutineRunner::update(double now) {
  ++depth_;
  // Routines started during this update wait for the next one.
  size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    Running& r = *running_[i];
    if (!r.h) continue;
    SceneBehaviour* owner = r.owner.get();
    if (!owner || !owner->isLive()) {
      cancel(r);
      continue;
    }
    // wait(0) from an onFrame hook resumes in the next frame, not in this frame's routine pass.
    if (now <= r.suspendedAt || now + kTimeEpsilon < r.resumeAt) continue;
    resume(r, now);
  }
  --depth_;
  compact();
}

void RoutineRunner::stop(RoutineId id) {
  for (auto& r : running_)
    if (r->id == id) cancel(*r);
  compact();
}

void RoutineRunner::stopOwnedBy(const SceneBehaviour* owner) {
  for (auto& r : running_)
    if (r->ownerPtr == owner) cancel(*r);
  compact();
}

double RoutineRunner::nextWake() const {
  double t = std::numeric_limits<double>::infinity();
  for (auto& r : running_)
    if (r->h && !r->cancelled && r->resumeAt < t) t = r->resumeAt;
  return t;
}

}  // namespace kh
