// The registry of behaviour classes: what content may attach to an object, which fields
// it may set on them and which handlers its controls may call, all by name.
//
// Game code registers each class once, at static-initialisation time:
//
//   KH_REGISTER_BEHAVIOUR(LevelScreen) {
//     c.field("doorGroup", &LevelScreen::doorGroup);
//     c.handler("DoorOpen", &LevelScreen::DoorOpen);
//   }
//
// Rules a caller must know:
// - The class name is the text of the macro's argument. Registering a name twice, or a
//   field or handler name twice within a class, is logged at start-up and the repeat is
//   ignored.
// - Field member types: ObjRef, ImageRef, TextRef, InputRef, ButtonRef, ToggleRef,
//   SliderRef, SpriteRef, int, float, bool, std::string, Vec2, Vec3, Color, and
//   std::vector of each. Handlers return void and take nothing, or one of int, float,
//   bool, const std::string&, SceneObject*, Image*, Text*, Button*, InputField*, Toggle*,
//   Slider*. Anything else fails to compile.
// - Calls made through the registry (bindings, tools) do nothing on a behaviour that is
//   not live (removed, or not shown).
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/content_value.h"
#include "platform/content/sprite.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/widget_ref.h"

namespace kh {

class BehaviourRegistry;

// Kinds of field values, as content writes them.
enum class ValueKind : uint8_t { Object, Image, Text, Input, Button, Toggle, Slider, Sprite, Int, Float, Bool, String, Vec2, Vec3, Color };
const char* valueKindName(ValueKind k);  // "object", "image", ..., "color"

// Kinds of handler arguments.
enum class ArgKind : uint8_t { None, Int, Float, Bool, String, Object, Image, Text, Input, Button, Toggle, Slider };
const char* argKindName(ArgKind k);  // "none", "int", ..., "slider"
inline bool isObjectArg(ArgKind k) { return k >= ArgKind::Object; }

struct FieldInfo {
  std::string name;
  ValueKind kind;
  bool isList;
  std::function<void(SceneBehaviour&, const ContentValue&, const InstanceObjects&)> assign;
  // The objects the field refers to (one, or a list's entries; none read as null), for
  // tools such as the walkthrough runner. Adds nothing for plain values.
  std::function<void(const SceneBehaviour&, std::vector<SceneObject*>&)> objects;
};

struct HandlerInfo {
  std::string name;
  ArgKind arg;
  // Calls the member function; no liveness or argument checks (BehaviourClass::call does them).
  std::function<void(SceneBehaviour&, const HandlerArg&)> invoke;
};

// Lets the registry name the behaviours it makes (SceneBehaviour befriends this class).
class BehaviourFactoryAccess {
 public:
  static void setClassName(SceneBehaviour& b, const std::string& name) { b.className_ = name; }
};

class BehaviourClass {
 public:
  const std::string& name() const { return name_; }
  // A new, detached instance whose className() is this class's name.
  std::unique_ptr<SceneBehaviour> create() const;
  bool isInstance(const SceneBehaviour& b) const { return isInstance_(b); }

  const FieldInfo* field(std::string_view name) const;
  const HandlerInfo* handler(std::string_view name) const;
  const std::deque<FieldInfo>& fields() const { return fields_; }
  const std::deque<HandlerInfo>& handlers() const { return handlers_; }

  // Calls a handler of b by name. False (with a reason in *error) when b is not of this
  // class, the handler is unknown, the argument does not fit its kind, or b is not live.
  bool call(SceneBehaviour& b, std::string_view handler, const HandlerArg& arg, std::string* error = nullptr) const;
  // Whether arg can be passed to a handler taking `kind` (an int fits a float).
  static bool argFits(ArgKind kind, const HandlerArg& arg);

 private:
  friend class BehaviourRegistry;
  template <class T>
  friend class ClassBuilder;
  void addField(FieldInfo f);
  void addHandler(HandlerInfo h);

  BehaviourRegistry* registry_ = nullptr;  // where repeated names are reported
  std::string name_;
  std::function<std::unique_ptr<SceneBehaviour>()> make_;
  bool (*isInstance_)(const SceneBehaviour&) = nullptr;
  std::deque<FieldInfo> fields_;      // deque: entries keep their address as a template holds them
  std::deque<HandlerInfo> handlers_;
};

// How each supported field member type is set from a ContentValue.
template <class M>
struct FieldTraits {
  static constexpr bool supported = false;
};

namespace field_detail {
template <ValueKind K>
struct Scalar {
  static constexpr bool supported = true;
  static constexpr ValueKind kind = K;
  static constexpr bool isList = false;
};
}  // namespace field_detail

template <>
struct FieldTraits<ObjRef> : field_detail::Scalar<ValueKind::Object> {
  static void assign(ObjRef& m, const ContentValue& v, const InstanceObjects& o) {
    SceneObject* p = o.at(v.node);
    m = p ? p->ref() : ObjRef();
  }
};
template <class W, ValueKind K>
struct WidgetFieldTraits : field_detail::Scalar<K> {
  static void assign(WidgetRef<W>& m, const ContentValue& v, const InstanceObjects& o) {
    SceneObject* p = o.at(v.node);
    m = WidgetRef<W>(p ? p->ref() : ObjRef());
  }
};
template <> struct FieldTraits<ImageRef> : WidgetFieldTraits<Image, ValueKind::Image> {};
template <> struct FieldTraits<TextRef> : WidgetFieldTraits<Text, ValueKind::Text> {};
template <> struct FieldTraits<InputRef> : WidgetFieldTraits<InputField, ValueKind::Input> {};
template <> struct FieldTraits<ButtonRef> : WidgetFieldTraits<Button, ValueKind::Button> {};
template <> struct FieldTraits<ToggleRef> : WidgetFieldTraits<Toggle, ValueKind::Toggle> {};
template <> struct FieldTraits<SliderRef> : WidgetFieldTraits<Slider, ValueKind::Slider> {};
template <>
struct FieldTraits<SpriteRef> : field_detail::Scalar<ValueKind::Sprite> {
  static void assign(SpriteRef& m, const ContentValue& v, const InstanceObjects&) { m = v.sprite; }
};
template <>
struct FieldTraits<int> : field_detail::Scalar<ValueKind::Int> {
  static void assign(int& m, const ContentValue& v, const InstanceObjects&) { m = v.i; }
};
template <>
struct FieldTraits<float> : field_detail::Scalar<ValueKind::Float> {
  static void assign(float& m, const ContentValue& v, const InstanceObjects&) { m = v.f[0]; }
};
template <>
struct FieldTraits<bool> : field_detail::Scalar<ValueKind::Bool> {
  static void assign(bool& m, const ContentValue& v, const InstanceObjects&) { m = v.i != 0; }
};
template <>
struct FieldTraits<std::string> : field_detail::Scalar<ValueKind::String> {
  static void assign(std::string& m, const ContentValue& v, const InstanceObjects&) { m = v.s; }
};
template <>
struct FieldTraits<Vec2> : field_detail::Scalar<ValueKind::Vec2> {
  static void assign(Vec2& m, const ContentValue& v, const InstanceObjects&) { m = {v.f[0], v.f[1]}; }
};
template <>
struct FieldTraits<Vec3> : field_detail::Scalar<ValueKind::Vec3> {
  static void assign(Vec3& m, const ContentValue& v, const InstanceObjects&) { m = {v.f[0], v.f[1], v.f[2]}; }
};
template <>
struct FieldTraits<Color> : field_detail::Scalar<ValueKind::Color> {
  static void assign(Color& m, const ContentValue& v, const InstanceObjects&) { m = {v.f[0], v.f[1], v.f[2], v.f[3]}; }
};
template <class E>
struct FieldTraits<std::vector<E>> {
  static constexpr bool supported = FieldTraits<E>::supported;
  static constexpr ValueKind kind = FieldTraits<E>::kind;
  static constexpr bool isList = true;
  static void assign(std::vector<E>& m, const ContentValue& v, const InstanceObjects& o) {
    m.clear();
    m.reserve(v.items.size());
    for (const ContentValue& item : v.items) {
      E e{};
      FieldTraits<E>::assign(e, item, o);
      m.push_back(std::move(e));
    }
  }
};

// How each supported handler parameter type is read from a HandlerArg.
template <class A>
struct ArgTraits {
  static constexpr bool supported = false;
};
template <> struct ArgTraits<int> { static constexpr bool supported = true; static constexpr ArgKind kind = ArgKind::Int;
  static int get(const HandlerArg& a) { return a.i; } };
template <> struct ArgTraits<float> { static constexpr bool supported = true; static constexpr ArgKind kind = ArgKind::Float;
  static float get(const HandlerArg& a) { return a.holds == HandlerArg::Holds::Int ? static_cast<float>(a.i) : a.f; } };
template <> struct ArgTraits<bool> { static constexpr bool supported = true; static constexpr ArgKind kind = ArgKind::Bool;
  static bool get(const HandlerArg& a) { return a.b; } };
template <> struct ArgTraits<const std::string&> { static constexpr bool supported = true; static constexpr ArgKind kind = ArgKind::String;
  static const std::string& get(const HandlerArg& a) { return a.s; } };
template <> struct ArgTraits<SceneObject*> { static constexpr bool supported = true; static constexpr ArgKind kind = ArgKind::Object;
  static SceneObject* get(const HandlerArg& a) { return a.obj; } };
template <class W, ArgKind K>
struct WidgetArgTraits {
  static constexpr bool supported = true;
  static constexpr ArgKind kind = K;
  static W* get(const HandlerArg& a) { return a.obj ? WidgetAccess<W>::get(*a.obj) : nullptr; }
};
template <> struct ArgTraits<Image*> : WidgetArgTraits<Image, ArgKind::Image> {};
template <> struct ArgTraits<Text*> : WidgetArgTraits<Text, ArgKind::Text> {};
template <> struct ArgTraits<InputField*> : WidgetArgTraits<InputField, ArgKind::Input> {};
template <> struct ArgTraits<Button*> : WidgetArgTraits<Button, ArgKind::Button> {};
template <> struct ArgTraits<Toggle*> : WidgetArgTraits<Toggle, ArgKind::Toggle> {};
template <> struct ArgTraits<Slider*> : WidgetArgTraits<Slider, ArgKind::Slider> {};

// Handed to a class's registration body as `c`.
namespace field_detail {
inline void collectObjects(const ObjRef& r, std::vector<SceneObject*>& out) { out.push_back(r.get()); }
template <class W>
void collectObjects(const WidgetRef<W>& r, std::vector<SceneObject*>& out) {
  out.push_back(r.object());
}
template <class X>
void collectObjects(const X&, std::vector<SceneObject*>&) {}
template <class X>
void collectObjects(const std::vector<X>& v, std::vector<SceneObject*>& out) {
  for (auto& x : v) collectObjects(x, out);
}
}  // namespace field_detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(BehaviourClass& cls) : cls_(cls) {}

  template <class M, class C>
  ClassBuilder& field(std::string_view name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or one of its bases");
    static_assert(FieldTraits<M>::supported, "unsupported field type (see behaviour_registry.h for the list)");
    cls_.addField(FieldInfo{std::string(name), FieldTraits<M>::kind, FieldTraits<M>::isList,
                            [member](SceneBehaviour& b, const ContentValue& v, const InstanceObjects& o) {
                              FieldTraits<M>::assign(static_cast<T&>(b).*member, v, o);
                            },
                            [member](const SceneBehaviour& b, std::vector<SceneObject*>& out) {
                              field_detail::collectObjects(static_cast<const T&>(b).*member, out);
                            }});
    return *this;
  }

  template <class C>
  ClassBuilder& handler(std::string_view name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>, "the handler must belong to the class or one of its bases");
    cls_.addHandler(HandlerInfo{std::string(name), ArgKind::None,
                                [fn](SceneBehaviour& b, const HandlerArg&) { (static_cast<T&>(b).*fn)(); }});
    return *this;
  }

  template <class C, class A>
  ClassBuilder& handler(std::string_view name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>, "the handler must belong to the class or one of its bases");
    static_assert(ArgTraits<A>::supported, "unsupported handler argument type (see behaviour_registry.h for the list)");
    cls_.addHandler(HandlerInfo{std::string(name), ArgTraits<A>::kind, [fn](SceneBehaviour& b, const HandlerArg& a) {
                                  (static_cast<T&>(b).*fn)(ArgTraits<A>::get(a));
                                }});
    return *this;
  }

 private:
  BehaviourClass& cls_;
};

class BehaviourRegistry {
 public:
  BehaviourRegistry() = default;
  BehaviourRegistry(const BehaviourRegistry&) = delete;
  BehaviourRegistry& operator=(const BehaviourRegistry&) = delete;

  // The registry that KH_REGISTER_BEHAVIOUR fills and content loads from.
  static BehaviourRegistry& global();

  // Registers T under name; false (and a log line) when the name is taken.
  template <class T>
  bool add(std::string_view name, void (*define)(ClassBuilder<T>&)) {
    static_assert(std::is_base_of_v<SceneBehaviour, T>, "a behaviour class derives from SceneBehaviour");
    static_assert(std::is_default_constructible_v<T>, "a behaviour class needs a default constructor");
    BehaviourClass* cls = begin(
        name, [] { return std::unique_ptr<SceneBehaviour>(new T()); },
        [](const SceneBehaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; });
    if (!cls) return false;
    ClassBuilder<T> builder(*cls);
    define(builder);
    return true;
  }

  const BehaviourClass* find(std::string_view name) const;
  std::vector<const BehaviourClass*> classes() const;  // by name
  // Calls a handler of b, looked up by b's class name; see BehaviourClass::call.
  bool call(SceneBehaviour& b, std::string_view handler, const HandlerArg& arg, std::string* error = nullptr) const;
  // Problems found while registering (repeated names), also written to the debug log.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  BehaviourClass* begin(std::string_view name, std::function<std::unique_ptr<SceneBehaviour>()> make,
                        bool (*isInstance)(const SceneBehaviour&));
  friend class BehaviourClass;
  void problem(std::string line);

  std::map<std::string, std::unique_ptr<BehaviourClass>, std::less<>> classes_;
  std::vector<std::string> problems_;
};

}  // namespace kh

// Registers class T (named by its text) with the global registry; the braces that follow
// are the registration body, with `c` the ClassBuilder<T>.
#define KH_REGISTER_BEHAVIOUR(T)                                                                    \
  static void khDefineBehaviour_##T(::kh::ClassBuilder<T>& c);                                      \
  [[maybe_unused]] static const bool khBehaviourRegistered_##T =                                    \
      ::kh::BehaviourRegistry::global().add<T>(#T, &khDefineBehaviour_##T);                         \
  static void khDefineBehaviour_##T([[maybe_unused]] ::kh::ClassBuilder<T>& c)
