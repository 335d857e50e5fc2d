// Copying an object's subtree in code, as content copies a template: names, flags,
// transforms, widgets (with their listeners), colliders and rigid bodies. References
// between widgets inside the subtree (a toggle's graphic, a slider's fill, a scroll
// view's content) point into the copy. Behaviours are not copied: a copy made in code
// is a picture with physics, such as a flying fire ball.
#pragma once
#include "platform/scene/scene_object.h"

namespace kh {

// The copy, appended as the last child of parent and shown if the parent is.
SceneObject& cloneObject(const SceneObject& original, SceneObject& parent);

}  // namespace kh
