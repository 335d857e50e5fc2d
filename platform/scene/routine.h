// TimedRoutine: a resumable routine (a C++20 coroutine) whose steps wait seconds of
// scene time:   Routine OpenDoor() { co_await wait(0.1); closeDoor->setActive(false); ... }
// Routines are started on a behaviour (SceneBehaviour::startRoutine), run at once up to
// their first wait, resume from the frame loop, and end with their owner.
#pragma once
#include "platform/core/coroutine_compat.h"
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/core/handle.h"

namespace kh {

class SceneBehaviour;
using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type {
    double waitSeconds = 0;  // set by the awaiter at each suspension
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle_t = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle_t h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  ~Routine() { destroy(); }
  Handle_t release() {
    auto h = h_;
    h_ = {};
    return h;
  }

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle_t h_;
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle_t h) const noexcept { h.promise().waitSeconds = seconds; }
  void await_resume() const noexcept {}
};
inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }

// Owns the running routines of a scene and resumes them on scene time.
class RoutineRunner {
 public:
  ~RoutineRunner();
  RoutineId start(Handle<SceneBehaviour> owner, Routine routine, double now);
  // Resumes every routine whose wait has passed; ends those whose owner is no longer live.
  void update(double now);
  void stop(RoutineId id);
  void stopOwnedBy(const SceneBehaviour* owner);
  size_t size() const { return running_.size(); }
  double nextWake() const;

 private:
  struct Running {
    RoutineId id;
    Handle<SceneBehaviour> owner;
    const SceneBehaviour* ownerPtr;
    Routine::Handle_t h;
    double resumeAt = 0;
    double suspendedAt = 0;  // scene time of its last suspension: a wait never ends in that same frame
    bool inside = false;     // its body is executing right now
    bool cancelled = false;  // stopped; destroyed as soon as it is not executing
  };
  void resume(Running& r, double now);
  void cancel(Running& r);
  void compact();
  std::vector<std::unique_ptr<Running>> running_;
  RoutineId nextId_ = 0;
  int depth_ = 0;  // nesting of start/update calls; the list is compacted only at depth 0
};

}  // namespace kh
