// Seedable random integer source, uniform over a half-open range [min, max).
#pragma once
#include <cstdint>
#include <random>

namespace kh {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }
  // min when the range is empty, as a forgiving default for authored data. The engine's
  // numbers are mapped onto the range here rather than by a standard distribution, whose
  // mapping differs between standard libraries: a seed draws the same on every platform.
  int range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // a whole number of spans: no value favoured
    uint64_t x = engine_();
    while (x >= limit) x = engine_();
    return int(int64_t(min) + int64_t(x % span));
  }
  static Random& global();
  // A seed for a run that should not repeat the last one (a room drawn anew each launch).
  static uint64_t freshSeed();

 private:
  std::mt19937_64 engine_;
};

}  // namespace kh
