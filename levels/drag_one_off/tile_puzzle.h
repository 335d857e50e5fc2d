// Level 2's picture puzzle: how the tiles are drawn into a random order and laid on their
// places, and when they stand in order. The tiles are the children of one group, named
// "1" to the child count; the child order is the order of the places (the child at
// position i stands on place i).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/scene/scene_object.h"

namespace tile_puzzle {

// Draws `count` distinct numbers from 1 to `count`: a number already drawn is drawn again.
std::vector<int32_t> drawOrder(kh::Random& random, int count);

// The world positions of the group's children, in child order: the places.
std::vector<kh::Vec3> placesOf(const kh::SceneObject& group);

// Reorders the children by the drawn order (the child now at position i moves to position
// order[i]; a position at or past the last puts it last), then puts the child at position i
// on places[i].
void layOut(kh::SceneObject& group, const std::vector<int32_t>& order, const std::vector<kh::Vec3>& places);

// True when the child at every position i is named i + 1.
bool inOrder(const kh::SceneObject& group);

}  // namespace tile_puzzle
