// Template: a scene or prefab file once parsed and checked, in the compact form that
// instantiation reads. Nodes are kept in pre-order (node 0 is the root, every subtree is
// contiguous), and every reference is already resolved: paths to node indices, classes,
// fields and handlers to registry entries, sprites to SpriteRefs. Included templates are
// copied in, so a Template stands alone.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/behaviour_registry.h"
#include "platform/content/content_value.h"
#include "platform/physics/physics.h"
#include "platform/scene/widgets.h"

namespace kh {

struct ImageSpec {
  SpriteRef sprite = nullptr;
  Color color;
  float fill = 1;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  bool clockwise = true;
  bool enabled = true;
  bool raycast = true;
  bool preserveAspect = false;
  bool nativeSize = false;
  ImagePart part;
};

struct TextSpec {
  std::string text;
  Color color{0, 0, 0, 1};
  float size = 32;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool raycast = false;
  bool enabled = true;
};

struct InputSpec {
  std::string text, placeholder;
  Color color{0, 0, 0, 1};
  float size = 40;
  bool interactable = true;
  int limit = 0;
};

struct ButtonSpec {
  bool interactable = true;
  bool enabled = true;
};

struct ToggleSpec {
  bool on = true;
  bool interactable = true;
  int32_t graphic = -1;
};

struct SliderSpec {
  float value = 0;
  bool interactable = true;
  int32_t fill = -1, handle = -1;
};

struct ScrollSpec {
  int32_t content = -1;
  bool vertical = true;
  bool horizontal = false;
};

struct AnimatorSpec {
  std::string autoPlay;
  std::vector<Animator::Clip> clips;  // track paths relative to the animator's object
};

struct FieldSetting {
  const FieldInfo* field;
  ContentValue value;
};

struct BehaviourSpec {
  const BehaviourClass* cls;
  std::vector<FieldSetting> fields;
};

// The control events content can bind; both kinds of value change are "valueChanged" in notes.
enum class BindingEvent : uint8_t { Click, EndEdit, ToggleChanged, SliderChanged, PointerDown, PointerEnter, PointerUp };
const char* bindingEventName(BindingEvent e);  // "click", "endEdit", "valueChanged", ...

// A binding's "arg" as written, kept for bindings whose handler (and so the argument's
// kind) is known only once a template that includes this one loads.
struct RawArg {
  enum class Kind : uint8_t { Absent, Null, Int, Float, Bool, String, Other };
  Kind kind = Kind::Absent;
  bool outOfRange = false;  // a whole number beyond 64 bits
  int64_t i = 0;
  double d = 0;
  bool b = false;
  std::string s;
  bool resolved = false;    // s was looked up as a path of this template:
  int32_t node = -1;        //   the object it names, or -1
  std::string pathProblem;  //   and why not
};

// A binding whose target is given from the root of the including template ("/", "/Room"):
// it keeps its place in the node's bindings and is checked and resolved by the template
// that includes this one.
struct OpenBinding {
  uint16_t binding = 0;    // index in the node's bindings
  std::string where;       // "button.onClick[0]", for messages
  std::string className;   // empty: the first behaviour on the target with the handler
  std::string handler;
  std::string targetPath;  // below the including root; empty for the root itself
  RawArg arg;
};

// One authored listener of a control of the node that holds it.
struct BindingSpec {
  BindingEvent event = BindingEvent::Click;
  bool setActive = false;   // show/hide binding: target is the object, value the flag
  bool value = false;
  int32_t target = 0;       // the object shown/hidden, or the object carrying the behaviour
  uint16_t behaviour = 0;   // index of the behaviour on target
  const HandlerInfo* handler = nullptr;
  HandlerArg arg;           // literal argument; object kinds use argNode
  int32_t argNode = -1;
  std::string noteArg;      // the argument as authored, for the BindingNote
};

struct NodeSpec {
  std::string name;
  std::string tag;
  bool active = true;
  int32_t parent = -1;
  Vec3 pos;
  Vec3 rot;
  Vec3 scale{1, 1, 1};
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
  std::optional<ImageSpec> image;
  std::optional<TextSpec> text;
  std::optional<InputSpec> input;
  std::optional<ButtonSpec> button;
  std::optional<ToggleSpec> toggle;
  std::optional<SliderSpec> slider;
  std::optional<ScrollSpec> scroll;
  bool pointer = false;
  std::optional<AnimatorSpec> animator;
  std::optional<Collider> collider;
  std::optional<RigidBody> body;
  std::vector<BehaviourSpec> behaviours;
  std::vector<BindingSpec> bindings;
  std::vector<OpenBinding> openBindings;  // only in a template that is to be included
};

class Template {
 public:
  const std::string& resourcePath() const { return resourcePath_; }
  const std::string& file() const { return file_; }  // as messages name it
  const std::string& rootName() const { return nodes_[0].name; }
  size_t objectCount() const { return nodes_.size(); }
  const std::vector<NodeSpec>& nodes() const { return nodes_; }
  // Set when the template binds to the root of a template that includes it: it can then
  // only be included, and this says where.
  const std::string& includeOnly() const { return includeOnly_; }

 private:
  friend class TemplateCompiler;
  std::string resourcePath_;
  std::string file_;
  std::string includeOnly_;
  std::vector<NodeSpec> nodes_;
};

// Many level scripts and the shell know a level's content by this name.
using LevelTemplate = Template;

}  // namespace kh
