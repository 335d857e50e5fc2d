/*
 * Carries out the widget state changes that need more than a plain setter. Text entering a field
 * is cleaned and cut to the limit before it is stored. Toggles and sliders first bring their
 * linked objects into line, then tell listeners only if the value really changed, looping over a
 * copy of the list. Scrolling measures offsets from the resting place stored by setContent. For
 * animation, play picks a clip, advance moves its clock, and both write the keyed values through
 * apply.
 */
#include "platform/scene/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace kh {

namespace {
size_t utf8Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
// Byte length of the first `chars` code points.
size_t utf8Prefix(std::string_view s, size_t chars) {
  // Stops at the lead byte of the first code point too many, so a cut never splits a character.
  size_t i = 0, n = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == chars) break;
      ++n;
    }
  }
  return i;
}
// Drops what is not valid UTF-8 (stray or truncated bytes, overlong forms, surrogates, code
// points past U+10FFFF) and control characters (C0, DEL, C1), so odd input can never break
// drawing or comparisons.
std::string sanitize(std::string_view in) {
  static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
  std::string out;
  for (size_t i = 0; i < in.size();) {
    unsigned char c = in[i];
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > in.size()) {
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (size_t k = 1; k < len && ok; ++k) {
      unsigned char cc = in[i + k];
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms decode to less than their length's minimum: C0 AF gives 0x2F, below the 0x80
    // needed for two bytes.
    ok = ok && cp >= kMinForLength[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!ok) {
      ++i;  // skip the lead byte; its stray continuation bytes go one by one
      continue;
    }
    bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    if (!control) out.append(in.substr(i, len));
    i += len;
  }
  return out;
}
}  // namespace

void Image::setFillAmount(float f) {
  fill_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
  changed();
}

void Image::setNativeSize() {
  if (sprite_) object().setSize(sprite_->nativeSize);
}

void InputField::setText(std::string t) {
  t = sanitize(t);
  // Runs after sanitize, since counting lead bytes is only right for valid UTF-8. A limit of 0 or
  // less cuts nothing.
  if (limit_ > 0 && utf8Length(t) > static_cast<size_t>(limit_)) t.resize(utf8Prefix(t, limit_));
  text_ = std::move(t);
  changed();
}

void InputField::setInteractable(bool i) {
  interactable_ = i;
  if (!i) focused_ = false;
  changed();
}

void InputField::focus() {
  if (!interactable_) return;
  focused_ = true;
  changed();
}

void InputField::blur() {
  if (!focused_) return;
  focused_ = false;
  changed();
}

void InputField::insertText(std::string_view utf8) {
  if (!focused_) return;
  // Going through setText cleans the joined text and applies the limit, so excess typing falls off
  // the end.
  setText(text_ + std::string(utf8));
}

void InputField::backspace() {
  if (!focused_ || text_.empty()) return;
  // Walks back over continuation bytes to the lead byte, so a two-byte character goes whole.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.resize(i);
  changed();
}

void InputField::endEdit() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that calls endEdit again returns at once, and one may
  // focus the field anew.
  focused_ = false;
  changed();
  auto listeners = onEndEdit;  // a listener may rebind the field
  for (auto& l : listeners) l(*this);
}

void Button::click() {
  auto listeners = onClick;  // a listener may change the list (a door that rebinds itself)
  for (auto& l : listeners) l();
}

void Button::refuse() {
  auto listeners = onRefused;
  for (auto& l : listeners) l();
}

void Toggle::setIsOn(bool on) {
  const bool was = on_;
  setIsOnWithoutNotify(on);
  if (on == was) return;
  auto listeners = onValueChanged;
  for (auto& l : listeners) l(*this);
}

void Slider::setValueWithoutNotify(float v) {
  v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);  // clamp lets NaN through
  // Fill and handle are placed before the equality check, so setting the same value again still
  // lines them up after a resize.
  if (fill && fill->image()) fill->image()->setFillAmount(v);
  if (handle) {
    Vec2 sz = object().size();
    Vec3 p = handle->localPosition();
    // On a slider 200 wide, 0.75 puts the handle at x = 50 and 0 puts it at -100.
    handle->setLocalPosition({(v - 0.5f) * sz.x, p.y, p.z});
  }
  if (v == value_) return;
  value_ = v;
  changed();
}

void Toggle::setIsOnWithoutNotify(bool on) {
  // Done even when the flag is unchanged, because the graphic's own state may differ from it.
  if (graphic) graphic->setActive(on);
  if (on == on_) return;
  on_ = on;
  changed();
}

void Slider::setValue(float v) {
  const float was = value_;
  setValueWithoutNotify(v);
  // Compares the clamped value: at 1, setValue(5) stays at 1 and calls no listener.
  if (value_ == was) return;
  auto listeners = onValueChanged;
  for (auto& l : listeners) l(*this);
}

Vec2 ScrollView::limits(bool vert) const {
  // How far the content may move: from its start to where its far edge meets the viewport's.
  SceneObject* c = content.get();
  if (!c) return {0, 0};
  float view = vert ? object().size().y : object().size().x;
  float scale = vert ? c->localScale().y : c->localScale().x;
  float extent = (vert ? c->size().y : c->size().x) * std::fabs(scale);
  // Content 500 long in a view of 300 can travel 200; content that fits gets 0 and stays at rest.
  float travel = std::max(0.0f, extent - view);
  return {0, travel};
}

void ScrollView::scrollBy(Vec2 delta) {
  SceneObject* c = content.get();
  if (!c) return;
  // The content's authored position is its top (or left) resting place.
  Vec3 p = c->localPosition();
  if (vertical) {
    Vec2 lim = limits(true);
    float base = restY_;
    float off = std::clamp(p.y - base + delta.y, lim.x, lim.y);
    p.y = base + off;
  }
  if (horizontal) {
    Vec2 lim = limits(false);
    float base = restX_;
    // The range is mirrored, as content moves left to show its right side. With rest 10, travel
    // 200, x at -150 and a delta of -100, the offset -260 is held at -200 and x becomes -190.
    float off = std::clamp(p.x - base + delta.x, -lim.y, lim.x);
    p.x = base + off;
  }
  c->setLocalPosition(p);
}

float ScrollView::normalizedPosition() const {
  SceneObject* c = content.get();
  if (!c) return 0;
  Vec2 lim = limits(vertical);
  if (lim.y <= 0) return 0;
  return vertical ? (c->localPosition().y - restY_) / lim.y : -(c->localPosition().x - restX_) / lim.y;
}

void ScrollView::setNormalizedPosition(float t) {
  SceneObject* c = content.get();
  if (!c) return;
  Vec2 lim = limits(vertical);
  Vec3 p = c->localPosition();
  t = std::clamp(t, 0.0f, 1.0f);
  if (vertical)
    p.y = restY_ + t * lim.y;
  else
    p.x = restX_ - t * lim.y;
  c->setLocalPosition(p);
}

void ScrollView::setContent(SceneObject* c) {
  // Assigning the content field directly leaves the resting place as it was; only this method
  // records it.
  content = c ? c->ref() : ObjRef();
  if (c) {
    restX_ = c->localPosition().x;
    restY_ = c->localPosition().y;
  }
}

const std::string& Animator::currentClip() const {
  static const std::string none;
  return playing_ ? playing_->name : none;
}

bool Animator::play(std::string_view clipName) {
  for (auto& c : clips)
    if (c.name == clipName) {
      // Points into the clips vector, so clips must not be added or removed while one plays.
      playing_ = &c;
      time_ = 0;
      apply(c, 0);
      return true;
    }
  return false;
}

void Animator::advance(double dt) {
  if (!playing_) return;
  time_ += dt;
  const Clip& c = *playing_;
  // Frame time sums 1/60 steps, which fall a hair short: a clip end due within this margin
  // counts as reached, so a 0.5 s clip ends on frame 30 as tweens and routines do.
  constexpr double kTimeEpsilon = 1e-6;
  if (time_ + kTimeEpsilon >= c.length) {
    if (c.loop && c.length > 0) {
      // Keeps the overshoot: at 1.2 s a 0.5 s loop goes on from 0.2. When the margin counts an end
      // slightly early the result dips below zero, hence the max.
      time_ = std::max(0.0, time_ - c.length * std::floor((time_ + kTimeEpsilon) / c.length));
    } else {
      // A zero-length loop also ends here, which avoids dividing by zero above.
      apply(c, c.length);
      playing_ = nullptr;
      return;
    }
  }
  apply(c, time_);
}

void Animator::apply(const Clip& c, double t) {
  for (auto& tr : c.tracks) {
    if (tr.keys.empty()) continue;
    SceneObject* o = tr.path.empty() ? &object() : object().findPath(tr.path);
    if (!o) continue;
    // Linear between keys; before the first and after the last the end value holds.
    float v = tr.keys.front().value;
    if (t >= tr.keys.back().time) {
      v = tr.keys.back().value;
    } else {
      for (size_t i = 1; i < tr.keys.size(); ++i) {
        // Needs keys in ascending time. Where two keys share a time, the later one's value holds
        // from that moment, giving a clean jump.
        if (t < tr.keys[i].time) {
          auto& a = tr.keys[i - 1];
          auto& b = tr.keys[i];
          double span = b.time - a.time;
          // With keys 10 at 0 s and 20 at 2 s, time 0.5 gives k = 0.25 and the value 12.5.
          float k = span > 0 ? static_cast<float>((t - a.time) / span) : 1.0f;
          v = (t < a.time) ? a.value : lerp(a.value, b.value, k);
          break;
        }
      }
    }
    // Read afresh for each track, so a PosY track keeps the x that a PosX track has just written.
    Vec3 p = o->localPosition();
    Vec3 s = o->localScale();
    Vec3 e = o->localEulerAngles();
    switch (tr.property) {
      case Property::PosX: o->setLocalPosition({v, p.y, p.z}); break;
      case Property::PosY: o->setLocalPosition({p.x, v, p.z}); break;
      case Property::RotZ: o->setLocalEulerAngles({e.x, e.y, v}); break;
      case Property::ScaleX: o->setLocalScale({v, s.y, s.z}); break;
      case Property::ScaleY: o->setLocalScale({s.x, v, s.z}); break;
      case Property::Alpha:
        if (o->image()) {
          Color col = o->image()->color();
          col.a = v;
          o->image()->setColor(col);
        }
        if (o->text()) {
          Color col = o->text()->color();
          col.a = v;
          o->text()->setColor(col);
        }
        break;
      case Property::Fill:
        if (o->image()) o->image()->setFillAmount(v);
        break;
      // Values between keys are blended, so going from 0 to 1 switches the object on halfway.
      case Property::Active: o->setActive(v >= 0.5f); break;
    }
  }
}

}  // namespace kh
