#include "platform/input/screen_orientation.h"

namespace kh {

Vec3 screenAxes(Vec3 d, int degrees) {
  const int quarter = (((degrees + 45) % 360 + 360) % 360) / 90;
  switch (quarter) {
    case 1: return {-d.y, d.x, d.z};   // turned left: the phone's top points left
    case 2: return {-d.x, -d.y, d.z};  // upside down
    case 3: return {d.y, -d.x, d.z};   // turned right
    default: return d;
  }
}

}  // namespace kh
