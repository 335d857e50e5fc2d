/*
 * Looks a field up in the registry under the behaviour's class name and lets its description list
 * the objects it refers to.
 */
#include "app/field_reader.h"

#include "platform/content/behaviour_registry.h"

namespace kh {

bool readObjectField(SceneBehaviour& b, const std::string& field, std::vector<SceneObject*>& out, std::string& why) {
  const BehaviourClass* cls = BehaviourRegistry::global().find(b.className());
  const FieldInfo* f = cls ? cls->field(field) : nullptr;
  if (!f) {
    why = "the level script " + b.className() + " has no field '" + field + "'";
    return false;
  }
  if (f->kind > ValueKind::Slider) {  // objects and widget references come first in ValueKind
    why = "field '" + field + "' of " + b.className() + " holds " + valueKindName(f->kind) + ", not an object";
    return false;
  }
  // Reached only once the field is accepted, so a false return leaves `out` as it was.
  out.clear();
  f->objects(b, out);
  return true;
}

}  // namespace kh
