// Angles of the turning rooms (levels 6, 51 and 75). A piece's z angle is read as the scene
// reports it (0 to 360) and rounded to whole degrees, so float error never counts: a piece
// that reads 359.9999 or 0.0001 after its turns stands upright, and 360 reads as 0. A turn
// writes the new angle back as a whole number in 0..360, so any number of turns never drifts.
#pragma once
#include <cmath>

#include "platform/scene/scene_object.h"

namespace kh::turns {

// An angle in whole degrees, 0 to 359.
inline int wholeDegrees(float deg) { return static_cast<int>(std::lround(normalizeDegrees(deg)) % 360); }

inline int zDegrees(const SceneObject& o) { return wholeDegrees(o.eulerAngles().z); }

inline bool upright(const SceneObject& o) { return zDegrees(o) == 0; }

// Turns o about z by delta degrees (positive: anticlockwise).
inline void turnBy(SceneObject& o, int delta) {
  Vec3 e = o.eulerAngles();
  int z = ((zDegrees(o) + delta) % 360 + 360) % 360;
  o.setEulerAngles({e.x, e.y, static_cast<float>(z)});
}

// A straight pipe lies open along `angle` at that angle and half a turn on (0: across, 90: up).
inline bool lies(const SceneObject& o, int angle) { return zDegrees(o) % 180 == angle % 180; }

}  // namespace kh::turns
