// Where a carried object was let go: the place whose rectangle, grown by a thumb's reach,
// holds the drop point. Rooms that fill a place at the release use it, so an object lands
// where the finger left it, not in a place it brushed on the way.
#pragma once
#include <cmath>
#include <functional>
#include <initializer_list>

#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace kh {

// How far outside a place's outline a drop still counts (pixels): a thumb is not exact.
inline constexpr float kDropReach = 24;

// The child of `groups` that `takes` accepts and whose rectangle (grown by `reach`) holds
// the world point `at`; the nearest centre when several do; none when none does.
inline SceneObject* placeUnder(std::initializer_list<const SceneObject*> groups, Vec2 at,
                               const std::function<bool(const SceneObject&)>& takes, float reach = kDropReach) {
  SceneObject* best = nullptr;
  float bestDistance = 0;
  for (const SceneObject* group : groups) {
    if (!group) continue;
    for (size_t i = 0; i < group->childCount(); ++i) {
      SceneObject* place = group->child(i);
      if (!place->activeInHierarchy() || !takes(*place)) continue;
      const Vec2 local = place->worldMatrix().inverse().apply(at);
      const Vec2 half = place->size() * 0.5f;
      if (std::fabs(local.x) > half.x + reach || std::fabs(local.y) > half.y + reach) continue;
      const float distance = local.length();
      if (!best || distance < bestDistance) best = place, bestDistance = distance;
    }
  }
  return best;
}

inline Vec2 dropPoint(const SceneObject& carried) {
  const Vec3 p = carried.position();
  return {p.x, p.y};
}

}  // namespace kh
