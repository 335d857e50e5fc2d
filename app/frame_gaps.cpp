/*
 * Collects the time between successive frames until the set span has passed, then condenses it
 * into one line of text.
 */
#include "app/frame_gaps.h"

#include <algorithm>
#include <cstdio>

namespace kh {

bool FrameGaps::record(Clock::time_point now) {
  if (done_) return false;
  if (!started_) {
    started_ = true;
    first_ = last_ = now;
    return true;
  }
  gapsMs_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
  last_ = now;
  // The frame that reaches the limit still has its gap stored, and later calls change nothing.
  done_ = std::chrono::duration<double>(now - first_).count() >= seconds_;
  return !done_;
}

std::string FrameGaps::summary() const {
  if (gapsMs_.empty()) return "frames 0";
  std::vector<double> sorted = gapsMs_;
  std::sort(sorted.begin(), sorted.end());
  // With gaps 16, 16, 50, 17 the median is 17 (the upper middle), the stall 33, and the longest
  // gap ends at 82 ms.
  const double median = sorted[sorted.size() / 2], longest = sorted.back();
  // When it came: the time from the first frame to the end of the longest gap.
  double at = 0;
  for (size_t i = 0; i < gapsMs_.size(); ++i) {
    at += gapsMs_[i];
    // Exact comparison works because longest is a copy of one element; ties stop at the earliest.
    if (gapsMs_[i] == longest) break;
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "frames %zu, median gap %.3f ms, longest gap %.3f ms, longest stall %.3f ms (ending %.0f ms after "
                "the first frame)",
                gapsMs_.size() + 1, median, longest, longest - median, at);
  return line;
}

}  // namespace kh
