#include "app/field_reader.h"

#include "platform/content/behaviour_registry.h"

namespace kh {

bool readObjectField(SceneBehaviour& b, const std::string& field, std::vector<SceneObject*>& out, std::string& why) {
  (void)b;
  (void)field;
  (void)out;
  why = "@field targets are not supported yet";
  return false;
}

}  // namespace kh
