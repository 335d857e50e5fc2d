// Seedable random integer source, uniform over a half-open range [min, max).
#pragma once
#include <cstdint>
#include <random>

namespace kh {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }
  // min when the range is empty, as a forgiving default for authored data.
  int range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
  }
  static Random& global();

 private:
  std::mt19937_64 engine_;
};

}  // namespace kh
