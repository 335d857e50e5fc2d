// Typed weak references to a widget of an object: what a behaviour's field holds when
// it points at "the image of X" or "the button of Y". Reads as none when the object is
// removed or has no such widget.
#pragma once
#include "platform/scene/scene_object.h"
#include "platform/scene/widgets.h"

namespace kh {

template <class W>
struct WidgetAccess;
template <> struct WidgetAccess<Image> { static Image* get(SceneObject& o) { return o.image(); } };
template <> struct WidgetAccess<Text> { static Text* get(SceneObject& o) { return o.text(); } };
template <> struct WidgetAccess<InputField> { static InputField* get(SceneObject& o) { return o.inputField(); } };
template <> struct WidgetAccess<Button> { static Button* get(SceneObject& o) { return o.button(); } };
template <> struct WidgetAccess<Toggle> { static Toggle* get(SceneObject& o) { return o.toggle(); } };
template <> struct WidgetAccess<Slider> { static Slider* get(SceneObject& o) { return o.slider(); } };

template <class W>
class WidgetRef {
 public:
  WidgetRef() = default;
  explicit WidgetRef(ObjRef obj) : obj_(std::move(obj)) {}
  W* get() const {
    SceneObject* o = obj_.get();
    return o ? WidgetAccess<W>::get(*o) : nullptr;
  }
  W* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  SceneObject* object() const { return obj_.get(); }
  const ObjRef& objectRef() const { return obj_; }

 private:
  ObjRef obj_;
};

using ImageRef = WidgetRef<Image>;
using TextRef = WidgetRef<Text>;
using InputRef = WidgetRef<InputField>;
using ButtonRef = WidgetRef<Button>;
using ToggleRef = WidgetRef<Toggle>;
using SliderRef = WidgetRef<Slider>;

}  // namespace kh
