// SceneObject: a named node of the scene tree. It carries a transform, an active flag,
// ordered children (also the drawing order), widgets, a collider, a rigid body and
// behaviours. Objects are owned by their parent; everything else refers to them by
// ObjRef, a weak handle that reads as none once the object is removed.
//
// Rules for callers:
// - setActive() runs the onWake/onEnable (or onDisable) hooks of the affected subtree
//   before it returns.
// - Scene::destroy() runs the removal hooks at once and detaches the object; its memory
//   is freed at the end of the frame, so a behaviour may remove its own object.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace kh {

class Scene;
class SceneBehaviour;
class Image;
class Text;
class InputField;
class Button;
class Toggle;
class Slider;
class ScrollView;
class Animator;
class PointerEvents;
struct Collider;
struct RigidBody;

class SceneObject;
using ObjRef = Handle<SceneObject>;

// What an authored binding of this object's control calls: kept so tools (the walkthrough
// runner) can find "the control bound to OnClick_Number(3)".
struct BindingNote {
  std::string event;    // "click", "endEdit", "valueChanged", "pointerDown", "pointerEnter", "pointerUp"
  std::string handler;  // "OnClick_Number", or "setActive" for a show/hide binding
  std::string arg;      // the argument as authored ("3", a path), empty for none
};

// 2D affine transform: world = m * local.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine operator*(const Affine& o) const;
  Affine inverse() const;
  float determinant() const { return a * d - b * c; }
};

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Identity.
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  ObjRef ref() const { return ObjRef(anchor_.anchor()); }
  Scene& scene() const { return *scene_; }
  bool isDestroyed() const { return destroyed_; }

  // Activity. activeSelf is the object's own flag; activeInHierarchy also needs every parent's.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Transform. Positions in parent space (local) or world space; Euler angles in degrees,
  // reported in [0, 360).
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p);
  Vec3 position() const;
  void setPosition(Vec3 p);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 e);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  // Size of the object's rectangle in its own units (pixels under the canvas); centred on
  // the position unless the pivot says otherwise ((0.5, 0.5) is the centre).
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p);
  Affine localMatrix() const;
  Affine worldMatrix() const;
  // World z of the object: its own z plus its parents'.
  float worldZ() const;
  // The four corners of the rectangle in world space (bottom-left, bottom-right, top-right, top-left).
  void worldCorners(Vec2 out[4]) const;
  bool containsWorldPoint(Vec2 p) const;

  // Tree.
  SceneObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // Appends a detached object as the last child; runs activation hooks if it becomes shown.
  SceneObject& adoptChild(std::unique_ptr<SceneObject> child);
  // Moves this object under another parent, keeping its world position, rotation and scale.
  void setParent(SceneObject* newParent, bool keepWorld = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  // Direct child by name, or a path of names "A/B/C" below this object; active or not.
  SceneObject* findChild(std::string_view name) const;
  SceneObject* findPath(std::string_view path) const;
  // Path from the scene root (for messages), "Canvas/Level_1/Door".
  std::string path() const;
  bool isAncestorOf(const SceneObject* o) const;

  // Widgets: at most one of each kind per object.
  Image* image() const { return image_.get(); }
  Text* text() const { return text_.get(); }
  InputField* inputField() const { return input_.get(); }
  Button* button() const { return button_.get(); }
  Toggle* toggle() const { return toggle_.get(); }
  Slider* slider() const { return slider_.get(); }
  ScrollView* scrollView() const { return scroll_.get(); }
  Animator* animator() const { return animator_.get(); }
  PointerEvents* pointerEvents() const { return pointer_.get(); }
  Image& addImage();
  Text& addText();
  InputField& addInputField();
  Button& addButton();
  Toggle& addToggle();
  Slider& addSlider();
  ScrollView& addScrollView();
  Animator& addAnimator();
  PointerEvents& addPointerEvents();

  // Physics parts (the physics layer reads them).
  Collider* collider() const { return collider_.get(); }
  RigidBody* rigidBody() const { return body_.get(); }
  Collider& addCollider();
  RigidBody& addRigidBody();

  // Behaviours, in the order they were added.
  const std::vector<std::unique_ptr<SceneBehaviour>>& behaviours() const { return behaviours_; }
  SceneBehaviour& addBehaviour(std::unique_ptr<SceneBehaviour> b);
  template <class T>
  T* behaviour() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  SceneBehaviour* behaviourByClass(std::string_view className) const;

  const std::vector<BindingNote>& bindingNotes() const { return bindings_; }
  void addBindingNote(BindingNote n) { bindings_.push_back(std::move(n)); }

  // Something drawable changed: the renderer draws the next frame.
  void markChanged() const;

 private:
  friend class Scene;
  void updateHierarchyFlags(bool parentActive);

  Scene* scene_;
  std::string name_;
  std::string tag_;
  AnchorOwner anchor_{this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once attached under a shown parent
  bool destroyed_ = false;
  Vec3 localPos_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  Vec2 size_{0, 0};
  Vec2 pivot_{0.5f, 0.5f};
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::unique_ptr<Image> image_;
  std::unique_ptr<Text> text_;
  std::unique_ptr<InputField> input_;
  std::unique_ptr<Button> button_;
  std::unique_ptr<Toggle> toggle_;
  std::unique_ptr<Slider> slider_;
  std::unique_ptr<ScrollView> scroll_;
  std::unique_ptr<Animator> animator_;
  std::unique_ptr<PointerEvents> pointer_;
  std::unique_ptr<Collider> collider_;
  std::unique_ptr<RigidBody> body_;
  std::vector<std::unique_ptr<SceneBehaviour>> behaviours_;
  std::vector<BindingNote> bindings_;
};

}  // namespace kh
