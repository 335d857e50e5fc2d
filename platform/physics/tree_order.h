// Drawing order of scene objects: a pre-order walk of the tree (a parent before its
// children, children in their order), so the later object is drawn on top.
#pragma once
#include "platform/scene/scene_object.h"

namespace kh {

// True when a comes after b in the walk (a is drawn over b). Both must hang in one tree;
// an object is never after itself. Costs the depth of the two objects, no allocation.
bool drawnAfter(const SceneObject& a, const SceneObject& b);

}  // namespace kh
