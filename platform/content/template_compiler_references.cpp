// Pass 2 of the template compiler: everything that refers into the tree. Paths, field
// values, bindings and animator tracks are resolved to node indices and registry entries.
#include <algorithm>

#include "platform/content/content_library.h"
#include "platform/content/template_compiler_state.h"

namespace kh {

// Resolves the parts of a template's JSON that pass 1 put off, turning paths into node indices,
// handler names into registry entries and JSON values into field settings. buildChildLists has to
// run first, because findPath walks children_; resolve then takes one Deferred at a time. findPath
// hands back a reason instead of failing, so callers can prefix it or keep it for later. A binding
// whose target starts with "/" is parked on its node as an open binding, and
// resolveIncludedOpenBindings completes it against the including template's tree. fail does not
// return, so the code after a check relies on what was checked.
void TemplateCompiler::buildChildLists() {
  children_.assign(nodes_.size(), {});
  // Node 0 is the root and nobody's child, so the loop starts at 1. Going up by index keeps each
  // list in index order, which decides which of two siblings with the same name findPath returns.
  for (size_t i = 1; i < nodes_.size(); ++i) children_[nodes_[i].parent].push_back(static_cast<int32_t>(i));
}

// The node at a path of child names from the root ("." is the root), or -1 with the reason.
int32_t TemplateCompiler::findPath(std::string_view path, std::string& why) const {
  // The loop below would reject an empty path too, but with the message for an empty name between
  // slashes.
  if (path.empty()) {
    why = "empty path";
    return -1;
  }
  int32_t cur = 0;
  size_t start = 0;
  // i runs one past the last character so that the end of the path closes a part just as a slash
  // does: "a/b" yields "a" at i = 1 and "b" at i = 3.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string_view part = path.substr(start, i - start);
    start = i + 1;
    // "." is skipped wherever it stands, so "./a/." equals "a". There is no way up: ".." is looked
    // up like an ordinary child name.
    if (part == ".") continue;
    // Catches "a//b", a trailing slash as in "a/" and a leading one as in "/a". Callers that give
    // a leading slash a meaning must strip it first.
    if (part.empty()) {
      why = cat("no object at path ", quote(path), " (empty name in the path)");
      return -1;
    }
    int32_t next = -1;
    for (int32_t c : children_[cur])
      if (nodes_[c].name == part) {
        // The first match wins; a later sibling of the same name cannot be reached by path.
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

// The path is read from the root, not from node, which serves only to place the message. The
// result is a valid index, never -1.
int32_t TemplateCompiler::pathOrFail(int32_t node, element e, std::string_view what, std::string_view sfx) const {
  std::string_view p = string(node, e, what, sfx);
  std::string why;
  int32_t n = findPath(p, why);
  if (n < 0) fail(node, cat(what, sfx, ": ", why));
  return n;
}

const char* TemplateCompiler::widgetName(ValueKind k) {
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
bool TemplateCompiler::hasWidget(int32_t n, ValueKind k) const {
  const NodeSpec& s = nodes_[n];
  switch (k) {
    case ValueKind::Image: return s.image.has_value();
    case ValueKind::Text: return s.text.has_value();
    case ValueKind::Input: return s.input.has_value();
    case ValueKind::Button: return s.button.has_value();
    case ValueKind::Toggle: return s.toggle.has_value();
    case ValueKind::Slider: return s.slider.has_value();
    // Object lands here: every node is an object, so callers can check all reference kinds the
    // same way.
    default: return true;
  }
}
// Translates argument kinds to value kinds so that hasWidget and widgetName serve handler
// arguments and behaviour fields alike. Kinds without a widget become Object, which hasWidget
// accepts on any node.
ValueKind TemplateCompiler::widgetOfArg(ArgKind a) {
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

void TemplateCompiler::resolve(const Deferred& d) {
  switch (d.kind) {
    case Deferred::Kind::Ref: {
      // An explicit null is stored as -1, meaning no reference; anything else must be a path that
      // resolves.
      int32_t n = d.json.is_null() ? -1 : pathOrFail(d.node, d.json, d.key);
      NodeSpec& s = nodes_[d.node];
      // The cases dereference optional parts without a check, so a Ref may only be deferred for a
      // node whose matching toggle, slider or scroll is already set.
      switch (d.ref) {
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
        // Has to finish before the push_back: for an open binding, binding() records
        // bindings.size() as the place its result is about to take. With two bindings present it
        // records 2, and the push_back then fills index 2.
        BindingSpec b = binding(d.node, d.event, item, cat(d.key, "[", i++, "]"));
        nodes_[d.node].bindings.push_back(std::move(b));  // an open binding keeps its place here too
      }
      break;
    }
    case Deferred::Kind::Animator: readAnimator(d.node, d.json); break;
    case Deferred::Kind::Fields: readFields(d.node, d.behaviour, d.json); break;
  }
}

// Settings are gathered in a local list and replace the behaviour's fields in one go at the end,
// so whatever was there before is dropped, not merged.
void TemplateCompiler::readFields(int32_t node, uint16_t which, element fields) {
  const BehaviourClass* cls = nodes_[node].behaviours[which].cls;
  std::vector<FieldSetting> out;
  for (auto kv : objectOf(fields)) {
    const FieldInfo* f = cls->field(kv.key);
    if (!f) fail(node, cat("unknown field ", quote(kv.key), " of ", cls->name()));
    // The parsed JSON object keeps repeated keys, so a field given twice would otherwise end up as
    // two settings.
    for (const FieldSetting& s : out)
      if (s.field == f) fail(node, cat("field ", quote(kv.key), " of ", cls->name(), " is given twice"));
    std::string what = cat("field ", quote(kv.key), " of ", cls->name());
    ContentValue v;
    // A list field fills only items, one scalarValue per element; an empty list is accepted and
    // leaves items empty.
    if (f->isList) {
      size_t i = 0;
      for (element item : list(node, kv.value, what)) {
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

// The kind decides which member of the result carries the value: node for objects and widgets, i
// for ints and bools, f for floats, vectors and colors. A reader has to go by the same kind to
// find it.
ContentValue TemplateCompiler::scalarValue(int32_t node, ValueKind kind, element e, std::string_view what) {
  ContentValue v;
  switch (kind) {
    case ValueKind::Object:
    case ValueKind::Image:
    case ValueKind::Text:
    case ValueKind::Input:
    case ValueKind::Button:
    case ValueKind::Toggle:
    case ValueKind::Slider: {
      // Null is allowed for references and leaves v.node at its default, skipping the widget
      // check.
      if (e.is_null()) break;
      // Checked ahead of pathOrFail, whose own message would ask for a string and not mention that
      // null is accepted. It also makes the unchecked get_string further down valid.
      if (e.type() != element_type::STRING) fail(node, cat(what, ": expected a path or null, got ", typeName(e)));
      v.node = pathOrFail(node, e, what);
      if (!hasWidget(v.node, kind))
        fail(node, cat(what, ": object at ", quote(e.get_string().value_unsafe()), " has no ", widgetName(kind)));
      break;
    }
    case ValueKind::Sprite:
      if (!e.is_null()) v.sprite = lib_.sprite(resource(node, e, what));
      break;
    case ValueKind::Int: v.i = integer(node, e, what); break;
    case ValueKind::Float: v.f[0] = real(node, e, what); break;
    case ValueKind::Bool: v.i = boolean(node, e, what) ? 1 : 0; break;
    case ValueKind::String: v.s = std::string(string(node, e, what)); break;
    case ValueKind::Vec2: {
      Vec2 p = vec2(node, e, what);
      v.f[0] = p.x;
      v.f[1] = p.y;
      break;
    }
    case ValueKind::Vec3: {
      // Two numbers are enough: [1, 2] gives z = 0.
      Vec3 p = vec3(node, e, what);
      v.f[0] = p.x;
      v.f[1] = p.y;
      v.f[2] = p.z;
      break;
    }
    case ValueKind::Color: {
      // Three numbers are enough: alpha is then 1.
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

BindingSpec TemplateCompiler::binding(int32_t node, BindingEvent event, element e, const std::string& what) {
  // JSON keys can come in any order, so the values are only collected first, and the rules on
  // which keys go together are checked once all are known. An element may be read only if its flag
  // is set.
  element callEl, targetEl, argEl, showEl, valueEl;
  bool hasCall = false, hasTarget = false, hasArg = false, hasShow = false, hasValue = false;
  eachKey(node, e, what, {"call", "target", "arg", "setActive", "value"}, [&](size_t k, element v) {
    // k is the position in the key list above, so the cases must stay in step with that list.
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
    // pathOrFail has already established that showEl is a string. The path is kept as written in
    // the template.
    b.noteArg = std::string(showEl.get_string().value_unsafe());
    return b;
  }
  if (!hasCall) fail(node, cat(what, ": needs \"call\" or \"setActive\""));
  if (hasValue) fail(node, cat(what, ": \"value\" belongs to \"setActive\" bindings"));
  // "Class.Handler", or "Handler" for the first behaviour on the target that has it.
  std::string_view call = string(node, callEl, what, ".call");
  // "Door.Open" splits into class "Door" and handler "Open"; plain "Open" leaves className empty,
  // which resolveCall takes as a search through all behaviours of the target.
  size_t dot = call.find('.');
  std::string_view className, handlerName = call;
  if (dot != std::string_view::npos) {
    className = call.substr(0, dot);
    handlerName = call.substr(dot + 1);
  }
  // The first test rejects ".Open", where a dot is present but the class is empty. The others
  // reject "Door." and a second dot, as in "A.B.C".
  if (className.empty() != (dot == std::string_view::npos) || handlerName.empty() ||
      handlerName.find('.') != std::string_view::npos)
    fail(node, cat(what, ": \"call\" must be \"Class.Handler\" or \"Handler\", got ", quote(call)));
  // Tested here, before the target is looked at, so that an unknown class in an open binding is
  // reported while its own template compiles. resolveCall also counts on the class being
  // registered.
  if (!className.empty() && !lib_.registry().find(className))
    fail(node, cat(what, ": unknown behaviour class ", quote(className)));
  // A missing "arg" stays apart from "arg": null, which rawArg turns into Kind::Null and which
  // counts as given.
  RawArg arg = hasArg ? rawArg(argEl) : RawArg{};

  std::string_view targetPath = ".";
  if (hasTarget) targetPath = string(node, targetEl, what, ".target");
  if (!targetPath.empty() && targetPath.front() == '/') {
    // From the including template's root: checked when a template includes this one.
    if (arg.kind == RawArg::Kind::String) {
      // The argument path, unlike the target, belongs to this template's tree, so it is looked up
      // now. A failed lookup is only noted in pathProblem: the handler is not known yet and may
      // take a plain string, for which a missing object is no error.
      arg.resolved = true;
      arg.node = findPath(arg.s, arg.pathProblem);
    }
    OpenBinding open;
    open.binding = static_cast<uint16_t>(nodes_[node].bindings.size());
    open.where = what;
    open.className = std::string(className);
    open.handler = std::string(handlerName);
    // "/hud/score" is kept as "hud/score", and "/" alone as an empty path, which later stands for
    // the including template's root.
    open.targetPath = std::string(targetPath.substr(1));
    open.arg = std::move(arg);
    nodes_[node].openBindings.push_back(std::move(open));
    // Only event is filled in; the caller stores this entry as the placeholder that the open
    // binding's index points at.
    return b;
  }
  // Without "target" the call goes to the root, node 0, in line with the "." used as its label.
  b.target = hasTarget ? pathOrFail(node, targetEl, what, ".target") : 0;
  resolveCall(node, b, className, handlerName, quote(targetPath), arg, what);
  return b;
}

// Finds the behaviour and handler of a call on b.target and reads its argument.
void TemplateCompiler::resolveCall(int32_t node, BindingSpec& b, std::string_view className,
                                   std::string_view handlerName, std::string_view targetLabel, const RawArg& arg,
                                   std::string_view what) {
  const auto& onTarget = nodes_[b.target].behaviours;
  // k ends as the index of the chosen behaviour in the target's list. If the target carries the
  // same class twice, the first one is taken.
  size_t k = 0;
  if (!className.empty()) {
    // Not checked for null: both callers have made sure that a non-empty class name is registered.
    const BehaviourClass* cls = lib_.registry().find(className);
    while (k < onTarget.size() && onTarget[k].cls != cls) ++k;
    if (k == onTarget.size())
      fail(node, cat(what, ": no behaviour ", className, " on the target ", targetLabel, " (", nodePath(b.target), ")"));
    b.handler = cls->handler(handlerName);
    if (!b.handler) fail(node, cat(what, ": ", className, " has no handler ", quote(handlerName)));
  } else {
    while (k < onTarget.size() && !(b.handler = onTarget[k].cls->handler(handlerName))) ++k;
    // The search above assigns b.handler as it goes, so when it stops early, handler and k belong
    // to the same behaviour. Reaching the end means none of them has the handler.
    if (k == onTarget.size())
      fail(node, cat(what, ": no behaviour on the target ", targetLabel, " (", nodePath(b.target), ") has a handler ",
                     quote(handlerName)));
  }
  b.behaviour = static_cast<uint16_t>(k);
  readArg(node, b, arg, cat(what, ": ", onTarget[k].cls->name(), ".", b.handler->name));
}

// Copies the argument out of the JSON without judging it, since what is valid depends on the
// handler, which an open binding does not know yet. readArg does the checking.
RawArg TemplateCompiler::rawArg(element e) {
  RawArg a;
  switch (e.type()) {
    case element_type::NULL_VALUE: a.kind = RawArg::Kind::Null; break;
    case element_type::INT64:
      a.kind = RawArg::Kind::Int;
      a.i = e.get_int64().value_unsafe();
      break;
    // simdjson uses this type only for whole numbers above the int64 range, such as
    // 9223372036854775808, so the value is not kept and only the flag is set.
    case element_type::UINT64:
      a.kind = RawArg::Kind::Int;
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
const char* TemplateCompiler::rawTypeName(const RawArg& a) {
  switch (a.kind) {
    case RawArg::Kind::Null: return "null";
    case RawArg::Kind::Int:
    case RawArg::Kind::Float: return "a number";
    case RawArg::Kind::Bool: return "a bool";
    case RawArg::Kind::String: return "a string";
    // Absent would land here as well, but readArg deals with a missing argument before it asks for
    // a type name.
    default: return "a list or an object";
  }
}

void TemplateCompiler::readArg(int32_t node, BindingSpec& b, const RawArg& arg, const std::string& what) {
  ArgKind kind = b.handler->arg;
  const bool hasArg = arg.kind != RawArg::Kind::Absent;
  if (kind == ArgKind::None) {
    if (hasArg) fail(node, cat(what, " takes no argument, but \"arg\" is given"));
    return;
  }
  // Object and widget arguments may be left out, as they fall back to the control's own object;
  // all other kinds must be given.
  if (!isObjectArg(kind) && !hasArg) fail(node, cat(what, " takes ", argKindName(kind), " \"arg\", which is missing"));
  // Always ends in fail, so the code after a call to it can count on the right kind. For an Int
  // argument a JSON double is called "a fraction", because "expected a whole number, got a number"
  // would not help.
  auto expected = [&](const char* shape) {
    fail(node, cat(what, " arg: expected ", shape, ", got ",
                   kind == ArgKind::Int && arg.kind == RawArg::Kind::Float ? "a fraction" : rawTypeName(arg)));
  };
  switch (kind) {
    case ArgKind::Int: {
      if (arg.kind != RawArg::Kind::Int) expected("a whole number");
      // outOfRange comes first because arg.i holds no value from the JSON in that case. The limits
      // are those of int, so 2147483648 is refused.
      if (arg.outOfRange || arg.i < std::numeric_limits<int>::min() || arg.i > std::numeric_limits<int>::max())
        fail(node, cat(what, " arg: number out of range"));
      b.arg = HandlerArg::integer(static_cast<int>(arg.i));
      b.noteArg = std::to_string(arg.i);
      return;
    }
    case ArgKind::Float: {
      if (arg.kind != RawArg::Kind::Int && arg.kind != RawArg::Kind::Float) expected("a number");
      // Whole numbers are welcome for a float argument: 3 becomes 3.0.
      double v = arg.kind == RawArg::Kind::Int ? static_cast<double>(arg.i) : arg.d;
      // The limit is tested on the double, before the narrowing cast; 1e39 is a fine double but
      // does not fit a float.
      if (arg.outOfRange || !std::isfinite(v) || std::fabs(v) > FLT_MAX) fail(node, cat(what, " arg: number out of range"));
      b.arg = HandlerArg::number(static_cast<float>(v));
      // Written from the double, so the note shows the number as given and not its float rounding.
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
  // b.arg is just a null object at this stage; argNode says which node is meant.
  ValueKind widget = widgetOfArg(kind);
  if (!hasArg) {
    // The fallback is the node that holds the binding, not the call's target, and it must carry
    // the widget the handler asks for.
    if (!hasWidget(node, widget))
      fail(node, cat(what, " takes ", widgetName(widget), " and this object has none; give \"arg\""));
    b.argNode = node;
    return;
  }
  if (arg.kind != RawArg::Kind::String) expected("a path");
  std::string why = arg.pathProblem;
  // A resolved argument was looked up in its own template's tree. Searching again from this root
  // could find another object or none, so the stored index, or the stored reason, is used.
  b.argNode = arg.resolved ? arg.node : findPath(arg.s, why);
  if (b.argNode < 0) fail(node, cat(what, " arg: ", why));
  b.noteArg = arg.s;
  if (!hasWidget(b.argNode, widget))
    fail(node, cat(what, " arg: object at ", quote(b.noteArg), " has no ", widgetName(widget)));
}

// Bindings of included templates that name this template's root ("/"): resolved now
// that the whole tree is known.
void TemplateCompiler::resolveIncludedOpenBindings() {
  // Must come before this template's own bindings are read: binding() parks their "/" targets in
  // the same lists, and this loop would then resolve them against this root instead of the next
  // template's.
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].openBindings.empty()) continue;
    const int32_t node = static_cast<int32_t>(i);
    // The list is taken off the node, so nothing stays open and no binding is completed twice.
    std::vector<OpenBinding> open = std::move(nodes_[i].openBindings);
    nodes_[i].openBindings.clear();
    for (const OpenBinding& ob : open) {
      // The placeholder that binding() left at this index is completed in place, so the order of
      // the bindings is kept. The index holds only as long as nothing is inserted before it.
      BindingSpec& b = nodes_[i].bindings[ob.binding];
      std::string label = cat("\"/", ob.targetPath, "\"");
      // Plain "/" is the root itself; findPath would reject the empty path.
      if (ob.targetPath.empty()) {
        b.target = 0;
      } else {
        std::string why;
        b.target = findPath(ob.targetPath, why);
        if (b.target < 0) fail(node, cat(ob.where, ".target ", label, ": ", why));
      }
      if (!ob.className.empty() && !lib_.registry().find(ob.className))
        fail(node, cat(ob.where, ": unknown behaviour class ", quote(ob.className)));
      resolveCall(node, b, ob.className, ob.handler, label, ob.arg, ob.where);
    }
  }
}

void TemplateCompiler::readAnimator(int32_t node, element e) {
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
  // Checked after all keys are read, since "autoPlay" may stand before "clips". The flag tells a
  // missing key, which is fine, from an empty string, which has to match a clip name like any
  // other.
  if (hasAutoPlay) {
    bool found = false;
    for (const Animator::Clip& c : a.clips) found |= c.name == a.autoPlay;
    if (!found) fail(node, cat("animator.autoPlay: no clip named ", quote(a.autoPlay)));
  }
  nodes_[node].animator = std::move(a);
}

Animator::Clip TemplateCompiler::readClip(int32_t node, element e, const std::string& what) {
  Animator::Clip c;
  bool hasName = false, hasLength = false;
  eachKey(node, e, what, {"name", "length", "loop", "tracks"}, [&](size_t k, element v) {
    switch (k) {
      case 0:
        c.name = std::string(string(node, v, what, ".name"));
        hasName = true;
        break;
      case 1:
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
  // readTrack keeps key times from decreasing, so the last key of each track is its latest: tracks
  // ending at 0.5 and 2 give a length of 2. A given length stands even if keys lie beyond it.
  if (!hasLength)  // the clip lasts until its last key
    for (const Animator::Track& t : c.tracks)
      if (!t.keys.empty()) c.length = std::max(c.length, t.keys.back().time);
  return c;
}

Animator::Track TemplateCompiler::readTrack(int32_t node, element e, const std::string& what) {
  Animator::Track t;
  bool hasProperty = false;
  eachKey(node, e, what, {"path", "property", "keys"}, [&](size_t k, element v) {
    switch (k) {
      case 0: {
        // The template writes the path from the root, but the track stores it relative to the
        // animator's object, hence the two steps. "path" may be left out, which leaves t.path at
        // its default.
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
          // Equal times pass, so 0, 1, 1 is valid while 1, 0.5 is not. The check for an empty list
          // guards back() on the first key.
          if (tv[0] < 0 || (!t.keys.empty() && tv[0] < t.keys.back().time))
            fail(node, cat(kw, ": key times must not be negative and must not decrease"));
          t.keys.push_back({tv[0], tv[1]});
        }
        break;
      }
    }
  });
  // "property" is the one required key; a track without "keys" is accepted and simply has none.
  if (!hasProperty) fail(node, cat(what, ": missing \"property\""));
  return t;
}

// The names from the animator's object down to target, as the animator looks it up.
std::string TemplateCompiler::relativePath(int32_t animator, int32_t target, const std::string& what) const {
  std::vector<int32_t> chain;
  int32_t n = target;
  // Climbs the parent links until it meets the animator or runs past the root to a negative index,
  // which means target lies elsewhere in the tree.
  while (n >= 0 && n != animator) {
    chain.push_back(n);
    n = nodes_[n].parent;
  }
  if (n != animator) fail(animator, cat(what, ".path: ", nodePath(target), " is not inside the animator's object"));
  std::string p;
  // The chain was gathered from the target upwards, so it is read backwards: fill, bar becomes
  // "bar/fill". If target is the animator's own object, the chain is empty and so is the path.
  for (size_t i = chain.size(); i-- > 0;) {
    if (!p.empty()) p += '/';
    p += nodes_[chain[i]].name;
  }
  return p;
}

}  // namespace kh
