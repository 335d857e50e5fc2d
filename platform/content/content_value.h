// Values that content hands to behaviours: a checked field value (ContentValue), the
// objects of the instance being built (InstanceObjects), and the argument of a handler
// call (HandlerArg). Field values are checked and resolved when a template loads, so
// setting them on an instance is plain copying.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/sprite.h"
#include "platform/core/math.h"

namespace kh {

class SceneObject;

// A field value as the template holds it once checked; which members count depends on
// the field's kind.
struct ContentValue {
  int32_t i = 0;               // int; bool as 0/1
  float f[4] = {0, 0, 0, 0};   // float (f[0]), Vec2, Vec3, Color
  int32_t node = -1;           // object and widget kinds: index of the object in the instance; -1 for none
  SpriteRef sprite = nullptr;  // sprite kind
  std::string s;               // string kind
  std::vector<ContentValue> items;  // list fields
};

// The objects of one instance, indexed like the template's nodes.
struct InstanceObjects {
  SceneObject* const* objects = nullptr;
  size_t count = 0;
  SceneObject* at(int32_t node) const {
    return node >= 0 && static_cast<size_t>(node) < count ? objects[node] : nullptr;
  }
};

// What a handler is called with. Widget kinds are passed as their object: the call hands
// the handler that object's widget (none when the object lacks it).
struct HandlerArg {
  enum class Holds : uint8_t { None, Int, Float, Bool, String, Object };
  Holds holds = Holds::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  SceneObject* obj = nullptr;

  static HandlerArg none() { return {}; }
  static HandlerArg integer(int v) { HandlerArg a; a.holds = Holds::Int; a.i = v; return a; }
  static HandlerArg number(float v) { HandlerArg a; a.holds = Holds::Float; a.f = v; return a; }
  static HandlerArg boolean(bool v) { HandlerArg a; a.holds = Holds::Bool; a.b = v; return a; }
  static HandlerArg text(std::string v) { HandlerArg a; a.holds = Holds::String; a.s = std::move(v); return a; }
  static HandlerArg object(SceneObject* v) { HandlerArg a; a.holds = Holds::Object; a.obj = v; return a; }
};

}  // namespace kh
