// The rising columns of the counting rooms (levels 64, 70 and 71): six columns under one
// parent; each tap lifts its column's item 5 units at once and counts it, and the door
// opens on the tap after which the six counts are exactly 2, 4, 6, 6, 4, 2.
//
// Rules a caller must know: counts only grow (an overshooting column is never reset), a
// column outside 0 to 5 is ignored, and a missing column object still counts its tap.
#pragma once
#include <array>

#include "platform/scene/scene_object.h"

namespace kh::counting {

using ColumnCounts = std::array<int, 6>;
inline constexpr ColumnCounts kColumnPattern{2, 4, 6, 6, 4, 2};
inline constexpr float kColumnStep = 5;

// One tap on column num; true when the counts now form the pattern.
inline bool plusItem(SceneObject* itemList, ColumnCounts& counter, int num) {
  if (num < 0 || num >= static_cast<int>(counter.size())) return false;
  if (SceneObject* column = itemList ? itemList->child(static_cast<size_t>(num)) : nullptr) {
    Vec3 p = column->localPosition();
    column->setLocalPosition({p.x, p.y + kColumnStep, p.z});
  }
  ++counter[static_cast<size_t>(num)];
  return counter == kColumnPattern;
}

}  // namespace kh::counting
