// Making an instance of a Template: the subtree is built detached, in three passes
// (objects and their own widgets; cross references, fields and bindings; parenting),
// and attached last, so that the wake and enable hooks see every field already set.
#include <vector>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"

namespace kh {

namespace {

// Sets up only what a node says about itself. When this runs the objects of later nodes do not
// exist yet, so references to other nodes (a toggle's graphic, a scroll view's content, object
// fields) wait for connectObject.
void buildObject(SceneObject& o, const NodeSpec& n) {
  if (!n.tag.empty()) o.setTag(n.tag);
  if (!n.active) o.setActive(false);
  o.setLocalPosition(n.pos);
  o.setLocalEulerAngles(n.rot);
  o.setLocalScale(n.scale);
  o.setSize(n.size);
  o.setPivot(n.pivot);
  if (n.image) {
    const ImageSpec& s = *n.image;
    Image& im = o.addImage();
    im.setSprite(s.sprite);
    im.setColor(s.color);
    im.setFillAmount(s.fill);
    im.setFillMethod(s.fillMethod);
    im.setFillOrigin(s.fillOrigin);
    im.setFillClockwise(s.clockwise);
    im.setEnabled(s.enabled);
    im.setRaycastTarget(s.raycast);
    im.setPreserveAspect(s.preserveAspect);
    if (!s.part.whole()) im.setPart(s.part);
  }
  if (n.text) {
    const TextSpec& s = *n.text;
    Text& t = o.addText();
    t.setText(s.text);
    t.setColor(s.color);
    t.setFontSize(s.size);
    t.setAlign(s.align);
    t.setBold(s.bold);
    t.setRaycastTarget(s.raycast);
    t.setEnabled(s.enabled);
  }
  if (n.input) {
    const InputSpec& s = *n.input;
    InputField& in = o.addInputField();
    in.setCharacterLimit(s.limit);  // before the text, which it trims
    in.setText(s.text);
    in.setPlaceholder(s.placeholder);
    in.setTextColor(s.color);
    in.setFontSize(s.size);
    in.setInteractable(s.interactable);
  }
  if (n.button) {
    Button& b = o.addButton();
    b.setInteractable(n.button->interactable);
    b.setEnabled(n.button->enabled);
  }
  if (n.toggle) o.addToggle().setInteractable(n.toggle->interactable);
  if (n.slider) o.addSlider().setInteractable(n.slider->interactable);
  if (n.scroll) {
    ScrollView& sv = o.addScrollView();
    sv.vertical = n.scroll->vertical;
    sv.horizontal = n.scroll->horizontal;
  }
  if (n.pointer) o.addPointerEvents();
  if (n.animator) {
    Animator& a = o.addAnimator();
    a.clips = n.animator->clips;
    a.autoPlay = n.animator->autoPlay;
  }
  if (n.collider) o.addCollider() = *n.collider;
  if (n.body) o.addRigidBody() = *n.body;
  // The order matters: connectObject and makeListener find a behaviour again by its index in the
  // node's list. Fields are still unset here.
  for (const BehaviourSpec& b : n.behaviours) o.addBehaviour(b.cls->create());
}

// Turns a binding into a call without arguments. It captures references, not pointers, and looks
// them up at each firing, so a listener may outlast the objects it names. The target and the
// behaviour index are used unchecked: the binding must come from a checked template.
std::function<void()> makeListener(const BindingSpec& b, const InstanceObjects& objs) {
  SceneObject* target = objs.at(b.target);
  if (b.setActive) {
    return [obj = target->ref(), value = b.value] {
      if (SceneObject* o = obj.get()) o->setActive(value);
    };
  }
  BehaviourRef behaviour = target->behaviours()[b.behaviour]->ref();
  // The template's argument cannot hold an object of this instance, only a node index, so the
  // object's reference travels beside it; index -1 gives an empty reference.
  ObjRef argObj = b.argNode >= 0 ? objs.at(b.argNode)->ref() : ObjRef();
  return [behaviour, handler = b.handler, arg = b.arg, argObj] {
    SceneBehaviour* beh = behaviour.get();
    if (!beh || !beh->isLive()) return;  // a control of a hidden or removed room calls nothing
    if (arg.holds == HandlerArg::Holds::Object) {
      // The captured argument is const inside the lambda and shared by later firings, so the
      // object goes into a copy. Other kinds are passed without copying.
      HandlerArg a = arg;
      a.obj = argObj.get();
      handler->invoke(*beh, a);
    } else {
      handler->invoke(*beh, arg);
    }
  };
}

// The object must already have the control the event belongs to, since the pointers are followed
// unchecked: Click needs the button buildObject added.
void bind(SceneObject& o, const BindingSpec& b, const InstanceObjects& objs) {
  // The handler is read only when the binding is not a setActive one.
  o.addBindingNote({bindingEventName(b.event), b.setActive ? "setActive" : b.handler->name, b.noteArg});
  std::function<void()> fire = makeListener(b, objs);
  switch (b.event) {
    case BindingEvent::Click: o.button()->onClick.push_back(std::move(fire)); break;
    case BindingEvent::EndEdit:
      // The wrapper drops the control it is given: the handler receives the argument written in
      // the template, not the new text. The toggle and slider cases do the same.
      o.inputField()->onEndEdit.push_back([fire = std::move(fire)](InputField&) { fire(); });
      break;
    case BindingEvent::ToggleChanged:
      o.toggle()->onValueChanged.push_back([fire = std::move(fire)](Toggle&) { fire(); });
      break;
    case BindingEvent::SliderChanged:
      o.slider()->onValueChanged.push_back([fire = std::move(fire)](Slider&) { fire(); });
      break;
    case BindingEvent::PointerDown: o.pointerEvents()->onDown.push_back(std::move(fire)); break;
    case BindingEvent::PointerEnter: o.pointerEvents()->onEnter.push_back(std::move(fire)); break;
    case BindingEvent::PointerUp: o.pointerEvents()->onUp.push_back(std::move(fire)); break;
  }
}

// Runs once all objects of the instance exist, so a node may refer to one that comes after it.
void connectObject(SceneObject& o, const NodeSpec& n, const InstanceObjects& objs) {
  if (n.toggle) {
    Toggle& t = *o.toggle();
    if (SceneObject* g = objs.at(n.toggle->graphic)) t.graphic = g->ref();
    t.setIsOn(n.toggle->on);  // before the listeners: setting up is not a change
  }
  if (n.slider) {
    Slider& s = *o.slider();
    // A part the template leaves out has index -1, for which at() gives null, and the reference
    // stays as it was.
    if (SceneObject* f = objs.at(n.slider->fill)) s.fill = f->ref();
    if (SceneObject* h = objs.at(n.slider->handle)) s.handle = h->ref();
    // Also before the listeners are bound below, so none of the template's handlers hears the
    // starting value.
    s.setValue(n.slider->value);
  }
  if (n.scroll) o.scrollView()->setContent(objs.at(n.scroll->content));
  for (size_t k = 0; k < n.behaviours.size(); ++k) {
    SceneBehaviour& b = *o.behaviours()[k];
    // The objects are passed along because an object field's value is a node index, which means
    // something only within this instance.
    for (const FieldSetting& f : n.behaviours[k].fields) f.field->assign(b, f.value, objs);
  }
  for (const BindingSpec& b : n.bindings) bind(o, b, objs);
}

}  // namespace

// Until an object is adopted, `owned` holds it, so a failure midway frees the half-built tree and
// the parent never sees it. `objs` keeps plain pointers to the same objects, which still work
// after ownership has moved. Both are indexed like the template's nodes.
SceneObject* ContentLibrary::instantiate(const Template& tmpl, SceneObject& parent) {
  if (parent.isDestroyed()) return nullptr;
  const std::vector<NodeSpec>& nodes = tmpl.nodes();
  std::vector<std::unique_ptr<SceneObject>> owned(nodes.size());
  std::vector<SceneObject*> objs(nodes.size());
  try {
    Scene& scene = parent.scene();
    for (size_t i = 0; i < nodes.size(); ++i) {
      owned[i] = scene.createDetached(nodes[i].name);
      objs[i] = owned[i].get();
      buildObject(*objs[i], nodes[i]);
    }
    InstanceObjects inst{objs.data(), objs.size()};
    for (size_t i = 0; i < nodes.size(); ++i) connectObject(*objs[i], nodes[i], inst);
    // Pre-order: each parent's children are adopted in their authored order.
    for (size_t i = 1; i < nodes.size(); ++i) objs[nodes[i].parent]->adoptChild(std::move(owned[i]));
  } catch (const std::exception& e) {
    errorLog("content: cannot make " + tmpl.file() + ": " + e.what());
    return nullptr;
  }
  // Node 0 is the root. The other nodes have moved under their parents by now, so handing over
  // this one hands over the whole tree. The template must therefore have at least one node.
  return &parent.adoptChild(std::move(owned[0]));
}

}  // namespace kh
