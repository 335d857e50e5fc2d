/*
 * Holds one shared generator, built on first call with seed 1.
 */
#include "platform/core/random.h"

namespace kh {
Random& Random::global() {
  static Random r;
  return r;
}
}  // namespace kh
