// The gaps between presented frames over the first seconds of a run, for the start-up
// benchmark (--measure-stalls): the game draws every pass meanwhile, as in an animation,
// so work that blocks the main thread (opening a device, a slow first use of something)
// shows as a gap longer than the rest.
#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace kh {

class FrameGaps {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FrameGaps(double seconds) : seconds_(seconds) {}

  // A frame was presented now; false once the measured time is over.
  bool record(Clock::time_point now);
  bool done() const { return done_; }
  // "frames N, median gap X ms, longest gap Y ms, longest stall Z ms (ending T ms after the
  // first frame)": the stall is how much the longest gap exceeds the median one.
  std::string summary() const;

 private:
  double seconds_;
  std::vector<double> gapsMs_;
  Clock::time_point first_{}, last_{};
  bool started_ = false, done_ = false;
};

}  // namespace kh
