// The template compiler: the state its two passes share (the nodes made so far, the
// work deferred to the second pass) and the readers of plain values both passes use.
// Pass 1 (the tree) is in template_compiler_tree.cpp, pass 2 (the references) in
// template_compiler_references.cpp, the messages in template_compiler_errors.*.
#pragma once
#include <simdjson.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/resource_path.h"
#include "platform/content/template.h"
#include "platform/content/template_compiler_errors.h"

namespace kh {

class ContentLibrary;

}  // namespace kh

namespace kh::template_compile {

namespace dom = simdjson::dom;
using dom::element;
using dom::element_type;

constexpr size_t kMaxObjects = 65535;  // per template, included objects counted

// Copies of the handles, so a loop never runs over a temporary result.
inline dom::object objectOf(element e) {
  dom::object o;
  if (e.get_object().get(o) != simdjson::SUCCESS) return {};
  return o;
}
inline dom::array arrayOf(element e) {
  dom::array a;
  if (e.get_array().get(a) != simdjson::SUCCESS) return {};
  return a;
}

inline bool isNumber(element e) {
  auto t = e.type();
  return t == element_type::INT64 || t == element_type::UINT64 || t == element_type::DOUBLE;
}

template <class E>
struct EnumName {
  std::string_view text;
  E value;
};

}  // namespace kh::template_compile

namespace kh {

// Only the compiler's own files include this header; they share its helpers.
using namespace template_compile;

class TemplateCompiler {
 public:
  TemplateCompiler(ContentLibrary& lib, std::string_view resourcePath, std::string file,
                   std::vector<std::string>& stack)
      : lib_(lib), resourcePath_(resourcePath), file_(std::move(file)), stack_(stack) {}

  std::unique_ptr<Template> run(element doc, size_t textSize);

 private:
  enum class Ref { ToggleGraphic, SliderFill, SliderHandle, ScrollContent };
  struct Deferred {
    enum class Kind { Ref, Bindings, Animator, Fields } kind = Kind::Ref;
    int32_t node = 0;
    element json;
    Ref ref = Ref::ToggleGraphic;
    BindingEvent event = BindingEvent::Click;
    std::string_view key;  // for messages: "toggle.graphic", "button.onClick"
    uint16_t behaviour = 0;
  };
  void defer(Deferred::Kind kind, int32_t node, element json, std::string_view key = {}, Ref ref = Ref::ToggleGraphic,
             BindingEvent event = BindingEvent::Click, uint16_t behaviour = 0) {
    Deferred d;
    d.kind = kind;
    d.node = node;
    d.json = json;
    d.key = key;
    d.ref = ref;
    d.event = event;
    d.behaviour = behaviour;
    deferred_.push_back(d);
  }

  // ---- messages (template_compiler_errors.cpp) ----

  std::string nodePath(int32_t node) const;
  [[noreturn]] void fail(int32_t node, std::string_view what) const;

  // ---- readers of plain values ----
  // `what` and `sfx` together name the value in messages ("button.onClick[0]" ".call");
  // the two are joined only when a message is made.

  double number(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    if (!isNumber(e)) fail(node, cat(what, sfx, ": expected a number, got ", typeName(e)));
    double v = e.get_double().value_unsafe();
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) fail(node, cat(what, sfx, ": number out of range"));
    return v;
  }
  float real(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    return static_cast<float>(number(node, e, what, sfx));
  }
  int integer(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    if (e.type() != element_type::INT64) {
      if (isNumber(e) && e.type() != element_type::DOUBLE) fail(node, cat(what, sfx, ": number out of range"));
      fail(node, cat(what, sfx, ": expected a whole number, got ", isNumber(e) ? "a fraction" : typeName(e)));
    }
    int64_t v = e.get_int64().value_unsafe();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      fail(node, cat(what, sfx, ": number out of range"));
    return static_cast<int>(v);
  }
  bool boolean(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    if (e.type() != element_type::BOOL) fail(node, cat(what, sfx, ": expected true or false, got ", typeName(e)));
    return e.get_bool().value_unsafe();
  }
  std::string_view string(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    if (e.type() != element_type::STRING) fail(node, cat(what, sfx, ": expected a string, got ", typeName(e)));
    return e.get_string().value_unsafe();
  }
  dom::array list(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    if (e.type() != element_type::ARRAY) fail(node, cat(what, sfx, ": expected a list, got ", typeName(e)));
    return arrayOf(e);
  }
  // A list of `min` to `max` numbers, into out; returns how many.
  size_t numbers(int32_t node, element e, std::string_view what, size_t min, size_t max, const char* shape, float* out,
                 std::string_view sfx = {}) const {
    if (e.type() != element_type::ARRAY) fail(node, cat(what, sfx, ": expected ", shape, ", got ", typeName(e)));
    size_t n = 0;
    for (element item : arrayOf(e)) {
      if (n == max || !isNumber(item)) fail(node, cat(what, sfx, ": expected ", shape));
      out[n++] = real(node, item, what, sfx);
    }
    if (n < min) fail(node, cat(what, sfx, ": expected ", shape));
    return n;
  }
  Vec2 vec2(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    float v[2];
    numbers(node, e, what, 2, 2, "[x, y]", v, sfx);
    return {v[0], v[1]};
  }
  Vec3 vec3(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    float v[3] = {0, 0, 0};
    numbers(node, e, what, 2, 3, "[x, y] or [x, y, z]", v, sfx);
    return {v[0], v[1], v[2]};
  }
  Color color(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    float v[4] = {1, 1, 1, 1};
    numbers(node, e, what, 3, 4, "[r, g, b] or [r, g, b, a]", v, sfx);
    return {v[0], v[1], v[2], v[3]};
  }
  float unit(int32_t node, element e, std::string_view what) const {
    float v = real(node, e, what);
    if (v < 0 || v > 1) fail(node, cat(what, ": must be from 0 to 1"));
    return v;
  }
  template <class E>
  E enumValue(int32_t node, element e, std::string_view what, std::initializer_list<EnumName<E>> names,
              std::string_view sfx = {}) const {
    std::string_view s = string(node, e, what, sfx);
    for (const EnumName<E>& n : names)
      if (n.text == s) return n.value;
    std::string choices;
    for (const EnumName<E>& n : names) {
      choices += choices.empty() ? "" : ", ";
      choices += n.text;
    }
    fail(node, cat(what, sfx, ": unknown value ", quote(s), " (expected ", choices, ")"));
  }
  std::string_view resource(int32_t node, element e, std::string_view what) const {
    std::string_view p = string(node, e, what);
    if (!isValidResourcePath(p)) fail(node, cat(what, ": ", quote(p), " is not a resource path"));
    return p;
  }

  // Calls f(keyIndex, value) for each key of an object, rejecting unknown and repeated keys.
  template <class F>
  void eachKey(int32_t node, element e, std::string_view what, std::initializer_list<std::string_view> keys, F&& f) {
    eachKeyOf(node, e, what, keys.begin(), keys.size(), f);
  }
  template <class F>
  void eachKeyOf(int32_t node, element e, std::string_view what, const std::string_view* keys, size_t count, F&& f) {
    if (e.type() != element_type::OBJECT)
      fail(node, cat(what.empty() ? "node" : what, ": expected an object, got ", typeName(e)));
    uint64_t seen = 0;
    for (auto kv : objectOf(e)) {
      size_t k = 0;
      while (k < count && keys[k] != kv.key) ++k;
      if (k == count) fail(node, cat(what, what.empty() ? "" : ": ", "unknown key ", quote(kv.key)));
      if (seen & (uint64_t(1) << k)) fail(node, cat(what, what.empty() ? "" : ": ", "duplicate key ", quote(kv.key)));
      seen |= uint64_t(1) << k;
      f(k, kv.value);
    }
  }

  // ---- pass 1: the tree (template_compiler_tree.cpp) ----

  void compileNode(element e, int32_t parent, size_t childIndex);
  void applyInclude(int32_t idx, std::string_view path);

  // Moves every node index of a copied node by off (its template now starts at off).
  static void shiftValue(ContentValue& v, int32_t off);
  static void shiftRefs(NodeSpec& n, int32_t off);
  void readImage(int32_t idx, element e);
  void readText(int32_t idx, element e);
  void readInput(int32_t idx, element e);
  void readButton(int32_t idx, element e);
  void readToggle(int32_t idx, element e);
  void readSlider(int32_t idx, element e);
  void readScroll(int32_t idx, element e);
  void readPointer(int32_t idx, element e);
  void readCollider(int32_t idx, element e);
  void readBody(int32_t idx, element e);
  void readBehaviours(int32_t idx, element e);
  void deferRef(int32_t idx, element v, Ref ref, std::string_view key);
  void deferBindings(int32_t idx, element v, BindingEvent event, std::string_view key);

  // ---- pass 2: references (template_compiler_references.cpp) ----

  void buildChildLists();

  // The node at a path of child names from the root ("." is the root), or -1 with the reason.
  int32_t findPath(std::string_view path, std::string& why) const;
  int32_t pathOrFail(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const;
  static const char* widgetName(ValueKind k);
  bool hasWidget(int32_t n, ValueKind k) const;
  static ValueKind widgetOfArg(ArgKind a);
  void resolve(const Deferred& d);
  void readFields(int32_t node, uint16_t which, element fields);
  ContentValue scalarValue(int32_t node, ValueKind kind, element e, std::string_view what);
  BindingSpec binding(int32_t node, BindingEvent event, element e, const std::string& what);

  // Finds the behaviour and handler of a call on b.target and reads its argument.
  void resolveCall(int32_t node, BindingSpec& b, std::string_view className, std::string_view handlerName,
                   std::string_view targetLabel, const RawArg& arg, std::string_view what);
  static RawArg rawArg(element e);
  static const char* rawTypeName(const RawArg& a);
  void readArg(int32_t node, BindingSpec& b, const RawArg& arg, const std::string& what);

  // Bindings of included templates that name this template's root ("/"): resolved now
  // that the whole tree is known.
  void resolveIncludedOpenBindings();
  void readAnimator(int32_t node, element e);
  Animator::Clip readClip(int32_t node, element e, const std::string& what);
  Animator::Track readTrack(int32_t node, element e, const std::string& what);

  // The names from the animator's object down to target, as the animator looks it up.
  std::string relativePath(int32_t animator, int32_t target, const std::string& what) const;

  ContentLibrary& lib_;
  std::string resourcePath_, file_;
  std::vector<std::string>& stack_;
  std::vector<NodeSpec> nodes_;
  std::vector<Deferred> deferred_;
  std::vector<std::vector<int32_t>> children_;
};

}  // namespace kh
