/*
 * Keeps the object tree consistent and turns local transforms into world space. World positions,
 * angles and matrices are not cached: they are worked out on request by walking up the parent
 * links. When an active flag or a parent changes, the code compares the object's shown state
 * before and after and tells the scene only if it differs; updateHierarchyFlags() then exists to
 * bring the stored flags of a subtree in line. Transform and order changes also bump the scene's
 * redraw counter.
 */
#include "platform/scene/scene_object.h"

#include <cmath>

#include "platform/physics/physics.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"

namespace kh {

// The right operand acts first: (m * o).apply(p) equals m.apply(o.apply(p)). worldMatrix() relies
// on this order.
Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Inverts the 2x2 part, then sends the old translation through it and negates it, so that the
// inverse takes (tx, ty) back to the origin.
Affine Affine::inverse() const {
  float det = determinant();
  if (std::fabs(det) < 1e-12f) return {};  // a collapsed transform has no inverse; identity is the safe fallback
  float id = 1.0f / det;
  Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Left to themselves, members would be destroyed in reverse order of declaration, behaviours
// before children. Clearing by hand puts children first, and the widgets and transform still exist
// while the behaviours go.
SceneObject::~SceneObject() {
  // Children first, then behaviours: no hooks run here (removal already ran them).
  children_.clear();
  behaviours_.clear();
}

void SceneObject::markChanged() const { scene_->markChanged(); }

// Under a hidden parent, or on a detached object, only the own flag is recorded; it takes effect
// once the parent is shown. The root has no parent and counts as having a shown one.
void SceneObject::setActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  markChanged();
  bool parentShown = parent_ ? parent_->activeInHierarchy_ : (this == &scene_->root());
  if (!parentShown) return;
  scene_->activationChanged(*this, active);
}

// Works top-down, since each child needs its parent's fresh result: a child with its own flag set
// still ends up hidden below an inactive object.
void SceneObject::updateHierarchyFlags(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto& c : children_) c->updateHierarchyFlags(activeInHierarchy_);
}

void SceneObject::setLocalPosition(Vec3 p) {
  localPos_ = p;
  markChanged();
}

// Only x and y pass through the parent's matrix. Depth is a plain sum along the chain, untouched
// by rotation or scale.
Vec3 SceneObject::position() const {
  if (!parent_) return localPos_;
  Vec2 w = parent_->worldMatrix().apply(localPos_.xy());
  return {w.x, w.y, parent_->worldZ() + localPos_.z};
}

// The reverse of position(). Under a collapsed parent inverse() yields identity, so x and y are
// stored unchanged as local values.
void SceneObject::setPosition(Vec3 p) {
  if (!parent_) return setLocalPosition(p);
  Vec2 l = parent_->worldMatrix().inverse().apply(p.xy());
  setLocalPosition({l.x, l.y, p.z - parent_->worldZ()});
}

float SceneObject::worldZ() const { return parent_ ? parent_->worldZ() + localPos_.z : localPos_.z; }

// Angles are stored as given and wrapped only on reading: a stored 450 reads as 90.
Vec3 SceneObject::localEulerAngles() const {
  return {normalizeDegrees(localEuler_.x), normalizeDegrees(localEuler_.y), normalizeDegrees(localEuler_.z)};
}

void SceneObject::setLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  markChanged();
}

// Adds the angles axis by axis up the chain instead of composing rotations. A parent at z 300 and
// a child at 90 give 390, reported as 30.
Vec3 SceneObject::eulerAngles() const {
  Vec3 e = localEuler_;
  for (auto* p = parent_; p; p = p->parent_) e = e + p->localEuler_;
  return {normalizeDegrees(e.x), normalizeDegrees(e.y), normalizeDegrees(e.z)};
}

// Subtracts the parents' raw sum, so the stored angle may be negative: asking for 30 under a
// parent at 300 stores -270, which eulerAngles() reports as 30 again.
void SceneObject::setEulerAngles(Vec3 e) {
  Vec3 parentEuler{};
  for (auto* p = parent_; p; p = p->parent_) parentEuler = parentEuler + p->localEuler_;
  setLocalEulerAngles(e - parentEuler);
}

void SceneObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  markChanged();
}

void SceneObject::setSize(Vec2 s) {
  size_ = s;
  markChanged();
}

void SceneObject::setPivot(Vec2 p) {
  pivot_ = p;
  markChanged();
}

// Scales first, then rotates about z, then translates. A turn of 60 degrees about y halves the
// width, and one of 180 mirrors it.
Affine SceneObject::localMatrix() const {
  // Rotation about x or y shows in 2D as a squash of the other axis (a card flip).
  float rz = toRadians(localEuler_.z);
  float sx = localScale_.x * std::cos(toRadians(localEuler_.y));
  float sy = localScale_.y * std::cos(toRadians(localEuler_.x));
  float cs = std::cos(rz), sn = std::sin(rz);
  return {cs * sx, sn * sx, -sn * sy, cs * sy, localPos_.x, localPos_.y};
}

Affine SceneObject::worldMatrix() const {
  Affine m = localMatrix();
  // Each ancestor multiplies from the left, so the object's own matrix is applied first and the
  // topmost last.
  for (auto* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

void SceneObject::worldCorners(Vec2 out[4]) const {
  Affine m = worldMatrix();
  // The pivot is the local origin. With width 100, pivot 0.5 spans -50 to 50 and pivot 0 spans 0
  // to 100.
  float x0 = -pivot_.x * size_.x, x1 = (1 - pivot_.x) * size_.x;
  float y0 = -pivot_.y * size_.y, y1 = (1 - pivot_.y) * size_.y;
  out[0] = m.apply({x0, y0});
  out[1] = m.apply({x1, y0});
  out[2] = m.apply({x1, y1});
  out[3] = m.apply({x0, y1});
}

bool SceneObject::containsWorldPoint(Vec2 p) const {
  Affine inv = worldMatrix().inverse();
  // inverse() returns identity for a collapsed matrix, which would test the point against the
  // rectangle at full size; an object squashed to nothing must not be hit.
  if (std::fabs(worldMatrix().determinant()) < 1e-12f) return false;
  Vec2 l = inv.apply(p);
  float x0 = -pivot_.x * size_.x, x1 = (1 - pivot_.x) * size_.x;
  float y0 = -pivot_.y * size_.y, y1 = (1 - pivot_.y) * size_.y;
  return l.x >= x0 && l.x <= x1 && l.y >= y0 && l.y <= y1;
}

// The child must not be null. Its reference stays valid because only the owning pointer moves.
// Activation is reported after linking, and only if this object is shown and the child's own flag
// is set; otherwise the child stays hidden.
SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
  SceneObject& c = *child;
  c.parent_ = this;
  children_.push_back(std::move(child));
  markChanged();
  if (activeInHierarchy_ && c.activeSelf_) {
    scene_->activationChanged(c, true);
  }
  return c;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  // A removed parent is freed at the end of the frame and would take this object with it.
  if (!newParent || newParent == parent_ || destroyed_ || newParent->destroyed_ || isAncestorOf(newParent) ||
      newParent == this)
    return;
  // World values must be read before relinking, because they depend on the old parent chain.
  Vec3 wp = position();
  Vec3 we = eulerAngles();
  Affine wm = worldMatrix();
  bool wasShown = activeInHierarchy_;
  std::unique_ptr<SceneObject> self;
  if (parent_) {
    auto& sib = parent_->children_;
    for (auto it = sib.begin(); it != sib.end(); ++it)
      if (it->get() == this) {
        // Ownership is taken before the erase; erasing the slot while it still owned this object
        // would delete it in mid-call.
        self = std::move(*it);
        sib.erase(it);
        break;
      }
  }
  if (!self) return;  // only objects in the tree can move
  // Must be set before setPosition() and setEulerAngles() below, which convert through the current
  // parent.
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  if (keepWorld) {
    setPosition(wp);
    setEulerAngles(we);
    // Keep the world scale magnitudes as far as a 2D affine allows.
    Affine pm = newParent->worldMatrix();
    float psx = std::sqrt(pm.a * pm.a + pm.b * pm.b), psy = std::sqrt(pm.c * pm.c + pm.d * pm.d);
    float wsx = std::sqrt(wm.a * wm.a + wm.b * wm.b), wsy = std::sqrt(wm.c * wm.c + wm.d * wm.d);
    // The lengths above carry no sign, so mirroring is taken from the present local scale. A world
    // scale of 1 under a parent scaled by 2 becomes 0.5. If the parent is collapsed, the local
    // scale is left alone to avoid dividing by zero.
    float lsx = localScale_.x < 0 ? -1.f : 1.f, lsy = localScale_.y < 0 ? -1.f : 1.f;
    if (psx > 1e-9f && psy > 1e-9f) localScale_ = {lsx * wsx / psx, lsy * wsy / psy, localScale_.z};
  }
  markChanged();
  // A move between two shown parents, or two hidden ones, causes no activation change; flags
  // further down depend only on this one and stay right.
  bool nowShown = newParent->activeInHierarchy_ && activeSelf_;
  if (wasShown != nowShown) scene_->activationChanged(*this, nowShown);
}

int SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index is the final position, counted after this object is taken out: moving A to 2 in A B C
// D gives B C A D. Out-of-range values are clamped to the ends.
void SceneObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int cur = siblingIndex();
  int n = static_cast<int>(sib.size());
  index = std::clamp(index, 0, n - 1);
  if (index == cur) return;
  auto self = std::move(sib[cur]);
  sib.erase(sib.begin() + cur);
  sib.insert(sib.begin() + index, std::move(self));
  markChanged();
}

void SceneObject::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// With duplicate names the earliest sibling wins.
SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// An empty path returns this object, and empty parts are skipped, so "A//B" equals "A/B". A
// missing part ends the walk with null. ".." has no special meaning and is looked up as a child's
// name.
SceneObject* SceneObject::findPath(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (part == "." || part.empty()) {
      // "." names the object itself
    } else {
      cur = cur->findChild(part);
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

// Begins with the topmost object's own name, whereas findPath() starts looking among the children
// of the object it is called on.
std::string SceneObject::path() const {
  if (!parent_) return name_;
  std::string p = parent_->path();
  return p + "/" + name_;
}

// An object is not its own ancestor, and null gives false; setParent() therefore tests for itself
// separately.
bool SceneObject::isAncestorOf(const SceneObject* o) const {
  for (auto* p = o ? o->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

// Adding a kind that is already there returns the existing widget with its state, but still asks
// for a redraw.
template <class W>
static W& addWidget(std::unique_ptr<W>& slot, SceneObject& self) {
  if (!slot) slot = std::make_unique<W>(self);
  self.markChanged();
  return *slot;
}

Image& SceneObject::addImage() { return addWidget(image_, *this); }
Text& SceneObject::addText() { return addWidget(text_, *this); }
InputField& SceneObject::addInputField() { return addWidget(input_, *this); }
Button& SceneObject::addButton() { return addWidget(button_, *this); }
Toggle& SceneObject::addToggle() { return addWidget(toggle_, *this); }
Slider& SceneObject::addSlider() { return addWidget(slider_, *this); }
ScrollView& SceneObject::addScrollView() { return addWidget(scroll_, *this); }
PointerEvents& SceneObject::addPointerEvents() { return addWidget(pointer_, *this); }
Animator& SceneObject::addAnimator() {
  // registerAnimator() appends without looking for duplicates, so the object is registered only
  // when the animator is first created.
  bool isNew = !animator_;
  Animator& a = addWidget(animator_, *this);
  if (isNew) scene_->registerAnimator(*this);
  return a;
}

Collider& SceneObject::addCollider() {
  if (!collider_) {
    collider_ = std::make_unique<Collider>();
    // A hidden object's collider is not handed to physics here.
    if (activeInHierarchy_) scene_->physics().track(*this);
  }
  return *collider_;
}

RigidBody& SceneObject::addRigidBody() {
  if (!body_) body_ = std::make_unique<RigidBody>();
  return *body_;
}

// The behaviour knows its object and is in the list before the scene hears of it. The reference
// outlives the pointer's move.
SceneBehaviour& SceneObject::addBehaviour(std::unique_ptr<SceneBehaviour> b) {
  b->object_ = this;
  SceneBehaviour& ref = *b;
  behaviours_.push_back(std::move(b));
  scene_->behaviourAdded(ref);
  return ref;
}

// Needs the exact class name, unlike behaviour<T>(), which also finds derived types. The first one
// added wins.
SceneBehaviour* SceneObject::behaviourByClass(std::string_view className) const {
  for (auto& b : behaviours_)
    if (b->className() == className) return b.get();
  return nullptr;
}

}  // namespace kh
