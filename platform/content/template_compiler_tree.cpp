// Pass 1 of the template compiler: the tree. Names, transforms, widget settings and
// behaviour classes are read node by node, and included templates are copied in, so that
// the final tree is known; whatever refers into the tree is deferred to pass 2.
#include <algorithm>

#include "platform/content/content_library.h"
#include "platform/content/template_compiler_state.h"

namespace kh {

namespace {

// Keys of a node; the order gives each its bit for duplicate checks.
enum NodeKey {
  kName, kActive, kTag, kPos, kRot, kScale, kSize, kPivot, kImage, kText, kInput, kButton, kToggle, kSlider,
  kScroll, kPointer, kAnimator, kCollider, kBody, kBehaviours, kChildren, kInclude
};
// Must keep the same order as NodeKey: compileNode uses a key's position in this table as the enum
// value in its switch. "pos" at position 3 is kPos, so a key added to one list goes at the same
// place in the other.
constexpr std::string_view kNodeKeys[] = {
    "name", "active", "tag", "pos", "rot", "scale", "size", "pivot", "image", "text", "input", "button", "toggle",
    "slider", "scroll", "pointer", "animator", "collider", "body", "behaviours", "children", "include"};
// What may stand beside "include": keys that override a plain setting of the copied root, and
// "children", which adds nodes below it. Widgets, collider, body and behaviours come from the
// included template alone.
bool allowedWithInclude(size_t k) {
  return k == kName || k == kActive || k == kTag || k == kPos || k == kRot || k == kScale || k == kSize ||
         k == kPivot || k == kChildren || k == kInclude;
}

}  // namespace

// Appends the node first and its children afterwards, depth first, so a parent's index is always
// lower than its children's and the root is entry 0; applyInclude relies on both. childIndex
// serves only the error message. Nodes are reached as nodes_[idx] rather than through a kept
// reference, because the recursion grows the vector and may move its storage.
void TemplateCompiler::compileNode(element e, int32_t parent, size_t childIndex) {
  if (e.type() != element_type::OBJECT) {
    // The root has no parent node to report against, so its message names the "root" key instead.
    // Here and below the code counts on fail not returning.
    if (parent < 0) fail(-1, cat("\"root\": expected an object, got ", typeName(e)));
    fail(parent, cat("children[", childIndex, "]: expected an object, got ", typeName(e)));
  }
  if (nodes_.size() >= kMaxObjects) fail(parent, "too many objects");
  const int32_t idx = static_cast<int32_t>(nodes_.size());
  nodes_.emplace_back();
  nodes_[idx].parent = parent;
  dom::object obj = objectOf(e);

  element nameEl;
  // The name is read ahead of the other keys because it is required, and because it has to survive
  // the include step, which overwrites the whole node.
  if (obj["name"].get(nameEl) != simdjson::SUCCESS) fail(idx, "missing \"name\"");
  std::string name(string(idx, nameEl, "name"));
  if (name.empty()) fail(idx, "\"name\" is empty");
  if (name.find('/') != std::string::npos) fail(idx, cat("name ", quote(name), " contains '/'"));
  // The cast to unsigned matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise
  // read as -61, fall below 0x20 and be refused.
  for (char ch : name)  // names appear in messages, which stay on one line
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) fail(idx, cat("name ", quote(name), " contains a control character"));
  nodes_[idx].name = name;

  element includeEl;
  // The include is applied before the remaining keys, wherever it stands in the object. Copying
  // the template replaces the whole node, so a "pos" read earlier would be lost; read afterwards,
  // it overrides the template's.
  bool included = obj["include"].get(includeEl) == simdjson::SUCCESS;
  if (included) {
    for (auto kv : obj) {
      size_t k = 0;
      while (k < std::size(kNodeKeys) && kNodeKeys[k] != kv.key) ++k;
      // Only known keys are refused here. An unknown one runs k to the end of the table and is
      // passed over by this loop.
      if (k < std::size(kNodeKeys) && !allowedWithInclude(k))
        fail(idx, cat("\"", kv.key, "\" cannot be used with \"include\" (only name, active, tag, pos, rot, "
                      "scale, size, pivot and children can)"));
    }
    applyInclude(idx, resource(idx, includeEl, "include"));
    // The copy brought in the name of the template's root; the name given by the including node
    // wins.
    nodes_[idx].name = name;
  }

  // The collider and the children are only remembered during the key loop and read after it, so
  // the order of keys in the file does not matter. The collider needs the final size, and the
  // children must not be appended while the node is still being read.
  bool colliderGiven = false;
  element colliderEl, childrenEl;
  bool hasChildren = false;
  eachKeyOf(idx, e, "", kNodeKeys, std::size(kNodeKeys), [&](size_t k, element v) {
    // This reference holds only while nothing is appended to nodes_ inside the callback. Compiling
    // the children from here could leave it dangling.
    NodeSpec& n = nodes_[idx];
    switch (k) {
      case kName:
      case kInclude: break;
      case kActive: n.active = boolean(idx, v, "active"); break;
      case kTag: n.tag = std::string(string(idx, v, "tag")); break;
      case kPos: n.pos = vec3(idx, v, "pos"); break;
      case kRot:
        // A single number turns about z: 90 gives {0, 0, 90}.
        if (isNumber(v)) {
          n.rot = {0, 0, real(idx, v, "rot")};
        } else {
          float r[3];
          numbers(idx, v, "rot", 3, 3, "a number or [x, y, z]", r);
          n.rot = {r[0], r[1], r[2]};
        }
        break;
      case kScale:
        // A single number scales all three axes alike: 2 gives {2, 2, 2}.
        if (isNumber(v)) {
          float s = real(idx, v, "scale");
          n.scale = {s, s, s};
        } else {
          // Filled with ones beforehand so that the two-number form leaves z unscaled: [2, 3]
          // gives {2, 3, 1}.
          float s[3] = {1, 1, 1};
          numbers(idx, v, "scale", 2, 3, "a number, [sx, sy] or [sx, sy, sz]", s);
          n.scale = {s[0], s[1], s[2]};
        }
        break;
      // Not the last word on the size: after the loop a native-size image, the node's own or one
      // copied by an include, replaces it with its sprite's size.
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
        // The node gets an empty animator at once; its contents wait for pass 2, when the nodes
        // below this one exist too.
        nodes_[idx].animator.emplace();
        defer(Deferred::Kind::Animator, idx, v);
        break;
      case kCollider:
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

  // After an include these nodes land behind the copied ones and hang from the copied root, next
  // to the children the template brought along.
  if (hasChildren) {
    size_t i = 0;
    for (element child : list(idx, childrenEl, "children")) compileNode(child, idx, i++);
  }
}

// Copies a compiled template's flat node list into this one: its root onto the node at idx, the
// rest appended. This needs idx to be the last entry, because only then does source node i land at
// idx + i and one offset corrects every index. With idx 5 and three source nodes, nodes 1 and 2
// land at 6 and 7, and a parent of 1 becomes 6. The template's references are already node
// indexes, so nothing is deferred again.
void TemplateCompiler::applyInclude(int32_t idx, std::string_view path) {
  LoadResult r = lib_.loadNested(path, stack_);
  if (!r) fail(idx, cat("include ", quote(path), ": ", r.error));
  const std::vector<NodeSpec>& src = r.tmpl->nodes_;
  // One is taken off because the template's root reuses the entry at idx: 10 nodes and a template
  // of 4 make 13. The subtraction cannot wrap, since that entry already exists.
  if (nodes_.size() - 1 + src.size() > kMaxObjects) fail(idx, cat("include ", quote(path), ": too many objects"));
  // Saved because the copy overwrites it with the parent of the template's root, which has none.
  int32_t parent = nodes_[idx].parent;
  nodes_[idx] = src[0];
  nodes_[idx].parent = parent;
  shiftRefs(nodes_[idx], idx);
  for (size_t i = 1; i < src.size(); ++i) {
    nodes_.push_back(src[i]);
    NodeSpec& n = nodes_.back();
    // No check for a negative parent is needed: past entry 0 each node of a template has one.
    n.parent += idx;
    shiftRefs(n, idx);
  }
}

// Moves every node index of a copied node by off (its template now starts at off).
void TemplateCompiler::shiftValue(ContentValue& v, int32_t off) {
  // A negative index means no node and has to stay so; shifting -1 by 5 would give 4, an unrelated
  // node.
  if (v.node >= 0) v.node += off;
  for (ContentValue& item : v.items) shiftValue(item, off);
}
// Leaves n.parent to applyInclude. A new field that holds a node index has to be added here as
// well, or included templates would keep indexes counted from their own root.
void TemplateCompiler::shiftRefs(NodeSpec& n, int32_t off) {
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
  for (OpenBinding& ob : n.openBindings) shift(ob.arg.node);
}

// Fills a local spec and stores it whole at the end, so keys left out keep the defaults of
// ImageSpec. The other widget readers below work the same way.
void TemplateCompiler::readImage(int32_t idx, element e) {
  ImageSpec im;
  eachKey(idx, e, "image",
          {"sprite", "color", "fill", "fillMethod", "fillOrigin", "clockwise", "enabled", "raycast", "preserveAspect",
           "nativeSize", "part"},
          [&](size_t k, element v) {
            // k is the key's position in the list passed to eachKey, from "sprite" at 0 to "part"
            // at 10. Inserting a key in the middle means renumbering the cases; this holds for
            // each numbered switch below.
            switch (k) {
              case 0:
                // An explicit null is accepted and means no sprite, the same as leaving the key
                // out.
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
              case 10: {
                float p[4];
                numbers(idx, v, "image.part", 4, 4, "[x, y, width, height]", p);
                if (!(p[2] > 0 && p[3] > 0) || p[0] < 0 || p[1] < 0)
                  fail(idx, "image.part: expected [x, y, width, height] with x and y from 0 and a width and height above 0");
                im.part = {p[0], p[1], p[2], p[3]};
                break;
              }
            }
          });
  // Checked after all keys are read, because "nativeSize" may come before "sprite". compileNode
  // later takes the node's size from this sprite.
  if (im.nativeSize && !im.sprite) fail(idx, "image.nativeSize: the image has no sprite");
  nodes_[idx].image = im;
}

void TemplateCompiler::readText(int32_t idx, element e) {
  TextSpec t;
  eachKey(idx, e, "text", {"text", "color", "size", "align", "bold", "raycast", "enabled"}, [&](size_t k, element v) {
    switch (k) {
      // Copied into a string of its own, so that the spec does not depend on the parsed file
      // staying in memory.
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

void TemplateCompiler::readInput(int32_t idx, element e) {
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
                // Zero is let through; only negative limits are refused.
                if (in.limit < 0) fail(idx, "input.limit: must not be negative");
                break;
              case 6: deferBindings(idx, v, BindingEvent::EndEdit, "input.onEndEdit"); break;
            }
          });
  nodes_[idx].input = in;
}

void TemplateCompiler::readButton(int32_t idx, element e) {
  ButtonSpec b;
  eachKey(idx, e, "button", {"interactable", "enabled", "onClick"}, [&](size_t k, element v) {
    switch (k) {
      case 0: b.interactable = boolean(idx, v, "button.interactable"); break;
      case 1: b.enabled = boolean(idx, v, "button.enabled"); break;
      // The handlers are not kept in the ButtonSpec: they are queued with the node's index and the
      // event, since a target may be a node that has not been read yet.
      case 2: deferBindings(idx, v, BindingEvent::Click, "button.onClick"); break;
    }
  });
  nodes_[idx].button = b;
}

void TemplateCompiler::readToggle(int32_t idx, element e) {
  ToggleSpec t;
  eachKey(idx, e, "toggle", {"on", "interactable", "graphic", "onValueChanged"}, [&](size_t k, element v) {
    switch (k) {
      case 0: t.on = boolean(idx, v, "toggle.on"); break;
      case 1: t.interactable = boolean(idx, v, "toggle.interactable"); break;
      // Only queued here, so storing t at the end of this method cannot wipe out a graphic that
      // was already found; pass 2 fills it in on the stored spec.
      case 2: deferRef(idx, v, Ref::ToggleGraphic, "toggle.graphic"); break;
      case 3: deferBindings(idx, v, BindingEvent::ToggleChanged, "toggle.onValueChanged"); break;
    }
  });
  nodes_[idx].toggle = t;
}

void TemplateCompiler::readSlider(int32_t idx, element e) {
  SliderSpec s;
  eachKey(idx, e, "slider", {"value", "interactable", "fill", "handle", "onValueChanged"}, [&](size_t k, element v) {
    switch (k) {
      case 0: s.value = unit(idx, v, "slider.value"); break;
      case 1: s.interactable = boolean(idx, v, "slider.interactable"); break;
      // As with the toggle's graphic, the fill and the handle stay at their defaults until pass 2.
      case 2: deferRef(idx, v, Ref::SliderFill, "slider.fill"); break;
      case 3: deferRef(idx, v, Ref::SliderHandle, "slider.handle"); break;
      case 4: deferBindings(idx, v, BindingEvent::SliderChanged, "slider.onValueChanged"); break;
    }
  });
  nodes_[idx].slider = s;
}

void TemplateCompiler::readScroll(int32_t idx, element e) {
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

void TemplateCompiler::readPointer(int32_t idx, element e) {
  eachKey(idx, e, "pointer", {"onDown", "onEnter", "onUp"}, [&](size_t k, element v) {
    // These two arrays run parallel to the key list above: k = 1 is "onEnter", PointerEnter and
    // "pointer.onEnter". All three must change together.
    static constexpr BindingEvent kEvents[] = {BindingEvent::PointerDown, BindingEvent::PointerEnter, BindingEvent::PointerUp};
    static constexpr std::string_view kKeys[] = {"pointer.onDown", "pointer.onEnter", "pointer.onUp"};
    deferBindings(idx, v, kEvents[k], kKeys[k]);
  });
  // Set even when the object names no handler, so an empty "pointer" still marks the node.
  nodes_[idx].pointer = true;
}

// Called once the node's size is final, because a missing collider size is taken from it. On a 40
// by 20 node an empty collider gets size {40, 20} and radius 10.
void TemplateCompiler::readCollider(int32_t idx, element e) {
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
  // The node's size is used only when both sides are above zero; otherwise the default size of
  // Collider stays.
  if (!sizeGiven && nodeSize.x > 0 && nodeSize.y > 0) c.size = nodeSize;
  // Has to follow the line above, as it works from the size settled there: a given size of [8, 6]
  // yields a radius of 3. It is set whatever the shape.
  if (!radiusGiven) c.radius = std::min(c.size.x, c.size.y) * 0.5f;
  // Tested after the defaults are worked out, so it covers given and derived values alike. Zero
  // passes.
  if (c.size.x < 0 || c.size.y < 0 || c.radius < 0) fail(idx, "collider: size and radius must not be negative");
  nodes_[idx].collider = c;
}

void TemplateCompiler::readBody(int32_t idx, element e) {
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

// Adds one BehaviourSpec per list entry, with the class looked up now and the field values left to
// pass 2, because they may refer to nodes further on in the tree. The order of the list is kept.
void TemplateCompiler::readBehaviours(int32_t idx, element e) {
  size_t i = 0;
  for (element item : list(idx, e, "behaviours")) {
    std::string what = cat("behaviours[", i++, "]");
    const BehaviourClass* cls = nullptr;
    bool hasFields = false;
    element fields;
    if (item.type() != element_type::OBJECT) fail(idx, cat(what, ": expected an object, got ", typeName(item)));
    element classEl;
    // The type check above is what makes value_unsafe valid here. Demanding "class" up front also
    // means cls is set once eachKey is done, since the callback either finds the class or fails.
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
        // Only remembered for now: "fields" may come before "class", and the deferred entry needs
        // the behaviour's position, known only after it has been added.
        hasFields = true;
        fields = v;
      }
    });
    std::vector<BehaviourSpec>& onNode = nodes_[idx].behaviours;
    // Compares class pointers against the entries already added, so a class can be on a node only
    // once.
    for (const BehaviourSpec& b : onNode)
      if (b.cls == cls) fail(idx, cat("behaviour ", cls->name(), " appears twice on the object"));
    onNode.push_back({cls, {}});
    // The ref and event arguments merely fill their places for this kind. What counts is the last
    // one, the position of the behaviour just added: 1 for the second on the node. It tells pass 2
    // which behaviour the fields belong to.
    if (hasFields)
      defer(Deferred::Kind::Fields, idx, fields, {}, Ref::ToggleGraphic, BindingEvent::Click,
            static_cast<uint16_t>(onNode.size() - 1));
  }
}

// ref records which setting of the node, such as a slider's fill or handle, is to receive the node
// index found in pass 2.
void TemplateCompiler::deferRef(int32_t idx, element v, Ref ref, std::string_view key) {
  defer(Deferred::Kind::Ref, idx, v, key, ref);
}
void TemplateCompiler::deferBindings(int32_t idx, element v, BindingEvent event, std::string_view key) {
  // ToggleGraphic only fills the ref parameter here; the event is what tells these bindings apart
  // from others on the same node.
  defer(Deferred::Kind::Bindings, idx, v, key, Ref::ToggleGraphic, event);
}

}  // namespace kh
