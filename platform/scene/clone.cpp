/*
 * Duplicates a subtree in two passes. The first builds detached copies from the top down and
 * records which copy stands for which original; the second looks up the widgets' references in
 * that record and redirects those that point into the original. The finished tree joins its new
 * parent last.
 */
#include "platform/scene/clone.h"

#include <unordered_map>

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"

namespace kh {

namespace {

using CopyMap = std::unordered_map<const SceneObject*, SceneObject*>;

std::unique_ptr<SceneObject> copyTree(const SceneObject& src, CopyMap& map) {
  auto dst = src.scene().createDetached(src.name());
  dst->setTag(src.tag());
  dst->setActive(src.activeSelf());
  dst->setLocalPosition(src.localPosition());
  dst->setLocalEulerAngles(src.localEulerAngles());
  dst->setLocalScale(src.localScale());
  dst->setSize(src.size());
  dst->setPivot(src.pivot());
  if (src.image()) dst->addImage() = *src.image();
  if (src.text()) dst->addText() = *src.text();
  if (src.inputField()) dst->addInputField() = *src.inputField();
  if (src.button()) dst->addButton() = *src.button();
  if (src.toggle()) dst->addToggle() = *src.toggle();
  if (src.slider()) dst->addSlider() = *src.slider();
  if (src.scrollView()) dst->addScrollView() = *src.scrollView();
  if (src.animator()) {
    Animator& a = dst->addAnimator();
    a = *src.animator();
    a.stop();  // the copy plays its own clips, from their start
  }
  if (src.pointerEvents()) dst->addPointerEvents() = *src.pointerEvents();
  if (src.collider()) dst->addCollider() = *src.collider();
  if (src.rigidBody()) dst->addRigidBody() = *src.rigidBody();
  for (auto& n : src.bindingNotes()) dst->addBindingNote(n);
  // The map is complete only when the whole recursion returns. A toggle may name a graphic that is
  // copied after it, so references keep pointing at the original until then.
  map[&src] = dst.get();
  for (auto& c : src.children()) dst->adoptChild(copyTree(*c, map));
  return dst;
}

// A reference into the original subtree becomes the same place in the copy.
void remap(ObjRef& r, const CopyMap& map) {
  // An empty reference, or one to an object outside the subtree, has no entry and stays as it is.
  if (auto it = map.find(r.get()); it != map.end()) r = it->second->ref();
}

}  // namespace

SceneObject& cloneObject(const SceneObject& original, SceneObject& parent) {
  CopyMap map;
  auto copy = copyTree(original, map);
  for (auto& [from, to] : map) {
    (void)from;
    if (Toggle* t = to->toggle()) remap(t->graphic, map);
    if (Slider* s = to->slider()) {
      remap(s->fill, map);
      remap(s->handle, map);
    }
    if (ScrollView* v = to->scrollView()) remap(v->content, map);
  }
  // Copying has ended by now, so parent may even lie inside original.
  return parent.adoptChild(std::move(copy));
}

}  // namespace kh
