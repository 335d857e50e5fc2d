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

// Where the arrow's tip is drawn for one offset of a shot, from the target's centre in its
// units. The gold is drawn 10.5 units each way: an offset within the hit rule is drawn at most
// 7 from the centre, one past it at least 13, so a shot plainly shows in the gold exactly when
// it hits.
constexpr float kDrawnGoldHalfWidth = 10.5f;
inline float landingOffset(int v) {
  const float size = float(std::abs(v)), sign = v < 0 ? -1.0f : 1.0f;
  if (size <= kGoldHalfWidth) return sign * size * 0.7f;
  // 11..30 onto 13..30: still on the target, and clear of the gold.
  const float t = (size - (kGoldHalfWidth + 1)) / float(-kShotSpreadMin - (kGoldHalfWidth + 1));
  return sign * (13.0f + t * 17.0f);
}

}  // namespace tap_animate
