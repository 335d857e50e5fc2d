// The widget model: images, text labels, input fields, buttons, toggles, sliders,
// scroll views, pointer-event relays and the animation player. Widgets hold state and
// listeners; the scene's pointer dispatch drives them and the renderer draws images,
// texts and input fields (everything else is drawn through the images of its objects).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/content/sprite.h"
#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace kh {

// Base of all widgets: knows its object, so a change can ask for a redraw.
class Widget {
 public:
  explicit Widget(SceneObject& owner) : owner_(&owner) {}
  virtual ~Widget() = default;
  // Copying a widget's state onto another keeps the destination's object.
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) {
    changed();
    return *this;
  }
  SceneObject& object() const { return *owner_; }

 protected:
  void changed() const { owner_->markChanged(); }

 private:
  SceneObject* owner_;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A rectangle of a sprite, in its own pixels from its top-left corner: what an image shows
// of it (tiles cut from one picture share its one raster). Empty: the whole sprite.
struct ImagePart {
  float x = 0, y = 0, w = 0, h = 0;
  bool whole() const { return !(w > 0 && h > 0); }
};

class Image : public Widget {
 public:
  using Widget::Widget;
  SpriteRef sprite() const { return sprite_; }
  void setSprite(SpriteRef s) { sprite_ = s; changed(); }
  // Components clamped to 0..1 when read.
  Color color() const { return color_.clamped(); }
  void setColor(Color c) { color_ = c; changed(); }
  float fillAmount() const { return fill_; }
  void setFillAmount(float f);
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; changed(); }
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int o) { fillOrigin_ = o; changed(); }
  bool fillClockwise() const { return clockwise_; }
  void setFillClockwise(bool c) { clockwise_ = c; changed(); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; changed(); }
  // Whether the image catches the pointer (hides what lies under it from taps).
  bool raycastTarget() const { return raycast_; }
  void setRaycastTarget(bool r) { raycast_ = r; }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool p) { preserveAspect_ = p; changed(); }
  // Sizes the object's rectangle to the sprite's native size.
  void setNativeSize();
  const ImagePart& part() const { return part_; }
  void setPart(ImagePart p) { part_ = p; changed(); }

 private:
  SpriteRef sprite_ = nullptr;
  Color color_;
  float fill_ = 1;
  FillMethod fillMethod_ = FillMethod::None;
  int fillOrigin_ = 0;
  bool clockwise_ = true;
  bool enabled_ = true;
  bool raycast_ = true;
  bool preserveAspect_ = false;
  ImagePart part_;
};

enum class TextAlign { Left, Center, Right };

class Text : public Widget {
 public:
  using Widget::Widget;
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); changed(); }
  Color color() const { return color_.clamped(); }
  void setColor(Color c) { color_ = c; changed(); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s; changed(); }
  TextAlign align() const { return align_; }
  void setAlign(TextAlign a) { align_ = a; changed(); }
  bool bold() const { return bold_; }
  void setBold(bool b) { bold_ = b; changed(); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; changed(); }
  bool raycastTarget() const { return raycast_; }
  void setRaycastTarget(bool r) { raycast_ = r; }

 private:
  std::string text_;
  Color color_{0, 0, 0, 1};
  float fontSize_ = 32;
  TextAlign align_ = TextAlign::Center;
  bool bold_ = false;
  bool enabled_ = true;
  bool raycast_ = false;
};

// A one-line text field. Tapping it (while interactable) gives it the keyboard focus;
// Enter, or a tap elsewhere, ends the edit and raises the end-of-edit listeners; hiding the
// field only drops its focus.
class InputField : public Widget {
 public:
  using Widget::Widget;
  const std::string& text() const { return text_; }
  // Sets the text as the program does (no end-of-edit event); keeps the character limit.
  void setText(std::string t);
  Color textColor() const { return textColor_.clamped(); }
  void setTextColor(Color c) { textColor_ = c; changed(); }
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string p) { placeholder_ = std::move(p); changed(); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s; changed(); }
  bool interactable() const { return interactable_; }
  void setInteractable(bool i);
  // 0 means no limit. Counted in characters (UTF-8 code points).
  int characterLimit() const { return limit_; }
  void setCharacterLimit(int l) { limit_ = l; }
  // The answer is a number: a phone offers its number keys.
  bool digits() const { return digits_; }
  void setDigits(bool d) { digits_ = d; }
  bool focused() const { return focused_; }

  // Editing, as the keyboard drives it.
  void focus();
  void insertText(std::string_view utf8);
  void backspace();
  void endEdit();  // raises the listeners when focused
  void blur();     // drops the focus without ending the edit (the field was hidden)
  std::vector<std::function<void(InputField&)>> onEndEdit;

 private:
  std::string text_;
  Color textColor_{0, 0, 0, 1};
  std::string placeholder_;
  float fontSize_ = 40;
  bool interactable_ = true;
  int limit_ = 0;
  bool digits_ = false;
  bool focused_ = false;
};

// A press and release on the same button is a click. interactable=false ignores taps and
// is drawn dimmed (a tap on it runs onRefused: a locked door can say no); enabled=false
// (the component switched off) ignores taps and keeps its look.
class Button : public Widget {
 public:
  using Widget::Widget;
  bool interactable() const { return interactable_; }
  void setInteractable(bool i) { interactable_ = i; changed(); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  bool acceptsTaps() const { return interactable_ && enabled_; }
  bool pressed() const { return pressed_; }
  void setPressed(bool p) { pressed_ = p; changed(); }
  // Runs the click listeners in order (the scene calls it on a click).
  void click();
  std::vector<std::function<void()>> onClick;
  // Runs the listeners for a tap while it is not interactable.
  void refuse();
  std::vector<std::function<void()>> onRefused;

 private:
  bool interactable_ = true;
  bool enabled_ = true;
  bool pressed_ = false;
};

// An on/off switch; its graphic object is shown while it is on.
class Toggle : public Widget {
 public:
  using Widget::Widget;
  bool isOn() const { return on_; }
  // Sets the flag; raises the value-changed listeners when it changes.
  void setIsOn(bool on);
  // Shows the state without telling the listeners: the game setting a switch to what it
  // already knows (a stored setting), not the player flipping it.
  void setIsOnWithoutNotify(bool on);
  bool interactable() const { return interactable_; }
  void setInteractable(bool i) { interactable_ = i; changed(); }
  ObjRef graphic;
  std::vector<std::function<void(Toggle&)>> onValueChanged;

 private:
  bool on_ = true;
  bool interactable_ = true;
};

// A horizontal slider with its value kept in 0..1; the fill object's image shows the value.
class Slider : public Widget {
 public:
  using Widget::Widget;
  float value() const { return value_; }
  void setValue(float v);
  // Moves the slider without calling its listeners: showing a stored value.
  void setValueWithoutNotify(float v);
  bool interactable() const { return interactable_; }
  void setInteractable(bool i) { interactable_ = i; changed(); }
  ObjRef fill;
  ObjRef handle;
  std::vector<std::function<void(Slider&)>> onValueChanged;

 private:
  float value_ = 0;
  bool interactable_ = true;
};

// A viewport whose content object moves under a drag; a drag scrolls and does not click.
class ScrollView : public Widget {
 public:
  using Widget::Widget;
  ObjRef content;
  // Sets the content and takes its current position as the resting (top or left) place.
  void setContent(SceneObject* c);
  bool horizontal = false;
  bool vertical = true;
  // Moves the content by a delta in the viewport's own units, kept inside its bounds.
  void scrollBy(Vec2 delta);
  // Scroll position: 0 at the top (or left), 1 at the bottom (or right).
  float normalizedPosition() const;
  void setNormalizedPosition(float t);

 private:
  Vec2 limits(bool vertical) const;
  float restX_ = 0, restY_ = 0;
};

// Relays pointer events of the object to authored listeners (and to its behaviours).
class PointerEvents : public Widget {
 public:
  using Widget::Widget;
  std::vector<std::function<void()>> onDown, onEnter, onUp;
};

// Plays an authored clip: keyframes of properties of the object or its children over time.
class Animator : public Widget {
 public:
  using Widget::Widget;
  enum class Property { PosX, PosY, RotZ, ScaleX, ScaleY, Alpha, Fill, Active };
  struct Key {
    double time;
    float value;
  };
  struct Track {
    std::string path;  // child path below the animator's object; empty for the object itself
    Property property;
    std::vector<Key> keys;
  };
  struct Clip {
    std::string name;
    double length = 0;
    bool loop = false;
    std::vector<Track> tracks;
  };
  std::vector<Clip> clips;
  std::string autoPlay;  // clip played whenever the object is shown; empty for none

  bool play(std::string_view clipName);  // false when there is no such clip
  void stop() { playing_ = nullptr; }
  bool isPlaying() const { return playing_ != nullptr; }
  const std::string& currentClip() const;
  // Applies the clip at its current time; called by the scene once per frame.
  void advance(double dt);

 private:
  void apply(const Clip& c, double t);
  const Clip* playing_ = nullptr;
  double time_ = 0;
};

}  // namespace kh
