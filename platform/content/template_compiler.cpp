// Checks a template file and compiles it in two passes over the parsed document:
//   1. the tree: names, transforms, widget settings, behaviour classes, included
//      templates copied in (so the final tree is known);
//   2. everything that refers into the tree: paths, field values, bindings, animator
//      tracks, resolved to node indices and registry entries.
// The first problem found ends the compile with one line: file, object path, what.
#include "platform/content/template_compiler.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/content/content_library.h"
#include "platform/content/json_error_locator.h"
#include "platform/content/resource_path.h"
#include "platform/core/file_read.h"
#include "platform/core/float_chars.h"

namespace kh {

namespace {

namespace dom = simdjson::dom;
using dom::element;
using dom::element_type;

// Compiling recurses once per level of "children", so this limit also bounds the depth of
// compileNode. Each node level costs one object and one list, which leaves room for a little under
// 128 nested nodes in a single file.
constexpr size_t kMaxJsonDepth = 256;      // nesting the parser accepts (a node level takes two)
constexpr size_t kMaxObjects = 65535;      // per template, included objects counted
constexpr size_t kMaxFileBytes = 64u << 20;

// What fail throws to abandon a compile from any depth. compileTemplateFile catches it and turns
// it into a returned message, so it does not cross from an included template's compile into the
// including one.
struct ContentError {
  std::string message;
};

void appendPiece(std::string& s, std::string_view v) { s.append(v); }
void appendPiece(std::string& s, const char* v) { s.append(v); }
void appendPiece(std::string& s, const std::string& v) { s.append(v); }
// Numbers go through std::to_string, so a char passed to cat prints as its code and a bool as 0 or
// 1, while a double gets six decimals. Pass one-character text as a string, and use formatNumber
// for doubles meant to be read.
template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
void appendPiece(std::string& s, N v) {
  s.append(std::to_string(v));
}
// Pieces are appended left to right by a fold over appendPiece. A new piece type needs its own
// appendPiece overload.
template <class... A>
std::string cat(const A&... a) {
  std::string s;
  (appendPiece(s, a), ...);
  return s;
}

// Authored text quoted for a message: kept on one line and short.
std::string quote(std::string_view v) {
  std::string out = "\"";
  size_t n = 0;
  for (char c : v) {
    // The count is of input bytes, before escaping. A text of 61 bytes shows its first 60 followed
    // by "..." inside the quotes, and one of exactly 60 is shown whole.
    if (++n > 60) {
      out += "...";
      break;
    }
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      out += '?';
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// The three number types share one name because messages speak to content authors, to whom the
// parser's storage types mean nothing.
const char* typeName(element e) {
  switch (e.type()) {
    case element_type::ARRAY: return "a list";
    case element_type::OBJECT: return "an object";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return "a number";
    case element_type::STRING: return "a string";
    case element_type::BOOL: return "a bool";
    case element_type::NULL_VALUE: return "null";
  }
  return "a value";
}

// Copies of the handles, so a loop never runs over a temporary result.
dom::object objectOf(element e) {
  // A value of another type gives an empty handle rather than an error, so callers check the type
  // first and report the mismatch themselves; without that check a wrong type would pass as an
  // empty object.
  dom::object o;
  if (e.get_object().get(o) != simdjson::SUCCESS) return {};
  return o;
}
dom::array arrayOf(element e) {
  dom::array a;
  if (e.get_array().get(a) != simdjson::SUCCESS) return {};
  return a;
}

bool isNumber(element e) {
  auto t = e.type();
  return t == element_type::INT64 || t == element_type::UINT64 || t == element_type::DOUBLE;
}

// Falls back to std::to_string if the buffer is too small for the conversion, so the result is
// text in either case.
std::string formatNumber(double v) {
  char buf[32];
  auto [end, ec] = kh::toChars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// Keys of a node; the order gives each its bit for duplicate checks.
enum NodeKey {
  // The enumerators index kNodeKeys and become case labels in compileNode, so both lists must stay
  // in the same order and a new key must be added at the same place in each.
  kName, kActive, kTag, kPos, kRot, kScale, kSize, kPivot, kImage, kText, kInput, kButton, kToggle, kSlider,
  kScroll, kPointer, kAnimator, kCollider, kBody, kBehaviours, kChildren, kInclude
};
constexpr std::string_view kNodeKeys[] = {
    "name", "active", "tag", "pos", "rot", "scale", "size", "pivot", "image", "text", "input", "button", "toggle",
    "slider", "scroll", "pointer", "animator", "collider", "body", "behaviours", "children", "include"};
// The keys that place an included template and extend it. Those that would replace the components
// of its root are left out, so the root keeps what its own file gave it.
bool allowedWithInclude(size_t k) {
  return k == kName || k == kActive || k == kTag || k == kPos || k == kRot || k == kScale || k == kSize ||
         k == kPivot || k == kChildren || k == kInclude;
}

template <class E>
struct EnumName {
  std::string_view text;
  E value;
};

}  // namespace

// Toggle and slider changes share a name although they are separate enumerators, so the name
// cannot be mapped back to a single event.
const char* bindingEventName(BindingEvent e) {
  switch (e) {
    case BindingEvent::Click: return "click";
    case BindingEvent::EndEdit: return "endEdit";
    case BindingEvent::ToggleChanged:
    case BindingEvent::SliderChanged: return "valueChanged";
    case BindingEvent::PointerDown: return "pointerDown";
    case BindingEvent::PointerEnter: return "pointerEnter";
    case BindingEvent::PointerUp: return "pointerUp";
  }
  return "?";
}

struct ParserPool::Impl {
  // A parser and a file buffer per include depth, kept so repeated loads reuse their memory.
  struct Slot {
    dom::parser parser;
    std::vector<char> buffer;
  };
  // Slots are held by pointer because compiling an include can add a slot while the outer compile
  // still holds a reference to its own. Growing the vector moves the pointers and leaves the
  // parsers and their documents where they are.
  std::vector<std::unique_ptr<Slot>> slots;
  Slot& at(size_t depth) {
    while (slots.size() <= depth) {
      auto s = std::make_unique<Slot>();
      // The depth limit is set when the slot is made. The capacity of 65536 bytes is just a
      // starting size, which the parser raises for a longer text.
      if (s->parser.allocate(1 << 16, kMaxJsonDepth) != simdjson::SUCCESS) throw std::bad_alloc();
      slots.push_back(std::move(s));
    }
    return *slots[depth];
  }
};

ParserPool::ParserPool() : impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, since destroying the owned Impl needs its
// definition.
ParserPool::~ParserPool() = default;

// Compiles one parsed document into one Template and is used for a single run. Pass 1 fills nodes_
// in pre-order and queues in deferred_ whatever names other nodes; pass 2 resolves the queue
// against the finished tree. Nodes are referred to by index throughout, since nodes_ can
// reallocate while it grows. The JSON handles in the queue belong to the parser's document, so
// that parser must not parse again until run returns.
class TemplateCompiler {
 public:
  TemplateCompiler(ContentLibrary& lib, std::string_view resourcePath, std::string file,
                   std::vector<std::string>& stack)
      : lib_(lib), resourcePath_(resourcePath), file_(std::move(file)), stack_(stack) {}

  std::unique_ptr<Template> run(element doc, size_t textSize) {
    // A guess that saves reallocations: 9600 bytes of text reserve room for 101 nodes. Included
    // nodes are not in the text, so nodes_ may still grow past it.
    nodes_.reserve(std::min<size_t>(kMaxObjects, textSize / 96 + 1));  // an object takes at least ~100 bytes of JSON
    if (doc.type() != element_type::OBJECT) fail(-1, cat("expected { \"root\": ... }, got ", typeName(doc)));
    bool hasRoot = false;
    for (auto kv : objectOf(doc)) {
      if (kv.key != "root") fail(-1, cat("unknown top-level key ", quote(kv.key), " (a file is { \"root\": ... })"));
      if (hasRoot) fail(-1, "duplicate key \"root\"");
      hasRoot = true;
      // The root is compiled with parent -1, the value that ends every walk up the parents.
      compileNode(kv.value, -1, 0);
    }
    if (!hasRoot) fail(-1, "no \"root\" object");
    // From here on nodes_ gains no more entries, so the indices that paths resolve to are final.
    buildChildLists();
    // Must come before the deferred work. At this point the open bindings in nodes_ all come from
    // includes and mean this template's root; resolving the deferred bindings adds this file's
    // own, which mean the root of a template further out and have to stay open.
    resolveIncludedOpenBindings();
    // Resolving adds nothing to deferred_, so the loop can safely hold references into it. Entries
    // run in the order pass 1 met them, which decides which of several problems is reported.
    for (const Deferred& d : deferred_) resolve(d);
    auto t = std::make_unique<Template>();
    t->resourcePath_ = resourcePath_;
    t->file_ = file_;
    // Stops at the first node with an open binding, because one is enough to make the template
    // include-only and its place is what the message needs.
    for (size_t i = 0; i < nodes_.size() && t->includeOnly_.empty(); ++i)
      if (!nodes_[i].openBindings.empty())
        t->includeOnly_ = cat(file_, ": ", nodePath(static_cast<int32_t>(i)), ": ", nodes_[i].openBindings[0].where,
                              ": the target is given from the root of an including template, so this template can "
                              "only be included");
    t->nodes_ = std::move(nodes_);
    t->nodes_.shrink_to_fit();  // cached for the whole run: give back what the guess overshot
    return t;
  }

 private:
  // Says which index of which widget a deferred path fills in.
  enum class Ref { ToggleGraphic, SliderFill, SliderHandle, ScrollContent };
  // One piece of pass 2 work: a JSON value set aside with the node it belongs to. Which of the
  // other members matter depends on kind: ref for Ref, event for Bindings, behaviour for Fields.
  // The key is a view and is not copied, so it must outlive the queue; the callers pass string
  // literals.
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

  // ---- messages ----

  std::string nodePath(int32_t node) const {
    std::vector<int32_t> chain;
    // Collects the node and its ancestors up to the root, so the chain is in reverse and the loop
    // below reads it from the end.
    for (int32_t n = node; n >= 0; n = nodes_[n].parent) chain.push_back(n);
    std::string p;
    for (size_t i = chain.size(); i-- > 0;) {
      if (i + 1 < chain.size()) p += '/';
      const NodeSpec& n = nodes_[chain[i]];
      if (!n.name.empty()) {
        p += n.name;
        continue;
      }
      // Not named (yet): "[k]", its place among its siblings.
      size_t k = 0;
      // Counts the earlier nodes with the same parent. If the third child of "Room" has no name
      // yet, its path is "Room/[2]"; an unnamed root is "[0]".
      for (int32_t j = 0; j < chain[i]; ++j) k += nodes_[j].parent == n.parent;
      p += cat("[", k, "]");
    }
    return p;
  }

  // Never returns, which lets the readers use a value right after checking it. A negative node
  // means the problem has no object to name, and the message then carries the file alone.
  [[noreturn]] void fail(int32_t node, std::string_view what) const {
    if (node < 0) throw ContentError{cat(file_, ": ", what)};
    throw ContentError{cat(file_, ": ", nodePath(node), ": ", what)};
  }

  // ---- readers of plain values ----
  // `what` and `sfx` together name the value in messages ("button.onClick[0]" ".call");
  // the two are joined only when a message is made.

  double number(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    if (!isNumber(e)) fail(node, cat(what, sfx, ": expected a number, got ", typeName(e)));
    double v = e.get_double().value_unsafe();
    // Checked as a double so that the narrowing in real stays within float range: 1e39 is a valid
    // double but is rejected here.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) fail(node, cat(what, sfx, ": number out of range"));
    return v;
  }
  float real(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    return static_cast<float>(number(node, e, what, sfx));
  }
  int integer(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    // The parser uses UINT64 just for whole numbers above the signed 64-bit range, so those are
    // out of range rather than of the wrong type. A number written 2.0 is a DOUBLE and is refused
    // as a fraction.
    if (e.type() != element_type::INT64) {
      if (isNumber(e) && e.type() != element_type::DOUBLE) fail(node, cat(what, sfx, ": number out of range"));
      fail(node, cat(what, sfx, ": expected a whole number, got ", isNumber(e) ? "a fraction" : typeName(e)));
    }
    int64_t v = e.get_int64().value_unsafe();
    // A value can fit 64 bits and still not an int: 3000000000 arrives as INT64 and stops here.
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
      // Testing n against max before the write keeps a list that is too long from running past the
      // caller's array, which must hold max floats.
      if (n == max || !isNumber(item)) fail(node, cat(what, sfx, ": expected ", shape));
      out[n++] = real(node, item, what, sfx);
    }
    // Entries of out beyond the returned count are left untouched, so callers set defaults there
    // first: [2, 3] read as a vec3 keeps the z of 0 it started with.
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
    // Alpha stays 1 when three components are given.
    float v[4] = {1, 1, 1, 1};
    numbers(node, e, what, 3, 4, "[r, g, b] or [r, g, b, a]", v, sfx);
    return {v[0], v[1], v[2], v[3]};
  }
  float unit(int32_t node, element e, std::string_view what) const {
    // Infinities and other unusable numbers are already refused by real, so the range test sees
    // finite values.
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
    // The accepted names are gathered for the message in the order the caller lists them, for
    // example "none, horizontal, vertical, radial".
    std::string choices;
    for (const EnumName<E>& n : names) {
      choices += choices.empty() ? "" : ", ";
      choices += n.text;
    }
    fail(node, cat(what, sfx, ": unknown value ", quote(s), " (expected ", choices, ")"));
  }
  std::string_view resource(int32_t node, element e, std::string_view what) const {
    // The check is on the form of the path; whether something exists there is left to the code
    // that loads it.
    std::string_view p = string(node, e, what);
    if (!isValidResourcePath(p)) fail(node, cat(what, ": ", quote(p), " is not a resource path"));
    return p;
  }

  // Calls f(keyIndex, value) for each key of an object, rejecting unknown and repeated keys.
  template <class F>
  void eachKey(int32_t node, element e, std::string_view what, std::initializer_list<std::string_view> keys, F&& f) {
    // The index handed to f is the key's position in the list, and the callers' case labels are
    // those positions. Inserting a key anywhere but at the end renumbers the cases after it.
    eachKeyOf(node, e, what, keys.begin(), keys.size(), f);
  }
  template <class F>
  void eachKeyOf(int32_t node, element e, std::string_view what, const std::string_view* keys, size_t count, F&& f) {
    if (e.type() != element_type::OBJECT)
      fail(node, cat(what.empty() ? "node" : what, ": expected an object, got ", typeName(e)));
    // One bit per key, so a key list can have at most 64 entries. The third key sets bit 2, and
    // meeting it again finds that bit set.
    uint64_t seen = 0;
    for (auto kv : objectOf(e)) {
      size_t k = 0;
      while (k < count && keys[k] != kv.key) ++k;
      if (k == count) fail(node, cat(what, what.empty() ? "" : ": ", "unknown key ", quote(kv.key)));
      if (seen & (uint64_t(1) << k)) fail(node, cat(what, what.empty() ? "" : ": ", "duplicate key ", quote(kv.key)));
      seen |= uint64_t(1) << k;
      // Runs in the order the document gives the keys, not in list order, so f must not rely on
      // one key having been seen before another. Work that depends on several keys belongs after
      // the loop.
      f(k, kv.value);
    }
  }

  // ---- pass 1: the tree ----

  void compileNode(element e, int32_t parent, size_t childIndex) {
    // The node has no index yet, so the problem is reported on the parent, with the child's place
    // in the list.
    if (e.type() != element_type::OBJECT) {
      if (parent < 0) fail(-1, cat("\"root\": expected an object, got ", typeName(e)));
      fail(parent, cat("children[", childIndex, "]: expected an object, got ", typeName(e)));
    }
    if (nodes_.size() >= kMaxObjects) fail(parent, "too many objects");
    const int32_t idx = static_cast<int32_t>(nodes_.size());
    // The node is added before its name is read so that fail can already describe it by its place.
    // Its index is taken first and used from here on, since a reference would dangle once more
    // nodes are added.
    nodes_.emplace_back();
    nodes_[idx].parent = parent;
    dom::object obj = objectOf(e);

    element nameEl;
    // Looked up ahead of the other keys, wherever it stands in the object, so that later messages
    // can name the node.
    if (obj["name"].get(nameEl) != simdjson::SUCCESS) fail(idx, "missing \"name\"");
    std::string name(string(idx, nameEl, "name"));
    if (name.empty()) fail(idx, "\"name\" is empty");
    // findPath splits paths at '/', so a name containing one could never be reached.
    if (name.find('/') != std::string::npos) fail(idx, cat("name ", quote(name), " contains '/'"));
    for (char ch : name)  // names appear in messages, which stay on one line
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) fail(idx, cat("name ", quote(name), " contains a control character"));
    // Stored before the include is loaded so that an error from it names this object.
    nodes_[idx].name = name;

    element includeEl;
    bool included = obj["include"].get(includeEl) == simdjson::SUCCESS;
    if (included) {
      // Runs before the include is loaded, so a forbidden combination is reported without
      // compiling the other file. Unknown keys pass through here and are refused by eachKeyOf
      // below.
      for (auto kv : obj) {
        size_t k = 0;
        while (k < std::size(kNodeKeys) && kNodeKeys[k] != kv.key) ++k;
        if (k < std::size(kNodeKeys) && !allowedWithInclude(k))
          fail(idx, cat("\"", kv.key, "\" cannot be used with \"include\" (only name, active, tag, pos, rot, "
                        "scale, size, pivot and children can)"));
      }
      // Has to precede the reading of the other keys: it overwrites the whole node with the
      // included root, and keys such as "pos" then replace just the values this file gives.
      applyInclude(idx, resource(idx, includeEl, "include"));
      // The copy brought the included root's own name with it; the name given here takes its
      // place.
      nodes_[idx].name = name;
    }

    bool colliderGiven = false;
    element colliderEl, childrenEl;
    bool hasChildren = false;
    eachKeyOf(idx, e, "", kNodeKeys, std::size(kNodeKeys), [&](size_t k, element v) {
      // This reference holds for the length of one key because no case adds a node. Children
      // would, which is one reason they are put aside until the loop has ended.
      NodeSpec& n = nodes_[idx];
      switch (k) {
        case kName:
        case kInclude: break;
        case kActive: n.active = boolean(idx, v, "active"); break;
        case kTag: n.tag = std::string(string(idx, v, "tag")); break;
        case kPos: n.pos = vec3(idx, v, "pos"); break;
        case kRot:
          // A single number turns about z: 90 becomes {0, 0, 90}.
          if (isNumber(v)) {
            n.rot = {0, 0, real(idx, v, "rot")};
          } else {
            float r[3];
            numbers(idx, v, "rot", 3, 3, "a number or [x, y, z]", r);
            n.rot = {r[0], r[1], r[2]};
          }
          break;
        case kScale:
          // A single number scales all three axes, so 2 gives {2, 2, 2}, while the list [2, 3]
          // gives {2, 3, 1}.
          if (isNumber(v)) {
            float s = real(idx, v, "scale");
            n.scale = {s, s, s};
          } else {
            float s[3] = {1, 1, 1};
            numbers(idx, v, "scale", 2, 3, "a number, [sx, sy] or [sx, sy, sz]", s);
            n.scale = {s[0], s[1], s[2]};
          }
          break;
        case kSize: n.size = vec2(idx, v, "size"); break;
        case kPivot: n.pivot = vec2(idx, v, "pivot"); break;
        case kImage: readImage(idx, v); break;
        case kText: readText(idx, v); break;
        case kInput: readInput(idx, v); break;
        case kButton: readButton(idx, v); break;
        case kToggle: readToggle(idx, v); break;
        case kSlider: readSlider(idx, v); break;
        case kScroll: readScroll(idx, v); break;
        case kPointer: readPointer(idx, v); break;
        case kAnimator:
          if (v.type() != element_type::OBJECT) fail(idx, cat("animator: expected an object, got ", typeName(v)));
          // An empty animator marks the node in pass 1. The clips wait for pass 2 because their
          // tracks name nodes by path, and children of this node do not exist yet.
          nodes_[idx].animator.emplace();
          defer(Deferred::Kind::Animator, idx, v);
          break;
        case kCollider:
          // Held back because its defaults come from the node's size, and "size" may follow
          // "collider" in the file.
          colliderGiven = true;
          colliderEl = v;
          break;
        case kBody: readBody(idx, v); break;
        case kBehaviours: readBehaviours(idx, v); break;
        case kChildren:
          hasChildren = true;
          childrenEl = v;
          break;
      }
    });
    // The size is final now: a native-size image takes its sprite's, and a collider
    // without its own size takes the node's.
    if (nodes_[idx].image && nodes_[idx].image->nativeSize && nodes_[idx].image->sprite)
      nodes_[idx].size = nodes_[idx].image->sprite->nativeSize;
    if (colliderGiven) readCollider(idx, colliderEl);

    if (hasChildren) {
      size_t i = 0;
      // Compiling the children last, one whole subtree after another, is what gives nodes_ its
      // pre-order. With an include, the children listed here follow the included ones.
      for (element child : list(idx, childrenEl, "children")) compileNode(child, idx, i++);
    }
  }

  void applyInclude(int32_t idx, std::string_view path) {
    // The stack holds the resource paths being compiled, this one last, and goes along so the
    // nested load knows the chain it is part of.
    LoadResult r = lib_.loadNested(path, stack_);
    if (!r) fail(idx, cat("include ", quote(path), ": ", r.error));
    const std::vector<NodeSpec>& src = r.tmpl->nodes_;
    // The included root takes over the slot that idx already has, hence the minus one: 10 nodes
    // plus an include of 4 make 13.
    if (nodes_.size() - 1 + src.size() > kMaxObjects) fail(idx, cat("include ", quote(path), ": too many objects"));
    int32_t parent = nodes_[idx].parent;
    // The nodes are copied and the source is left as it was, so the changes made below affect this
    // template alone.
    nodes_[idx] = src[0];
    // The included root had parent -1 in its own template and must keep the place this file gives
    // it.
    nodes_[idx].parent = parent;
    shiftRefs(nodes_[idx], idx);
    for (size_t i = 1; i < src.size(); ++i) {
      // At this moment idx is the last node, so source node i lands at idx + i and one offset fits
      // every reference. With idx 5, source node 3 whose parent was 1 becomes node 8 with parent
      // 6.
      nodes_.push_back(src[i]);
      NodeSpec& n = nodes_.back();
      n.parent += idx;
      shiftRefs(n, idx);
    }
  }

  // Moves every node index of a copied node by off (its template now starts at off).
  static void shiftValue(ContentValue& v, int32_t off) {
    // Negative means no node and must stay as it is. A list value keeps its nodes in items, so
    // those are shifted one by one.
    if (v.node >= 0) v.node += off;
    for (ContentValue& item : v.items) shiftValue(item, off);
  }
  // Must cover every member of NodeSpec that stores a node index, apart from parent, which
  // applyInclude sets; an index missed here would point into the including tree. Animator tracks
  // need no change because they hold names relative to the animator's object.
  static void shiftRefs(NodeSpec& n, int32_t off) {
    auto shift = [off](int32_t& i) {
      if (i >= 0) i += off;
    };
    if (n.toggle) shift(n.toggle->graphic);
    if (n.slider) {
      shift(n.slider->fill);
      shift(n.slider->handle);
    }
    if (n.scroll) shift(n.scroll->content);
    for (BehaviourSpec& b : n.behaviours)
      for (FieldSetting& f : b.fields) shiftValue(f.value, off);
    for (BindingSpec& b : n.bindings) {
      shift(b.target);
      shift(b.argNode);
    }
    // An open binding's target is still text, so just its argument, already looked up in the
    // included template, has an index to move.
    for (OpenBinding& ob : n.openBindings) shift(ob.arg.node);
  }

  void readImage(int32_t idx, element e) {
    // Built aside and stored once complete, so keys not given keep the defaults of ImageSpec. The
    // other widget readers work the same way.
    ImageSpec im;
    eachKey(idx, e, "image",
            {"sprite", "color", "fill", "fillMethod", "fillOrigin", "clockwise", "enabled", "raycast", "preserveAspect",
             "nativeSize"},
            [&](size_t k, element v) {
              switch (k) {
                case 0:
                  // Null is accepted and leaves the image without a sprite, the same as omitting
                  // the key.
                  if (!v.is_null()) im.sprite = lib_.sprite(resource(idx, v, "image.sprite"));
                  break;
                case 1: im.color = color(idx, v, "image.color"); break;
                case 2: im.fill = unit(idx, v, "image.fill"); break;
                case 3:
                  im.fillMethod = enumValue<FillMethod>(idx, v, "image.fillMethod",
                                                        {{"none", FillMethod::None},
                                                         {"horizontal", FillMethod::Horizontal},
                                                         {"vertical", FillMethod::Vertical},
                                                         {"radial", FillMethod::Radial}});
                  break;
                case 4: im.fillOrigin = integer(idx, v, "image.fillOrigin"); break;
                case 5: im.clockwise = boolean(idx, v, "image.clockwise"); break;
                case 6: im.enabled = boolean(idx, v, "image.enabled"); break;
                case 7: im.raycast = boolean(idx, v, "image.raycast"); break;
                case 8: im.preserveAspect = boolean(idx, v, "image.preserveAspect"); break;
                case 9: im.nativeSize = boolean(idx, v, "image.nativeSize"); break;
              }
            });
    // Tested after the loop since "nativeSize" may come before "sprite" in the file.
    if (im.nativeSize && !im.sprite) fail(idx, "image.nativeSize: the image has no sprite");
    nodes_[idx].image = im;
  }

  void readText(int32_t idx, element e) {
    TextSpec t;
    eachKey(idx, e, "text", {"text", "color", "size", "align", "bold", "raycast", "enabled"}, [&](size_t k, element v) {
      switch (k) {
        case 0: t.text = std::string(string(idx, v, "text.text")); break;
        case 1: t.color = color(idx, v, "text.color"); break;
        case 2: t.size = real(idx, v, "text.size"); break;
        case 3:
          t.align = enumValue<TextAlign>(idx, v, "text.align",
                                         {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
          break;
        case 4: t.bold = boolean(idx, v, "text.bold"); break;
        case 5: t.raycast = boolean(idx, v, "text.raycast"); break;
        case 6: t.enabled = boolean(idx, v, "text.enabled"); break;
      }
    });
    nodes_[idx].text = t;
  }

  void readInput(int32_t idx, element e) {
    InputSpec in;
    eachKey(idx, e, "input", {"text", "placeholder", "color", "size", "interactable", "limit", "onEndEdit"},
            [&](size_t k, element v) {
              switch (k) {
                case 0: in.text = std::string(string(idx, v, "input.text")); break;
                case 1: in.placeholder = std::string(string(idx, v, "input.placeholder")); break;
                case 2: in.color = color(idx, v, "input.color"); break;
                case 3: in.size = real(idx, v, "input.size"); break;
                case 4: in.interactable = boolean(idx, v, "input.interactable"); break;
                case 5:
                  in.limit = integer(idx, v, "input.limit");
                  if (in.limit < 0) fail(idx, "input.limit: must not be negative");
                  break;
                // Bindings go to the node's own list in pass 2, not into InputSpec, because their
                // targets may be nodes that are not compiled yet.
                case 6: deferBindings(idx, v, BindingEvent::EndEdit, "input.onEndEdit"); break;
              }
            });
    nodes_[idx].input = in;
  }

  void readButton(int32_t idx, element e) {
    ButtonSpec b;
    eachKey(idx, e, "button", {"interactable", "enabled", "onClick"}, [&](size_t k, element v) {
      switch (k) {
        case 0: b.interactable = boolean(idx, v, "button.interactable"); break;
        case 1: b.enabled = boolean(idx, v, "button.enabled"); break;
        case 2: deferBindings(idx, v, BindingEvent::Click, "button.onClick"); break;
      }
    });
    nodes_[idx].button = b;
  }

  void readToggle(int32_t idx, element e) {
    ToggleSpec t;
    eachKey(idx, e, "toggle", {"on", "interactable", "graphic", "onValueChanged"}, [&](size_t k, element v) {
      switch (k) {
        case 0: t.on = boolean(idx, v, "toggle.on"); break;
        case 1: t.interactable = boolean(idx, v, "toggle.interactable"); break;
        // The index in t stays -1 for now and is filled in during pass 2, after the store below
        // has put the toggle on the node.
        case 2: deferRef(idx, v, Ref::ToggleGraphic, "toggle.graphic"); break;
        case 3: deferBindings(idx, v, BindingEvent::ToggleChanged, "toggle.onValueChanged"); break;
      }
    });
    nodes_[idx].toggle = t;
  }

  void readSlider(int32_t idx, element e) {
    SliderSpec s;
    eachKey(idx, e, "slider", {"value", "interactable", "fill", "handle", "onValueChanged"}, [&](size_t k, element v) {
      switch (k) {
        case 0: s.value = unit(idx, v, "slider.value"); break;
        case 1: s.interactable = boolean(idx, v, "slider.interactable"); break;
        case 2: deferRef(idx, v, Ref::SliderFill, "slider.fill"); break;
        case 3: deferRef(idx, v, Ref::SliderHandle, "slider.handle"); break;
        case 4: deferBindings(idx, v, BindingEvent::SliderChanged, "slider.onValueChanged"); break;
      }
    });
    nodes_[idx].slider = s;
  }

  void readScroll(int32_t idx, element e) {
    ScrollSpec s;
    eachKey(idx, e, "scroll", {"content", "vertical", "horizontal"}, [&](size_t k, element v) {
      switch (k) {
        case 0: deferRef(idx, v, Ref::ScrollContent, "scroll.content"); break;
        case 1: s.vertical = boolean(idx, v, "scroll.vertical"); break;
        case 2: s.horizontal = boolean(idx, v, "scroll.horizontal"); break;
      }
    });
    nodes_[idx].scroll = s;
  }

  void readPointer(int32_t idx, element e) {
    eachKey(idx, e, "pointer", {"onDown", "onEnter", "onUp"}, [&](size_t k, element v) {
      // Both tables run parallel to the key list above, with k indexing all three.
      static constexpr BindingEvent kEvents[] = {BindingEvent::PointerDown, BindingEvent::PointerEnter, BindingEvent::PointerUp};
      static constexpr std::string_view kKeys[] = {"pointer.onDown", "pointer.onEnter", "pointer.onUp"};
      deferBindings(idx, v, kEvents[k], kKeys[k]);
    });
    // Set even for an empty object, so a node can take pointer events without having any bindings.
    nodes_[idx].pointer = true;
  }

  void readCollider(int32_t idx, element e) {
    Collider c;
    bool sizeGiven = false, radiusGiven = false;
    eachKey(idx, e, "collider", {"shape", "size", "offset", "radius", "trigger", "enabled"}, [&](size_t k, element v) {
      switch (k) {
        case 0:
          c.shape = enumValue<Collider::Shape>(idx, v, "collider.shape",
                                               {{"box", Collider::Shape::Box}, {"circle", Collider::Shape::Circle}});
          break;
        case 1:
          c.size = vec2(idx, v, "collider.size");
          sizeGiven = true;
          break;
        case 2: c.offset = vec2(idx, v, "collider.offset"); break;
        case 3:
          c.radius = real(idx, v, "collider.radius");
          radiusGiven = true;
          break;
        case 4: c.isTrigger = boolean(idx, v, "collider.trigger"); break;
        case 5: c.enabled = boolean(idx, v, "collider.enabled"); break;
      }
    });
    Vec2 nodeSize = nodes_[idx].size;
    // Both sides of the node must be positive; otherwise the collider keeps the default size of
    // Collider.
    if (!sizeGiven && nodeSize.x > 0 && nodeSize.y > 0) c.size = nodeSize;
    // Derived after the size is settled: a node of 80 by 40 with no other settings gives a box of
    // 80 by 40 and a radius of 20. The shape does not matter here, so both measures are set for
    // boxes and circles alike.
    if (!radiusGiven) c.radius = std::min(c.size.x, c.size.y) * 0.5f;
    if (c.size.x < 0 || c.size.y < 0 || c.radius < 0) fail(idx, "collider: size and radius must not be negative");
    nodes_[idx].collider = c;
  }

  void readBody(int32_t idx, element e) {
    RigidBody b;
    eachKey(idx, e, "body", {"type", "gravityScale", "fixedRotation"}, [&](size_t k, element v) {
      switch (k) {
        case 0:
          b.type = enumValue<RigidBody::Type>(idx, v, "body.type",
                                              {{"dynamic", RigidBody::Type::Dynamic},
                                               {"kinematic", RigidBody::Type::Kinematic},
                                               {"static", RigidBody::Type::Static}});
          break;
        case 1: b.gravityScale = real(idx, v, "body.gravityScale"); break;
        case 2: b.fixedRotation = boolean(idx, v, "body.fixedRotation"); break;
      }
    });
    nodes_[idx].body = b;
  }

  void readBehaviours(int32_t idx, element e) {
    size_t i = 0;
    for (element item : list(idx, e, "behaviours")) {
      std::string what = cat("behaviours[", i++, "]");
      const BehaviourClass* cls = nullptr;
      bool hasFields = false;
      element fields;
      if (item.type() != element_type::OBJECT) fail(idx, cat(what, ": expected an object, got ", typeName(item)));
      // Checked up front because the callback runs just for keys that are present; past this point
      // cls is known to be set once eachKey returns.
      element classEl;
      if (item.get_object().value_unsafe()["class"].get(classEl) != simdjson::SUCCESS)
        fail(idx, cat(what, ": missing \"class\""));
      eachKey(idx, item, what, {"class", "fields"}, [&](size_t k, element v) {
        if (k == 0) {
          std::string_view name = string(idx, v, what, ".class");
          cls = lib_.registry().find(name);
          if (!cls) fail(idx, cat("unknown behaviour class ", quote(name)));
        } else {
          if (v.type() != element_type::OBJECT)
            fail(idx, cat(what, ".fields: expected an object, got ", typeName(v)));
          hasFields = true;
          fields = v;
        }
      });
      std::vector<BehaviourSpec>& onNode = nodes_[idx].behaviours;
      // A class appears at most once per object, so "Class.Handler" in a binding identifies one
      // behaviour.
      for (const BehaviourSpec& b : onNode)
        if (b.cls == cls) fail(idx, cat("behaviour ", cls->name(), " appears twice on the object"));
      onNode.push_back({cls, {}});
      // The fields wait for pass 2 because they can hold paths. The behaviour is remembered by its
      // index in the list, as a pointer would break when the list grows.
      if (hasFields)
        defer(Deferred::Kind::Fields, idx, fields, {}, Ref::ToggleGraphic, BindingEvent::Click,
              static_cast<uint16_t>(onNode.size() - 1));
    }
  }

  void deferRef(int32_t idx, element v, Ref ref, std::string_view key) {
    defer(Deferred::Kind::Ref, idx, v, key, ref);
  }
  void deferBindings(int32_t idx, element v, BindingEvent event, std::string_view key) {
    defer(Deferred::Kind::Bindings, idx, v, key, Ref::ToggleGraphic, event);
  }

  // ---- pass 2: references ----

  void buildChildLists() {
    // One list per node, in index order, which for siblings is the order of the file. The loop
    // starts at 1 because the root has no parent.
    children_.assign(nodes_.size(), {});
    for (size_t i = 1; i < nodes_.size(); ++i) children_[nodes_[i].parent].push_back(static_cast<int32_t>(i));
  }

  // The node at a path of child names from the root ("." is the root), or -1 with the reason.
  int32_t findPath(std::string_view path, std::string& why) const {
    if (path.empty()) {
      why = "empty path";
      return -1;
    }
    int32_t cur = 0;
    size_t start = 0;
    // Runs one step past the end so the last name is handled like the others. For "Panel/Title"
    // the parts end at 5 and at 11, giving "Panel" and then "Title".
    for (size_t i = 0; i <= path.size(); ++i) {
      if (i < path.size() && path[i] != '/') continue;
      std::string_view part = path.substr(start, i - start);
      start = i + 1;
      // A "." stays on the current node, so "./Panel" and "Panel" lead to the same place and "."
      // alone gives the root.
      if (part == ".") continue;
      // Catches a leading, trailing or doubled slash. Targets that start with '/' are taken out by
      // binding before they get here.
      if (part.empty()) {
        why = cat("no object at path ", quote(path), " (empty name in the path)");
        return -1;
      }
      int32_t next = -1;
      // Among siblings with the same name the first in the file is found.
      for (int32_t c : children_[cur])
        if (nodes_[c].name == part) {
          next = c;
          break;
        }
      if (next < 0) {
        why = cat("no object at path ", quote(path), " (", nodes_[cur].name, " has no child ", quote(part), ")");
        return -1;
      }
      cur = next;
    }
    return cur;
  }

  // Paths are looked up from the template's root, not from the node; the node is there for the
  // message.
  int32_t pathOrFail(int32_t node, element e, std::string_view what, std::string_view sfx = {}) const {
    std::string_view p = string(node, e, what, sfx);
    std::string why;
    int32_t n = findPath(p, why);
    if (n < 0) fail(node, cat(what, sfx, ": ", why));
    return n;
  }

  static const char* widgetName(ValueKind k) {
    switch (k) {
      case ValueKind::Image: return "image";
      case ValueKind::Text: return "text";
      case ValueKind::Input: return "input field";
      case ValueKind::Button: return "button";
      case ValueKind::Toggle: return "toggle";
      case ValueKind::Slider: return "slider";
      default: return "widget";
    }
  }
  // The default case accepts any node, which is what makes a plain object reference valid without
  // a widget.
  bool hasWidget(int32_t n, ValueKind k) const {
    const NodeSpec& s = nodes_[n];
    switch (k) {
      case ValueKind::Image: return s.image.has_value();
      case ValueKind::Text: return s.text.has_value();
      case ValueKind::Input: return s.input.has_value();
      case ValueKind::Button: return s.button.has_value();
      case ValueKind::Toggle: return s.toggle.has_value();
      case ValueKind::Slider: return s.slider.has_value();
      default: return true;
    }
  }
  // Kinds without a widget map to Object, so hasWidget then places no demand on the node.
  static ValueKind widgetOfArg(ArgKind a) {
    switch (a) {
      case ArgKind::Image: return ValueKind::Image;
      case ArgKind::Text: return ValueKind::Text;
      case ArgKind::Input: return ValueKind::Input;
      case ArgKind::Button: return ValueKind::Button;
      case ArgKind::Toggle: return ValueKind::Toggle;
      case ArgKind::Slider: return ValueKind::Slider;
      default: return ValueKind::Object;
    }
  }

  void resolve(const Deferred& d) {
    switch (d.kind) {
      case Deferred::Kind::Ref: {
        // Null clears the reference, giving the same -1 as leaving the key out.
        int32_t n = d.json.is_null() ? -1 : pathOrFail(d.node, d.json, d.key);
        NodeSpec& s = nodes_[d.node];
        switch (d.ref) {
          // The widget is sure to be there: the entry was queued by the reader that then stored
          // this widget on the node.
          case Ref::ToggleGraphic: s.toggle->graphic = n; break;
          case Ref::SliderFill: s.slider->fill = n; break;
          case Ref::SliderHandle: s.slider->handle = n; break;
          case Ref::ScrollContent: s.scroll->content = n; break;
        }
        break;
      }
      case Deferred::Kind::Bindings: {
        size_t i = 0;
        for (element item : list(d.node, d.json, d.key)) {
          BindingSpec b = binding(d.node, d.event, item, cat(d.key, "[", i++, "]"));
          nodes_[d.node].bindings.push_back(std::move(b));  // an open binding keeps its place here too
        }
        break;
      }
      case Deferred::Kind::Animator: readAnimator(d.node, d.json); break;
      case Deferred::Kind::Fields: readFields(d.node, d.behaviour, d.json); break;
    }
  }

  void readFields(int32_t node, uint16_t which, element fields) {
    // The class was fixed in pass 1, so the fields can be checked against its registry entry
    // whatever order the behaviours are resolved in.
    const BehaviourClass* cls = nodes_[node].behaviours[which].cls;
    std::vector<FieldSetting> out;
    for (auto kv : objectOf(fields)) {
      const FieldInfo* f = cls->field(kv.key);
      if (!f) fail(node, cat("unknown field ", quote(kv.key), " of ", cls->name()));
      // Compares registry entries rather than key texts. Fields that are not given are not
      // recorded at all.
      for (const FieldSetting& s : out)
        if (s.field == f) fail(node, cat("field ", quote(kv.key), " of ", cls->name(), " is given twice"));
      std::string what = cat("field ", quote(kv.key), " of ", cls->name());
      ContentValue v;
      if (f->isList) {
        size_t i = 0;
        for (element item : list(node, kv.value, what)) {
          // List items are checked singly by the field's kind, with the item's number in the
          // message. An empty list gives a value with no items.
          v.items.push_back(scalarValue(node, f->kind, item, cat(what, ": item ", i)));
          ++i;
        }
      } else {
        v = scalarValue(node, f->kind, kv.value, what);
      }
      out.push_back({f, std::move(v)});
    }
    nodes_[node].behaviours[which].fields = std::move(out);
  }

  ContentValue scalarValue(int32_t node, ValueKind kind, element e, std::string_view what) {
    ContentValue v;
    switch (kind) {
      case ValueKind::Object:
      case ValueKind::Image:
      case ValueKind::Text:
      case ValueKind::Input:
      case ValueKind::Button:
      case ValueKind::Toggle:
      case ValueKind::Slider: {
        // Null is a valid reference to nothing and leaves the value as constructed.
        if (e.is_null()) break;
        if (e.type() != element_type::STRING) fail(node, cat(what, ": expected a path or null, got ", typeName(e)));
        v.node = pathOrFail(node, e, what);
        // Tested in pass 2 because the target may come later in the file than the behaviour that
        // refers to it.
        if (!hasWidget(v.node, kind))
          fail(node, cat(what, ": object at ", quote(e.get_string().value_unsafe()), " has no ", widgetName(kind)));
        break;
      }
      case ValueKind::Sprite:
        if (!e.is_null()) v.sprite = lib_.sprite(resource(node, e, what));
        break;
      case ValueKind::Int: v.i = integer(node, e, what); break;
      case ValueKind::Float: v.f[0] = real(node, e, what); break;
      // Booleans share the integer slot, as 1 or 0.
      case ValueKind::Bool: v.i = boolean(node, e, what) ? 1 : 0; break;
      case ValueKind::String: v.s = std::string(string(node, e, what)); break;
      case ValueKind::Vec2: {
        Vec2 p = vec2(node, e, what);
        v.f[0] = p.x;
        v.f[1] = p.y;
        break;
      }
      case ValueKind::Vec3: {
        Vec3 p = vec3(node, e, what);
        v.f[0] = p.x;
        v.f[1] = p.y;
        v.f[2] = p.z;
        break;
      }
      case ValueKind::Color: {
        Color c = color(node, e, what);
        v.f[0] = c.r;
        v.f[1] = c.g;
        v.f[2] = c.b;
        v.f[3] = c.a;
        break;
      }
    }
    return v;
  }

  BindingSpec binding(int32_t node, BindingEvent event, element e, const std::string& what) {
    // The values are gathered first and judged together afterwards, because which keys are allowed
    // depends on which others are present.
    element callEl, targetEl, argEl, showEl, valueEl;
    bool hasCall = false, hasTarget = false, hasArg = false, hasShow = false, hasValue = false;
    eachKey(node, e, what, {"call", "target", "arg", "setActive", "value"}, [&](size_t k, element v) {
      switch (k) {
        case 0: hasCall = true; callEl = v; break;
        case 1: hasTarget = true; targetEl = v; break;
        case 2: hasArg = true; argEl = v; break;
        case 3: hasShow = true; showEl = v; break;
        case 4: hasValue = true; valueEl = v; break;
      }
    });
    BindingSpec b;
    b.event = event;
    if (hasShow) {
      if (hasCall || hasTarget || hasArg)
        fail(node, cat(what, ": a binding has either \"call\" or \"setActive\", not both"));
      if (!hasValue) fail(node, cat(what, ": \"setActive\" needs \"value\": true or false"));
      b.setActive = true;
      b.target = pathOrFail(node, showEl, what, ".setActive");
      b.value = boolean(node, valueEl, what, ".value");
      // Reading the string unchecked is sound here because pathOrFail above has already refused
      // any other type.
      b.noteArg = std::string(showEl.get_string().value_unsafe());
      return b;
    }
    if (!hasCall) fail(node, cat(what, ": needs \"call\" or \"setActive\""));
    if (hasValue) fail(node, cat(what, ": \"value\" belongs to \"setActive\" bindings"));
    // "Class.Handler", or "Handler" for the first behaviour on the target that has it.
    std::string_view call = string(node, callEl, what, ".call");
    size_t dot = call.find('.');
    std::string_view className, handlerName = call;
    if (dot != std::string_view::npos) {
      className = call.substr(0, dot);
      handlerName = call.substr(dot + 1);
    }
    // Class and handler must both be non-empty when there is a dot. ".Open" has a dot but no
    // class, "Door." has no handler, and "A.B.C" leaves "B.C" with a second dot; all are refused,
    // while "Open" passes without a class.
    if (className.empty() != (dot == std::string_view::npos) || handlerName.empty() ||
        handlerName.find('.') != std::string_view::npos)
      fail(node, cat(what, ": \"call\" must be \"Class.Handler\" or \"Handler\", got ", quote(call)));
    if (!className.empty() && !lib_.registry().find(className))
      fail(node, cat(what, ": unknown behaviour class ", quote(className)));
    // Taken out of the JSON in a form that owns its text, since an open binding outlives the
    // document.
    RawArg arg = hasArg ? rawArg(argEl) : RawArg{};

    std::string_view targetPath = ".";
    if (hasTarget) targetPath = string(node, targetEl, what, ".target");
    if (!targetPath.empty() && targetPath.front() == '/') {
      // From the including template's root: checked when a template includes this one.
      if (arg.kind == RawArg::Kind::String) {
        // The argument's path is meant from this template's root, so it is looked up now; after
        // inclusion the root would be another. A failure is kept and not raised, because the
        // handler may turn out to take a plain string.
        arg.resolved = true;
        arg.node = findPath(arg.s, arg.pathProblem);
      }
      OpenBinding open;
      // The caller pushes the returned binding next, so the current size is the index it will
      // have. The unfinished binding holds that place, which keeps the listeners in the order they
      // were written.
      open.binding = static_cast<uint16_t>(nodes_[node].bindings.size());
      open.where = what;
      open.className = std::string(className);
      open.handler = std::string(handlerName);
      // Stored without the leading slash: "/Room" becomes "Room", and "/" becomes empty, which
      // stands for the root.
      open.targetPath = std::string(targetPath.substr(1));
      open.arg = std::move(arg);
      nodes_[node].openBindings.push_back(std::move(open));
      return b;
    }
    // Without "target" the call goes to the template's root, not to the control that holds the
    // binding.
    b.target = hasTarget ? pathOrFail(node, targetEl, what, ".target") : 0;
    resolveCall(node, b, className, handlerName, quote(targetPath), arg, what);
    return b;
  }

  // Finds the behaviour and handler of a call on b.target and reads its argument.
  void resolveCall(int32_t node, BindingSpec& b, std::string_view className, std::string_view handlerName,
                   std::string_view targetLabel, const RawArg& arg, std::string_view what) {
    // Depends on the behaviours being on their nodes, which pass 1 and the copying of includes
    // have done; their field values are not needed.
    const auto& onTarget = nodes_[b.target].behaviours;
    size_t k = 0;
    if (!className.empty()) {
      const BehaviourClass* cls = lib_.registry().find(className);
      while (k < onTarget.size() && onTarget[k].cls != cls) ++k;
      if (k == onTarget.size())
        fail(node, cat(what, ": no behaviour ", className, " on the target ", targetLabel, " (", nodePath(b.target), ")"));
      // With a class given, that behaviour alone is asked for the handler; another behaviour on
      // the target that has one of the same name is not considered.
      b.handler = cls->handler(handlerName);
      if (!b.handler) fail(node, cat(what, ": ", className, " has no handler ", quote(handlerName)));
    } else {
      while (k < onTarget.size() && !(b.handler = onTarget[k].cls->handler(handlerName))) ++k;
      if (k == onTarget.size())
        fail(node, cat(what, ": no behaviour on the target ", targetLabel, " (", nodePath(b.target), ") has a handler ",
                       quote(handlerName)));
    }
    // The position on the target is kept along with the handler, as the handler alone does not say
    // which behaviour to call.
    b.behaviour = static_cast<uint16_t>(k);
    readArg(node, b, arg, cat(what, ": ", onTarget[k].cls->name(), ".", b.handler->name));
  }

  static RawArg rawArg(element e) {
    RawArg a;
    switch (e.type()) {
      case element_type::NULL_VALUE: a.kind = RawArg::Kind::Null; break;
      case element_type::INT64:
        a.kind = RawArg::Kind::Int;
        a.i = e.get_int64().value_unsafe();
        break;
      case element_type::UINT64:
        a.kind = RawArg::Kind::Int;
        // Too large for the signed field, so no value is kept. Whether that is an error is decided
        // in readArg, once the handler's kind is known.
        a.outOfRange = true;
        break;
      case element_type::DOUBLE:
        a.kind = RawArg::Kind::Float;
        a.d = e.get_double().value_unsafe();
        break;
      case element_type::BOOL:
        a.kind = RawArg::Kind::Bool;
        a.b = e.get_bool().value_unsafe();
        break;
      case element_type::STRING:
        a.kind = RawArg::Kind::String;
        a.s = std::string(e.get_string().value_unsafe());
        break;
      default: a.kind = RawArg::Kind::Other; break;
    }
    return a;
  }
  static const char* rawTypeName(const RawArg& a) {
    switch (a.kind) {
      case RawArg::Kind::Null: return "null";
      case RawArg::Kind::Int:
      case RawArg::Kind::Float: return "a number";
      case RawArg::Kind::Bool: return "a bool";
      case RawArg::Kind::String: return "a string";
      default: return "a list or an object";
    }
  }

  // Used both for this file's calls and for open bindings of includes, which is why it takes a
  // RawArg instead of JSON. The handler must already be set, because its kind decides how the
  // argument is read.
  void readArg(int32_t node, BindingSpec& b, const RawArg& arg, const std::string& what) {
    ArgKind kind = b.handler->arg;
    const bool hasArg = arg.kind != RawArg::Kind::Absent;
    if (kind == ArgKind::None) {
      if (hasArg) fail(node, cat(what, " takes no argument, but \"arg\" is given"));
      return;
    }
    // Object kinds may go without an argument, as they fall back to the control's own object
    // below.
    if (!isObjectArg(kind) && !hasArg) fail(node, cat(what, " takes ", argKindName(kind), " \"arg\", which is missing"));
    auto expected = [&](const char* shape) {
      fail(node, cat(what, " arg: expected ", shape, ", got ",
                     kind == ArgKind::Int && arg.kind == RawArg::Kind::Float ? "a fraction" : rawTypeName(arg)));
    };
    switch (kind) {
      case ArgKind::Int: {
        if (arg.kind != RawArg::Kind::Int) expected("a whole number");
        if (arg.outOfRange || arg.i < std::numeric_limits<int>::min() || arg.i > std::numeric_limits<int>::max())
          fail(node, cat(what, " arg: number out of range"));
        b.arg = HandlerArg::integer(static_cast<int>(arg.i));
        b.noteArg = std::to_string(arg.i);
        return;
      }
      case ArgKind::Float: {
        if (arg.kind != RawArg::Kind::Int && arg.kind != RawArg::Kind::Float) expected("a number");
        // A whole number is accepted where a float is wanted, so 2 and 2.0 mean the same. The
        // reverse does not hold: an int handler refuses 2.0.
        double v = arg.kind == RawArg::Kind::Int ? static_cast<double>(arg.i) : arg.d;
        if (arg.outOfRange || !std::isfinite(v) || std::fabs(v) > FLT_MAX) fail(node, cat(what, " arg: number out of range"));
        b.arg = HandlerArg::number(static_cast<float>(v));
        // The note is made from the double as read, not from the narrowed float, to stay close to
        // what was written.
        b.noteArg = formatNumber(v);
        return;
      }
      case ArgKind::Bool:
        if (arg.kind != RawArg::Kind::Bool) expected("true or false");
        b.arg = HandlerArg::boolean(arg.b);
        b.noteArg = arg.b ? "true" : "false";
        return;
      case ArgKind::String:
        if (arg.kind != RawArg::Kind::String) expected("a string");
        b.arg = HandlerArg::text(arg.s);
        b.noteArg = arg.s;
        return;
      default: break;
    }
    // Object and widget kinds: a path, or the control's own object when omitted.
    b.arg = HandlerArg::object(nullptr);
    // The object itself is recorded as the index argNode, since a template holds no live objects
    // to point to.
    ValueKind widget = widgetOfArg(kind);
    if (!hasArg) {
      // The fallback is the control itself, so it must carry the widget the handler wants: a
      // handler taking a slider needs "arg" when it is bound on a plain button.
      if (!hasWidget(node, widget))
        fail(node, cat(what, " takes ", widgetName(widget), " and this object has none; give \"arg\""));
      b.argNode = node;
      return;
    }
    if (arg.kind != RawArg::Kind::String) expected("a path");
    std::string why = arg.pathProblem;
    // An argument that came with an open binding was looked up in the included template and has
    // since been shifted with its nodes. Looking the text up again here would start from the wrong
    // root.
    b.argNode = arg.resolved ? arg.node : findPath(arg.s, why);
    if (b.argNode < 0) fail(node, cat(what, " arg: ", why));
    b.noteArg = arg.s;
    if (!hasWidget(b.argNode, widget))
      fail(node, cat(what, " arg: object at ", quote(b.noteArg), " has no ", widgetName(widget)));
  }

  // Bindings of included templates that name this template's root ("/"): resolved now
  // that the whole tree is known.
  void resolveIncludedOpenBindings() {
    for (size_t i = 0; i < nodes_.size(); ++i) {
      if (nodes_[i].openBindings.empty()) continue;
      const int32_t node = static_cast<int32_t>(i);
      // Taken off the node so the finished template no longer counts as include-only because of
      // them.
      std::vector<OpenBinding> open = std::move(nodes_[i].openBindings);
      nodes_[i].openBindings.clear();
      for (const OpenBinding& ob : open) {
        // The placeholder left by binding, whose event is already right. The index still holds
        // because the node's bindings were copied as a whole and nothing has been added to them
        // since.
        BindingSpec& b = nodes_[i].bindings[ob.binding];
        std::string label = cat("\"/", ob.targetPath, "\"");
        if (ob.targetPath.empty()) {
          b.target = 0;
        } else {
          std::string why;
          // Starts at this template's root, so a leading slash reaches exactly one template
          // outward.
          b.target = findPath(ob.targetPath, why);
          if (b.target < 0) fail(node, cat(ob.where, ".target ", label, ": ", why));
        }
        // Repeated although binding has checked it, because resolveCall relies on the class being
        // known.
        if (!ob.className.empty() && !lib_.registry().find(ob.className))
          fail(node, cat(ob.where, ": unknown behaviour class ", quote(ob.className)));
        resolveCall(node, b, ob.className, ob.handler, label, ob.arg, ob.where);
      }
    }
  }

  void readAnimator(int32_t node, element e) {
    AnimatorSpec a;
    bool hasAutoPlay = false;
    eachKey(node, e, "animator", {"autoPlay", "clips"}, [&](size_t k, element v) {
      if (k == 0) {
        a.autoPlay = std::string(string(node, v, "animator.autoPlay"));
        hasAutoPlay = true;
        return;
      }
      size_t ci = 0;
      for (element clipEl : list(node, v, "animator.clips")) a.clips.push_back(readClip(node, clipEl, cat("animator.clips[", ci++, "]")));
    });
    // Checked after both keys are read, since "autoPlay" may come before "clips". An empty name
    // counts as given and must match a clip too.
    if (hasAutoPlay) {
      bool found = false;
      for (const Animator::Clip& c : a.clips) found |= c.name == a.autoPlay;
      if (!found) fail(node, cat("animator.autoPlay: no clip named ", quote(a.autoPlay)));
    }
    nodes_[node].animator = std::move(a);
  }

  Animator::Clip readClip(int32_t node, element e, const std::string& what) {
    Animator::Clip c;
    bool hasName = false, hasLength = false;
    eachKey(node, e, what, {"name", "length", "loop", "tracks"}, [&](size_t k, element v) {
      switch (k) {
        case 0:
          c.name = std::string(string(node, v, what, ".name"));
          hasName = true;
          break;
        case 1:
          // Kept as a double, unlike the settings that are narrowed to float.
          c.length = number(node, v, what, ".length");
          if (c.length < 0) fail(node, cat(what, ".length: must not be negative"));
          hasLength = true;
          break;
        case 2: c.loop = boolean(node, v, what, ".loop"); break;
        case 3: {
          size_t ti = 0;
          for (element t : list(node, v, what, ".tracks")) c.tracks.push_back(readTrack(node, t, cat(what, ".tracks[", ti++, "]")));
          break;
        }
      }
    });
    if (!hasName) fail(node, cat(what, ": missing \"name\""));
    if (!hasLength)  // the clip lasts until its last key
      for (const Animator::Track& t : c.tracks)
        if (!t.keys.empty()) c.length = std::max(c.length, t.keys.back().time);
    return c;
  }

  Animator::Track readTrack(int32_t node, element e, const std::string& what) {
    Animator::Track t;
    bool hasProperty = false;
    eachKey(node, e, what, {"path", "property", "keys"}, [&](size_t k, element v) {
      switch (k) {
        case 0: {
          // The file gives the path from the template's root, like other paths; relativePath then
          // rewrites it for the animator.
          int32_t target = pathOrFail(node, v, what, ".path");
          t.path = relativePath(node, target, what);
          break;
        }
        case 1:
          t.property = enumValue<Animator::Property>(
              node, v, what,
              {{"posx", Animator::Property::PosX}, {"posy", Animator::Property::PosY}, {"rotz", Animator::Property::RotZ},
               {"scalex", Animator::Property::ScaleX}, {"scaley", Animator::Property::ScaleY},
               {"alpha", Animator::Property::Alpha}, {"fill", Animator::Property::Fill},
               {"active", Animator::Property::Active}},
              ".property");
          hasProperty = true;
          break;
        case 2: {
          size_t ki = 0;
          for (element key : list(node, v, what, ".keys")) {
            float tv[2];
            std::string kw = cat(what, ".keys[", ki++, "]");
            numbers(node, key, kw, 2, 2, "[time, value]", tv);
            // Equal times are allowed, so [0.5, 1] followed by [0.5, 0] makes a jump. Because
            // times do not decrease, the last key is also the latest, which readClip uses to find
            // a clip's length.
            if (tv[0] < 0 || (!t.keys.empty() && tv[0] < t.keys.back().time))
              fail(node, cat(kw, ": key times must not be negative and must not decrease"));
            t.keys.push_back({tv[0], tv[1]});
          }
          break;
        }
      }
    });
    if (!hasProperty) fail(node, cat(what, ": missing \"property\""));
    return t;
  }

  // The names from the animator's object down to target, as the animator looks it up.
  std::string relativePath(int32_t animator, int32_t target, const std::string& what) const {
    std::vector<int32_t> chain;
    int32_t n = target;
    // Climbs from the target until it meets the animator's node or passes the root at -1, so a
    // target outside the animator's subtree ends with n negative.
    while (n >= 0 && n != animator) {
      chain.push_back(n);
      n = nodes_[n].parent;
    }
    if (n != animator) fail(animator, cat(what, ".path: ", nodePath(target), " is not inside the animator's object"));
    std::string p;
    // The chain runs from the target upwards and is read backwards: for a target two levels down
    // it gives "Arm/Hand". The animator's own name is left out, so renaming its object through an
    // include does not break the tracks. The animator's own object gives an empty path.
    for (size_t i = chain.size(); i-- > 0;) {
      if (!p.empty()) p += '/';
      p += nodes_[chain[i]].name;
    }
    return p;
  }

  ContentLibrary& lib_;
  std::string resourcePath_, file_;
  // Shared by the whole chain of nested compiles; compileTemplateFile adds this template's path
  // before run and removes it afterwards.
  std::vector<std::string>& stack_;
  std::vector<NodeSpec> nodes_;
  std::vector<Deferred> deferred_;
  // Child indices per node for findPath, filled by buildChildLists between the passes; paths
  // cannot be looked up before that.
  std::vector<std::vector<int32_t>> children_;
};

std::unique_ptr<Template> compileTemplateFile(ContentLibrary& lib, std::string_view resourcePath,
                                              std::vector<std::string>& stack, ParserPool& parsers,
                                              std::string* error) {
  std::string file = lib.displayName(resourcePath);
  auto failWith = [&](std::string message) -> std::unique_ptr<Template> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  try {
    // Tested before the path is joined to the content root, so nothing is opened for a text that
    // is not a resource path.
    if (!isValidResourcePath(resourcePath)) return failWith(cat(quote(resourcePath), " is not a resource path"));
    std::filesystem::path path = lib.root() / (std::string(resourcePath) + ".json");
    // The depth is the number of templates already being compiled: 0 for a top-level load, 1 for
    // its includes. An include therefore parses in another slot and leaves the outer document,
    // which is still being read, untouched.
    ParserPool::Impl::Slot& slot = parsers.impl->at(stack.size());
    // The parser reads a little past the end of the text: the buffer carries that padding.
    size_t size = 0;
    switch (readWholeFile(path, slot.buffer, kMaxFileBytes, simdjson::SIMDJSON_PADDING, &size)) {
      case ReadStatus::Ok: break;
      case ReadStatus::Missing: return failWith(cat(file, ": no such file"));
      case ReadStatus::TooLarge: return failWith(cat(file, ": file too large"));
      case ReadStatus::Unreadable: return failWith(cat(file, ": cannot read the file"));
    }

    // A byte-order mark some editors write is not JSON; skip it.
    std::string_view json(slot.buffer.data(), static_cast<size_t>(size));
    // Moving the start forward leaves the end where it is, so the padding after the text still
    // serves the parser.
    if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);
    dom::element doc;
    // The false tells the parser not to copy the text to get padding, which holds because
    // readWholeFile was asked to leave that room.
    auto err = slot.parser.parse(json.data(), json.size(), false).get(doc);
    if (err != simdjson::SUCCESS) {
      if (err == simdjson::EMPTY) return failWith(cat(file, ": the file is empty"));
      // A second look at the text to find the line and column for the message. When it finds no
      // spot, the parser's own description is used.
      JsonErrorSpot spot = locateJsonError(json, kMaxJsonDepth);
      if (spot.found) return failWith(cat(file, ":", spot.line, ":", spot.column, ": malformed JSON: ", spot.what));
      return failWith(cat(file, ": malformed JSON: ", simdjson::error_message(err)));
    }

    // Pushed after parsing, since the slot above was chosen by the depth before this template
    // joined the chain.
    stack.emplace_back(resourcePath);
    struct Pop {
      std::vector<std::string>& s;
      // Runs on a normal return and when fail throws, so the caller's stack is back as it was
      // before any handler below builds its message.
      ~Pop() { s.pop_back(); }
    } pop{stack};
    return TemplateCompiler(lib, resourcePath, file, stack).run(doc, json.size());
  } catch (const ContentError& e) {
    // Already a complete line with file and object path, so nothing is added, unlike for the
    // exceptions below.
    return failWith(e.message);
  } catch (const std::bad_alloc&) {
    return failWith(cat(file, ": out of memory"));
  } catch (const std::exception& e) {
    return failWith(cat(file, ": ", e.what()));
  }
}

}  // namespace kh
