#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/pointer_dispatch.h"
#include "platform/scene/widgets.h"

namespace kh {

Scene::Scene()
    : root_(std::make_unique<SceneObject>(*this, "Root")),
      physics_(std::make_unique<Physics>(*this)),
      pointer_(std::make_unique<PointerDispatch>(*this)) {
  root_->activeInHierarchy_ = true;
}

Scene::~Scene() {
  // Tear down with the removal hooks, so behaviours leave shared state (events, statics) clean.
  tearingDown_ = true;
  while (root_->childCount() > 0) destroy(root_->child(root_->childCount() - 1));
  flushRemoved();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  return (parent ? *parent : *root_).adoptChild(createDetached(std::move(name)));
}

std::unique_ptr<SceneObject> Scene::createDetached(std::string name) {
  return std::make_unique<SceneObject>(*this, std::move(name));
}

SceneObject* Scene::find(std::string_view name) {
  // Depth-first in tree order over shown objects only.
  std::vector<SceneObject*> stack{root_.get()};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o != root_.get() && o->name() == name) return o;
    auto& ch = o->children();
    for (size_t i = ch.size(); i-- > 0;)
      if (ch[i]->activeSelf()) stack.push_back(ch[i].get());
  }
  return nullptr;
}

void Scene::collectTransitions(SceneObject& obj, std::vector<ObjRef>& out) {
  // Pre-order over the shown part of the subtree: a parent's hooks run before its children's.
  out.push_back(obj.ref());
  for (auto& c : obj.children())
    if (c->activeInHierarchy_) collectTransitions(*c, out);
}

void Scene::activationChanged(SceneObject& obj, bool nowActive) {
  markChanged();
  std::vector<ObjRef> objs;
  if (nowActive) {
    obj.updateHierarchyFlags(true);
    collectTransitions(obj, objs);
    for (auto& r : objs) {
      SceneObject* o = r.get();
      if (!o || !o->activeInHierarchy_) continue;  // hidden again by an earlier hook
      if (o->collider()) physics_->track(*o);
      if (o->animator() && !o->animator()->autoPlay.empty()) o->animator()->play(o->animator()->autoPlay);
      for (size_t i = 0; i < o->behaviours_.size(); ++i) {
        SceneBehaviour& b = *o->behaviours_[i];
        if (!b.removed_ && !b.enabled_ && o->activeInHierarchy_) enableBehaviour(b);
      }
    }
  } else {
    // Collect what is shown now, then clear the flags, then run the hooks.
    collectTransitions(obj, objs);
    obj.updateHierarchyFlags(false);
    for (auto& r : objs) {
      SceneObject* o = r.get();
      if (!o) continue;
      if (o->collider()) physics_->untrack(*o);
      if (InputField* f = o->inputField(); f && f->focused()) {
        // A hidden field stops taking keys; the player did not finish the edit, so no end-of-edit.
        if (pointer_->focusedField() == o) pointer_->dropFocus();
        f->blur();
      }
      for (size_t i = 0; i < o->behaviours_.size(); ++i) {
        SceneBehaviour& b = *o->behaviours_[i];
        if (b.enabled_ && !o->activeInHierarchy_) disableBehaviour(b);
      }
    }
  }
}

void Scene::behaviourAdded(SceneBehaviour& b) {
  if (b.object_->activeInHierarchy_ && !b.object_->destroyed_) enableBehaviour(b);
}

void Scene::enableBehaviour(SceneBehaviour& b) {
  SceneObject& o = *b.object_;
  if (!b.woken_) {
    b.woken_ = true;
    b.onWake();
    if (b.removed_ || !o.activeInHierarchy_ || b.enabled_) return;
  }
  b.enabled_ = true;
  if (!b.started_) pendingStart_.push_back(b.ref());
  if (!b.inFrameList_) {
    b.inFrameList_ = true;
    frameList_.push_back(b.ref());
  }
  b.onEnable();
}

void Scene::disableBehaviour(SceneBehaviour& b) {
  b.enabled_ = false;
  routines_.stopOwnedBy(&b);  // a routine belongs to a shown behaviour
  b.onDisable();
}

void Scene::destroy(SceneObject* obj) {
  if (!obj || obj->destroyed_ || obj == root_.get()) return;
  if (obj->activeInHierarchy_) {
    activationChanged(*obj, false);  // onDisable of the subtree; the own flags stay as they were
    if (obj->destroyed_) return;  // a hook removed it already
  }
  // Children first, as the object goes leaves first.
  std::vector<ObjRef> all;
  std::vector<SceneObject*> stack{obj};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    all.push_back(o->ref());
    for (auto& c : o->children()) stack.push_back(c.get());
  }
  std::reverse(all.begin(), all.end());
  std::vector<SceneObject*> marked;
  for (auto& r : all) {
    SceneObject* o = r.get();
    if (!o || o->destroyed_) continue;
    o->destroyed_ = true;
    marked.push_back(o);
    if (o->collider()) physics_->untrack(*o);
    for (size_t i = 0; i < o->behaviours_.size(); ++i) {
      SceneBehaviour& b = *o->behaviours_[i];
      if (b.removed_) continue;
      b.removed_ = true;
      bool woke = b.woken_;
      b.enabled_ = false;
      if (woke) b.onDestroy();
    }
  }
  for (SceneObject* o : marked) {
    for (auto& b : o->behaviours_) {
      tweens_.killOwnedBy(b.get());
      routines_.stopOwnedBy(b.get());
      b->anchor_.release();
    }
    o->anchor_.release();
  }
  if (SceneObject* p = obj->parent_) {
    auto& sib = p->children_;
    for (auto it = sib.begin(); it != sib.end(); ++it)
      if (it->get() == obj) {
        removed_.push_back(std::move(*it));
        sib.erase(it);
        break;
      }
  }
  markChanged();
}

void Scene::flushRemoved() {
  // Destructors run no hooks; several rounds in case freeing an object frees more.
  while (!removed_.empty()) {
    auto batch = std::move(removed_);
    removed_.clear();
    batch.clear();
  }
}

void Scene::runStarts() {
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& r : pending) {
    SceneBehaviour* b = r.get();
    if (!b || b->started_ || !b->enabled_ || b->removed_) continue;
    b->started_ = true;
    b->onStart();
  }
}

void Scene::runFrames() {
  size_t n = frameList_.size();
  for (size_t i = 0; i < n; ++i) {
    SceneBehaviour* b = frameList_[i].get();
    if (b && b->enabled_ && b->started_ && !b->removed_) b->onFrame();
  }
  std::erase_if(frameList_, [](const BehaviourRef& r) {
    SceneBehaviour* b = r.get();
    if (b && !b->enabled_) b->inFrameList_ = false;
    return !b || !b->enabled_;
  });
}

void Scene::frame(double dt) {
  dt_ = dt;
  time_ += dt;
  ++frames_;

  // 1. Input and the pointer dispatch to widgets.
  InputFrame f;
  if (inputSource_) {
    inputSource_->sample(f);
  } else {
    f = input_.frame();
    f.backKey = false;
    f.edits.clear();
    f.navKeys.clear();
    f.digits.clear();
    f.scroll = 0;
  }
  input_.begin(f);
  pointer_->update();

  // 2. Fixed physics steps (at most a few, so a long stall does not snowball).
  physicsDebt_ += dt;
  int steps = 0;
  while (physicsDebt_ >= kFixedStep - 1e-9 && steps < 5) {
    physics_->step(static_cast<float>(kFixedStep));
    physicsDebt_ -= kFixedStep;
    ++steps;
  }
  if (steps == 5) physicsDebt_ = 0;

  // 3. and 4.
  runStarts();
  runFrames();

  // 5. Animators, then tweens.
  std::erase_if(animators_, [](const ObjRef& r) { return !r; });
  for (size_t i = 0; i < animators_.size(); ++i) {
    SceneObject* o = animators_[i].get();
    if (o && o->activeInHierarchy() && o->animator()->isPlaying()) o->animator()->advance(dt);
  }
  tweens_.update(time_);

  // 6. Routines.
  routines_.update(time_);

  // 7. Removal.
  flushRemoved();
}

bool Scene::isAnimating() const {
  if (!tweens_.empty()) return true;
  for (auto& r : animators_)
    if (SceneObject* o = r.get(); o && o->activeInHierarchy() && o->animator()->isPlaying()) return true;
  return false;
}

}  // namespace kh
