// The archery room's shot: where the arrow lands, drawn at random around the target's centre
// (in the target's own units), and whether that is in the gold.
#pragma once
#include <cstdlib>

#include "platform/core/random.h"

namespace tap_animate {

struct ArrowShot {
  int a = 0;  // across
  int b = 0;  // up
};

constexpr int kShotSpreadMin = -30;  // each offset is drawn from [-30, 30)
constexpr int kShotSpreadEnd = 30;
constexpr int kGoldHalfWidth = 10;  // the gold square reaches 10 each way from the centre

inline ArrowShot drawShot(kh::Random& random) {
  ArrowShot s;
  s.a = random.range(kShotSpreadMin, kShotSpreadEnd);
  s.b = random.range(kShotSpreadMin, kShotSpreadEnd);
  return s;
}

inline bool hitsGold(ArrowShot s) { return std::abs(s.a) <= kGoldHalfWidth && std::abs(s.b) <= kGoldHalfWidth; }

}  // namespace tap_animate
