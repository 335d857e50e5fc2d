#include "shell/focus_navigator.h"

#include <algorithm>
#include <string>

#include "platform/content/behaviour_registry.h"
#include "platform/scene/pointer_dispatch.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "shell/ui_manager.h"

namespace {

bool isMove(kh::NavKey k) {
  k = focus_order::plainMove(k);
  return k == kh::NavKey::Up || k == kh::NavKey::Down || k == kh::NavKey::Left || k == kh::NavKey::Right;
}

bool contains(const std::vector<kh::SceneObject*>& v, const kh::SceneObject* o) {
  return o && std::find(v.begin(), v.end(), o) != v.end();
}

// Left and Right move a focused slider (the pause screen's volumes) instead of the focus.
constexpr float kSliderStep = 0.1f;
kh::Slider* sliderStep(kh::SceneObject& control, kh::NavKey k) {
  if (k != kh::NavKey::Left && k != kh::NavKey::Right) return nullptr;
  kh::Slider* sl = control.slider();
  return sl && sl->interactable() ? sl : nullptr;
}

bool isKeypadKey(const kh::SceneObject& o, int digit) {
  const std::string arg = std::to_string(digit);
  for (const kh::BindingNote& n : o.bindingNotes())
    if (n.handler == "OnClick_Number" && n.arg == arg) return true;
  return false;
}

kh::SceneObject* scrollViewOf(kh::SceneObject* o) {
  for (kh::SceneObject* p = o ? o->parent() : nullptr; p; p = p->parent())
    if (p->scrollView() && p->size().y != 0) return p;
  return nullptr;
}

// Whether a point on the screen lies inside the object's box there.
bool showsAt(kh::Scene& scene, const kh::SceneObject& o, kh::Vec2 at) {
  kh::Vec2 w[4];
  o.worldCorners(w);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (kh::Vec2 c : w) {
    kh::Vec2 s = scene.camera().worldToScreen(c);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return at.x >= x0 && at.x <= x1 && at.y >= y0 && at.y <= y1;
}

}  // namespace

void FocusNavigator::focus(kh::SceneObject* control) {
  scene().pointer().setKeyFocus(control);
  if (!control) return;
  lastFocus_ = control->ref();
  focus_order::scrollIntoView(*control);
  lastAt_ = focus_order::screenCentre(scene(), *control);
}

kh::SceneObject* FocusNavigator::landingControl(const std::vector<kh::SceneObject*>& controls) const {
  for (const kh::ObjRef& r : firstChoice)
    if (contains(controls, r.get())) return r.get();
  return controls.empty() ? nullptr : controls.front();
}

bool FocusNavigator::roomIsTilted(kh::SceneObject* topLayer) const {
  if (!scene().input().tiltWanted()) return false;
  UIManager* ui = UIManager::instance();
  kh::SceneObject* host = ui ? ui->levelManager.get() : nullptr;
  // Only while the room itself is in front: over a popup the arrows move the focus.
  return !topLayer || (host && (host == topLayer || host->isAncestorOf(topLayer)));
}

void FocusNavigator::refocus(const focus_order::Reach& reach) {
  // A screen that a press opened has closed: back to the control that opened it.
  kh::SceneObject* back = nullptr;
  while (!opened_.empty() && !(opened_.back().layer && opened_.back().layer->activeInHierarchy())) {
    back = opened_.back().from.get();
    opened_.pop_back();
  }
  if (contains(reach.controls, back)) return focus(back);
  // On the same screen: the control nearest the one that went (what a lifted cover showed).
  const bool sameLayer = reach.topLayer == lastLayer_.get();
  if (sameLayer && !reach.controls.empty()) {
    kh::SceneObject* nearest = nullptr;
    float best = 1e30f;
    for (kh::SceneObject* c : reach.controls) {
      float d = (focus_order::screenCentre(scene(), *c) - lastAt_).length();
      if (d < best) best = d, nearest = c;
    }
    return focus(nearest);
  }
  // A new screen (a popup, a card, the exit screen): where a player starts on it, and
  // back to where the player was once it closes.
  kh::SceneObject* from = back ? back : lastFocus_.get();
  if (reach.topLayer && from && (opened_.empty() || opened_.back().layer.get() != reach.topLayer))
    opened_.push_back({reach.topLayer->ref(), from->ref()});
  if (opened_.size() > kMaxOpened) opened_.erase(opened_.begin());
  focus(landingControl(reach.controls));
}

void FocusNavigator::press(kh::SceneObject& control) {
  const focus_carry::Kind kind = focus_carry::kindOf(scene(), control);
  if (kind != focus_carry::Kind::None) carry_.start(scene(), control, kind);
  else scene().pointer().activate(control);
}

kh::SceneObject* FocusNavigator::pause(const focus_order::Reach& reach) {
  kh::SceneObject* target = contains(reach.controls, resumeButton.get()) ? resumeButton.get()
                            : contains(reach.controls, pauseButton.get()) ? pauseButton.get()
                                                                          : nullptr;
  // On the title, Start plays.
  UIManager* ui = UIManager::instance();
  kh::SceneObject* title = ui ? ui->mainScreen.get() : nullptr;
  if (!target && title && title->activeInHierarchy()) {
    for (kh::SceneObject* c : reach.controls)
      if (title->isAncestorOf(c)) {
        target = c;
        break;
      }
  }
  if (target) scene().pointer().activate(*target);
  return target;
}

void FocusNavigator::typeDigit(const focus_order::Reach& reach, int digit) {
  kh::PointerDispatch& pointer = scene().pointer();
  // The focused answer field takes the keyboard and the digit.
  if (kh::SceneObject* f = pointer.keyFocus(); contains(reach.controls, f) && f->inputField()) {
    if (!f->inputField()->interactable()) return;
    pointer.activate(*f);
    if (f->inputField()->focused()) f->inputField()->insertText(std::to_string(digit));
    return;
  }
  for (kh::SceneObject* c : reach.controls)
    if (isKeypadKey(*c, digit)) return pointer.activate(*c);
}

void FocusNavigator::scroll(const focus_order::Reach& reach, float rows, float pages) {
  kh::SceneObject* current = scene().pointer().keyFocus();
  kh::SceneObject* view = scrollViewOf(contains(reach.controls, current) ? current : nullptr);
  for (size_t i = 0; !view && i < reach.controls.size(); ++i) view = scrollViewOf(reach.controls[i]);
  if (!view) return;
  const float h = view->size().y;
  view->scrollView()->scrollBy({0, (rows * kRowShare + pages * kPageShare) * h});
  // A shown focus scrolled out of sight goes along to the nearest control in view.
  if (!shown_ || !current || scrollViewOf(current) != view) return;
  if (showsAt(scene(), *view, focus_order::screenCentre(scene(), *current))) return;
  kh::SceneObject* nearest = nullptr;
  float best = 1e30f;
  for (kh::SceneObject* c : reach.controls) {
    kh::Vec2 at = focus_order::screenCentre(scene(), *c);
    if (scrollViewOf(c) != view || !showsAt(scene(), *view, at)) continue;
    float d = (at - lastAt_).length();
    if (d < best) best = d, nearest = c;
  }
  if (nearest) focus(nearest);
}

void FocusNavigator::carryFrame() {
  kh::SceneObject* carried = carry_.object();
  carry_.frame(scene());
  kh::PointerDispatch& pointer = scene().pointer();
  if (carry_.active()) {
    // The ring goes with the carried object, or onto the place the pointer is at while
    // the object itself stays put (a tile slid, a wire drawn from its end).
    const auto& kp = scene().input().keyPointer();
    if (!carried || !kp) return;
    const float near = 0.5f * focus_carry::kFreeStep * scene().camera().screenHeight;
    if ((focus_carry::pressPoint(scene(), *carried) - kp->at).length() < near) {
      pointer.setKeyFocus(carried);
    } else if (kh::SceneObject* place = focus_carry::placeAt(scene(), kp->at, carried)) {
      pointer.setKeyFocus(place);
    } else {
      pointer.setKeyFocus(carried);
    }
    return;
  }
  // Put down: the focus stays on the object where it can still be reached.
  focus_order::Reach reach = focus_order::reachableControls(scene());
  if (contains(reach.controls, carried)) focus(carried);
  else refocus(reach);
}

void FocusNavigator::onFrame() {
  kh::Input& in = scene().input();
  kh::PointerDispatch& pointer = scene().pointer();
  if (in.pointerDown() && !in.pointerFromKeys()) {
    // The player went back to tapping.
    carry_.cancel(scene());
    shown_ = false;
    if (pointer.keyFocus()) pointer.setKeyFocus(nullptr);
  }
  if (carry_.active()) {
    carryFrame();  // the keys move what is carried
    seenChanges_ = scene().changeCount();
    return;
  }
  const std::vector<kh::NavKey>& keys = in.navKeys();
  const bool typed = !in.digits().empty(), scrolled = in.scroll() != 0;
  kh::SceneObject* current = pointer.keyFocus();
  // Nothing pressed and nothing changed: nothing to do.
  if (keys.empty() && !typed && !scrolled && (!shown_ || scene().changeCount() == seenChanges_)) return;

  focus_order::Reach reach = focus_order::reachableControls(scene());
  if (scrolled) scroll(reach, in.scroll(), 0);
  for (int d : in.digits()) typeDigit(reach, d);
  if (keys.empty()) {
    // The screen changed under a shown focus: keep it on a control the player can reach.
    if (shown_ && !contains(reach.controls, current)) refocus(reach);
    if (kh::SceneObject* f = pointer.keyFocus(); f && contains(reach.controls, f)) lastLayer_ = reach.topLayer ? reach.topLayer->ref() : kh::ObjRef();
    seenChanges_ = scene().changeCount();
    return;
  }
  for (kh::NavKey k : keys) {
    current = pointer.keyFocus();
    if (!contains(reach.controls, current)) current = nullptr;
    kh::SceneObject* topBefore = reach.topLayer;
    if (k == kh::NavKey::PageUp || k == kh::NavKey::PageDown) {
      scroll(reach, 0, k == kh::NavKey::PageDown ? 1.0f : -1.0f);
      continue;
    } else if (k == kh::NavKey::Pause) {
      shown_ = true;
      // The pause screen closes back onto the pause button, wherever the focus was.
      if (kh::SceneObject* pressed = pause(reach)) current = pressed;
    } else if (isMove(k) && roomIsTilted(reach.topLayer)) {
      // The arrows tilt the room; the ring would only be in the way (Tab brings it back).
      if (current) pointer.setKeyFocus(nullptr);
      shown_ = false;
      continue;
    } else if (!current) {
      // The first key shows the focus where a player would start.
      shown_ = true;
      focus(k == kh::NavKey::Previous ? (reach.controls.empty() ? nullptr : reach.controls.back())
                                      : landingControl(reach.controls));
      continue;
    } else if (k == kh::NavKey::Erase) {
      // Backspace on an answer field not being typed in empties it, ready for a new try.
      if (kh::InputField* f = current->inputField(); f && f->interactable()) f->setText("");
      continue;
    } else if (k == kh::NavKey::Press) {
      press(*current);
      if (carry_.active()) break;  // the next keys move it
    } else if (kh::Slider* sl = sliderStep(*current, k)) {
      sl->setValue(sl->value() + (k == kh::NavKey::Right ? kSliderStep : -kSliderStep));
      continue;
    } else {
      focus(focus_order::step(scene(), reach.controls, current, k));
      continue;
    }
    // A press may open or close a screen: the focus follows onto it.
    reach = focus_order::reachableControls(scene());
    // A screen opened over the one before (not one uncovered as the one before closed).
    const bool opened = !topBefore || topBefore->activeInHierarchy();
    if (reach.topLayer && reach.topLayer != topBefore && current && opened) {
      opened_.push_back({reach.topLayer->ref(), current->ref()});
      if (opened_.size() > kMaxOpened) opened_.erase(opened_.begin());
    }
    if (shown_ && !contains(reach.controls, pointer.keyFocus())) refocus(reach);
  }
  if (kh::SceneObject* f = pointer.keyFocus(); f && contains(reach.controls, f))
    lastLayer_ = reach.topLayer ? reach.topLayer->ref() : kh::ObjRef();
  seenChanges_ = scene().changeCount();
}

void FocusNavigator::onDisable() {
  carry_.cancel(scene());
  if (kh::SceneObject* f = scene().pointer().keyFocus(); f) scene().pointer().setKeyFocus(nullptr);
}

KH_REGISTER_BEHAVIOUR(FocusNavigator) {
  c.field("pauseButton", &FocusNavigator::pauseButton);
  c.field("resumeButton", &FocusNavigator::resumeButton);
  c.field("firstChoice", &FocusNavigator::firstChoice);
}
