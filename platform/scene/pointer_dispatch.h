// Pointer dispatch: turns the primary pointer into widget events. The topmost shown
// raycast target under the pointer (last in drawing order) receives it; its nearest
// ancestor-or-self with a control handles the press. A click is a press and release
// on the same control; a drag inside a scroll view scrolls instead of clicking.
// Also routes keyboard edits to the focused input field, and keeps the control that the
// keyboard or a gamepad has (its key focus), which it presses as a tap would.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace kh {

class Scene;

class PointerDispatch {
 public:
  static constexpr float kDragThresholdPixels = 12.0f;

  explicit PointerDispatch(Scene& scene) : scene_(scene) {}
  // Called by the scene after the input sample.
  void update();
  // The topmost raycast target at a screen point, or none.
  SceneObject* hitTest(Vec2 screen) const;
  SceneObject* focusedField() const { return focused_.get(); }
  void dropFocus() { focused_ = {}; }

  // What a tap released on this control does: clicks a button, flips a toggle, gives an
  // input field the keyboard. Controls that take no taps ignore it.
  void activate(SceneObject& control);
  // The control that the keyboard or a gamepad moves and presses (drawn with a ring).
  SceneObject* keyFocus() const { return keyFocus_.get(); }
  void setKeyFocus(SceneObject* control);

 private:
  void press(SceneObject* hit, Vec2 screen);
  void release(SceneObject* hit, Vec2 screen);
  void drag(Vec2 screen);
  void applyEdits();
  void setFocus(SceneObject* field);

  Scene& scene_;
  ObjRef pressed_;     // the control that took the press
  ObjRef pointerObj_;  // the object that got pointer-down (pointer-up goes to it)
  ObjRef hovered_;     // for pointer-enter
  ObjRef scroll_;      // scroll view under the press
  ObjRef slider_;
  ObjRef focused_;     // input field with the keyboard
  ObjRef keyFocus_;    // control under the focus ring
  Vec2 pressAt_, lastAt_;
  bool dragging_ = false;
};

}  // namespace kh
