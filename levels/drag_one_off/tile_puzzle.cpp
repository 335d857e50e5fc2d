/*
 * Shuffles a group's children and checks their order; placesOf has to run before layOut, which
 * hands the saved positions out again by the new child order.
 */
#include "levels/drag_one_off/tile_puzzle.h"

#include <algorithm>
#include <string>

namespace tile_puzzle {

std::vector<int32_t> drawOrder(kh::Random& random, int count) {
  std::vector<int32_t> order;
  while (static_cast<int>(order.size()) < count) {
    int32_t v = random.range(1, count + 1);
    if (std::find(order.begin(), order.end(), v) == order.end()) order.push_back(v);
  }
  return order;
}

std::vector<kh::Vec3> placesOf(const kh::SceneObject& group) {
  std::vector<kh::Vec3> places;
  for (auto& c : group.children()) places.push_back(c->position());
  return places;
}

void layOut(kh::SceneObject& group, const std::vector<int32_t>& order, const std::vector<kh::Vec3>& places) {
  const size_t n = std::min(order.size(), group.childCount());
  // Each move shifts other children, so child(i) is whichever tile stands there by now: tiles 1,
  // 2, 3 with order 2, 1, 3 end as 2, 3, 1.
  for (size_t i = 0; i < n; ++i) group.child(i)->setSiblingIndex(order[i]);
  for (size_t i = 0; i < group.childCount() && i < places.size(); ++i) group.child(i)->setPosition(places[i]);
}

bool inOrder(const kh::SceneObject& group) {
  // An empty group counts as in order.
  for (size_t i = 0; i < group.childCount(); ++i)
    if (group.child(i)->name() != std::to_string(i + 1)) return false;
  return true;
}

}  // namespace tile_puzzle
