// The power meter of the strength tester: while the hammer is held the needle swings
// between empty and full at one unit a second, turning at the ends; a throw is strong
// enough from 0.9 on.
#pragma once
#include <algorithm>

namespace power_meter {

// The needle turns down at 0.99 or more and up at 0.01 or less.
constexpr float kTurnDown = 0.99f;
constexpr float kTurnUp = 0.01f;
// A throw at this value or more rings the bell.
constexpr float kRings = 0.9f;
// Summed frame steps of 1/60 land a few float roundings off the value they add up to
// (54 steps make 0.89999...); far less than one step, so no player can aim into it.
constexpr float kStepSlack = 1e-4f;

struct Needle {
  float value = 0;
  bool rising = true;
};

// One frame of holding: turn at the ends, then move by dt (seconds) and stay in 0..1.
inline Needle swing(Needle n, double dt) {
  if (n.value >= kTurnDown && n.value <= 1) n.rising = false;
  else if (n.value >= 0 && n.value <= kTurnUp) n.rising = true;
  const float step = static_cast<float>(dt);
  n.value = std::clamp(n.rising ? n.value + step : n.value - step, 0.0f, 1.0f);
  return n;
}

inline bool rings(float thrown) { return thrown + kStepSlack >= kRings; }

}  // namespace power_meter
