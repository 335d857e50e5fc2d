/*
 * Keeps behaviour classes by name and calls their handlers by name. begin() creates the class
 * entry, then addField() and addHandler() fill it while the registration body runs. A call goes
 * from the registry, which finds the class through the behaviour's className(), to
 * BehaviourClass::call, which makes every check before invoking. Repeated names reach problem(),
 * which logs and stores them, and the first registration stands.
 */
#include "platform/content/behaviour_registry.h"

#include "platform/core/debug_log.h"

namespace kh {

const char* valueKindName(ValueKind k) {
  switch (k) {
    case ValueKind::Object: return "object";
    case ValueKind::Image: return "image";
    case ValueKind::Text: return "text";
    case ValueKind::Input: return "input";
    case ValueKind::Button: return "button";
    case ValueKind::Toggle: return "toggle";
    case ValueKind::Slider: return "slider";
    case ValueKind::Sprite: return "sprite";
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "float";
    case ValueKind::Bool: return "bool";
    case ValueKind::String: return "string";
    case ValueKind::Vec2: return "vec2";
    case ValueKind::Vec3: return "vec3";
    case ValueKind::Color: return "color";
  }
  // Reached only by a value outside the enum, since each enumerator returns above; a new kind
  // needs its own case or it prints as "?".
  return "?";
}

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
    case ArgKind::Image: return "image";
    case ArgKind::Text: return "text";
    case ArgKind::Input: return "input";
    case ArgKind::Button: return "button";
    case ArgKind::Toggle: return "toggle";
    case ArgKind::Slider: return "slider";
  }
  return "?";
}

std::unique_ptr<SceneBehaviour> BehaviourClass::create() const {
  std::unique_ptr<SceneBehaviour> b = make_();
  // The registry's call() finds the class through this name, so it must equal the key in classes_.
  BehaviourFactoryAccess::setClassName(*b, name_);
  return b;
}

const FieldInfo* BehaviourClass::field(std::string_view name) const {
  for (const FieldInfo& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const HandlerInfo* BehaviourClass::handler(std::string_view name) const {
  for (const HandlerInfo& h : handlers_)
    if (h.name == name) return &h;
  return nullptr;
}

// The first field of a name wins. registry_ must already be set, which begin() does before any
// builder can reach this.
void BehaviourClass::addField(FieldInfo f) {
  if (field(f.name)) {
    registry_->problem("behaviour registry: field \"" + f.name + "\" of " + name_ + " registered twice; the repeat is ignored");
    return;
  }
  fields_.push_back(std::move(f));
}

void BehaviourClass::addHandler(HandlerInfo h) {
  if (handler(h.name)) {
    registry_->problem("behaviour registry: handler \"" + h.name + "\" of " + name_ + " registered twice; the repeat is ignored");
    return;
  }
  handlers_.push_back(std::move(h));
}

// An int 3 fits a float handler and ArgTraits<float>::get turns it into 3.0f; a float never fits
// an int handler.
bool BehaviourClass::argFits(ArgKind kind, const HandlerArg& arg) {
  using H = HandlerArg::Holds;
  switch (kind) {
    case ArgKind::None: return arg.holds == H::None;
    case ArgKind::Int: return arg.holds == H::Int;
    case ArgKind::Float: return arg.holds == H::Float || arg.holds == H::Int;
    case ArgKind::Bool: return arg.holds == H::Bool;
    case ArgKind::String: return arg.holds == H::String;
    // Every object and widget kind accepts any object here. The widget itself is looked up later,
    // in WidgetArgTraits::get, so a handler for one must be ready for null.
    default: return arg.holds == H::Object;
  }
}

// The checks run in a fixed order and the first that fails gives the reason. On success *error is
// left untouched, so callers should go by the return value.
bool BehaviourClass::call(SceneBehaviour& b, std::string_view handlerName, const HandlerArg& arg,
                          std::string* error) const {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // Must come before invoke, which casts `b` to the registered type with static_cast and no check
  // of its own. Instances of derived classes pass too, as the test is a dynamic_cast.
  if (!isInstance(b)) return fail("the behaviour is not a " + name_);
  const HandlerInfo* h = handler(handlerName);
  if (!h) return fail(name_ + " has no handler \"" + std::string(handlerName) + "\"");
  if (!argFits(h->arg, arg))
    return fail(name_ + "." + h->name + " takes " +
                (h->arg == ArgKind::None ? std::string("no argument") : std::string("an argument of kind ") + argKindName(h->arg)));
  if (!b.isLive()) return fail(name_ + " is not live");
  h->invoke(b, arg);
  return true;
}

BehaviourRegistry& BehaviourRegistry::global() {
  // Built on first use, so registrations run by static initialisers in other source files find it
  // ready whatever their order.
  static BehaviourRegistry registry;
  return registry;
}

// Returns the new entry for the caller to fill, or null for a taken name, in which case add()
// skips the registration body.
BehaviourClass* BehaviourRegistry::begin(std::string_view name, std::function<std::unique_ptr<SceneBehaviour>()> make,
                                         bool (*isInstance)(const SceneBehaviour&)) {
  if (classes_.find(name) != classes_.end()) {
    problem("behaviour registry: class \"" + std::string(name) + "\" registered twice; the repeat is ignored");
    return nullptr;
  }
  auto cls = std::make_unique<BehaviourClass>();
  cls->registry_ = this;
  cls->name_ = std::string(name);
  cls->make_ = std::move(make);
  cls->isInstance_ = isInstance;
  // Taken before the unique_ptr moves into the map; the object itself stays where it is, so the
  // pointer remains good.
  BehaviourClass* raw = cls.get();
  classes_.emplace(cls->name_, std::move(cls));
  return raw;
}

const BehaviourClass* BehaviourRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<const BehaviourClass*> BehaviourRegistry::classes() const {
  std::vector<const BehaviourClass*> out;
  out.reserve(classes_.size());
  // The map is ordered by key, which gives the promised order by name.
  for (auto& [name, cls] : classes_) out.push_back(cls.get());
  return out;
}

bool BehaviourRegistry::call(SceneBehaviour& b, std::string_view handlerName, const HandlerArg& arg,
                             std::string* error) const {
  const BehaviourClass* cls = find(b.className());
  if (!cls) {
    if (error) *error = "behaviour class \"" + b.className() + "\" is not registered";
    return false;
  }
  return cls->call(b, handlerName, arg, error);
}

void BehaviourRegistry::problem(std::string line) {
  // Logged first, because the next step moves the text away.
  errorLog(line);
  problems_.push_back(std::move(line));
}

}  // namespace kh
