#include "platform/core/random.h"

#include <chrono>

namespace kh {
Random& Random::global() {
  static Random r;
  return r;
}

uint64_t Random::freshSeed() {
  std::random_device device;  // may be a fixed sequence on some platforms: the clock differs anyway
  const uint64_t high = uint64_t(device()) << 32 | device();
  return high ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace kh
