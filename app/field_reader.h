// Reads a behaviour's object-reference field by name (a single reference or a list),
// for the walkthrough runner's @field targets.
#pragma once
#include <string>
#include <vector>

namespace kh {
class SceneBehaviour;
class SceneObject;

// False with a reason when the class has no such field or it does not refer to objects.
bool readObjectField(SceneBehaviour& b, const std::string& field, std::vector<SceneObject*>& out, std::string& why);
}  // namespace kh
