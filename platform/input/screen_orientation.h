// Tilt in the screen's axes. A phone's motion sensor reads in the phone's own axes (x to
// the right, y to the top of the phone held upright); when the screen turns with the
// phone, the game's left, right, up and down turn with it.
#pragma once
#include "platform/core/math.h"

namespace kh {

// `device` in the phone's axes; `screenDegrees` is how far the screen is turned from the
// phone's upright, counter-clockwise (0, 90, 180, 270; others snap to the nearest).
Vec3 screenAxes(Vec3 device, int screenDegrees);

}  // namespace kh
