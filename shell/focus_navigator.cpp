#include "shell/focus_navigator.h"

#include <algorithm>

#include "platform/content/behaviour_registry.h"
#include "platform/scene/pointer_dispatch.h"
#include "platform/scene/scene.h"
#include "shell/focus_order.h"
#include "shell/ui_manager.h"

namespace {

bool isMove(kh::NavKey k) {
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

}  // namespace

void FocusNavigator::focus(kh::SceneObject* control) {
  scene().pointer().setKeyFocus(control);
  if (control) focus_order::scrollIntoView(*control);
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

void FocusNavigator::onFrame() {
  kh::Input& in = scene().input();
  kh::PointerDispatch& pointer = scene().pointer();
  if (in.pointerDown() && pointer.keyFocus()) pointer.setKeyFocus(nullptr);  // the player went back to tapping
  const std::vector<kh::NavKey>& keys = in.navKeys();
  kh::SceneObject* current = pointer.keyFocus();
  // Nothing pressed and nothing changed: nothing to do.
  if (keys.empty() && (!current || scene().changeCount() == seenChanges_)) return;

  focus_order::Reach reach = focus_order::reachableControls(scene());
  if (keys.empty()) {
    // The screen changed under a shown focus: keep it on a control the player can reach.
    if (!contains(reach.controls, current)) focus(landingControl(reach.controls));
    seenChanges_ = scene().changeCount();
    return;
  }
  for (kh::NavKey k : keys) {
    current = pointer.keyFocus();
    if (!contains(reach.controls, current)) current = nullptr;
    if (k == kh::NavKey::Pause) {
      kh::SceneObject* target = contains(reach.controls, resumeButton.get()) ? resumeButton.get()
                                : contains(reach.controls, pauseButton.get()) ? pauseButton.get()
                                                                              : nullptr;
      if (target) pointer.activate(*target);
    } else if (isMove(k) && roomIsTilted(reach.topLayer)) {
      continue;  // the arrows tilt the room
    } else if (!current) {
      // The first key shows the focus where a player would start.
      focus(k == kh::NavKey::Previous ? (reach.controls.empty() ? nullptr : reach.controls.back())
                                      : landingControl(reach.controls));
      continue;
    } else if (k == kh::NavKey::Press) {
      pointer.activate(*current);
    } else if (kh::Slider* sl = sliderStep(*current, k)) {
      sl->setValue(sl->value() + (k == kh::NavKey::Right ? kSliderStep : -kSliderStep));
      continue;
    } else {
      focus(focus_order::step(scene(), reach.controls, current, k));
      continue;
    }
    // A press may open or close a screen: the focus follows onto it.
    reach = focus_order::reachableControls(scene());
    if (!contains(reach.controls, pointer.keyFocus())) focus(landingControl(reach.controls));
  }
  seenChanges_ = scene().changeCount();
}

void FocusNavigator::onDisable() {
  if (kh::SceneObject* f = scene().pointer().keyFocus(); f) scene().pointer().setKeyFocus(nullptr);
}

KH_REGISTER_BEHAVIOUR(FocusNavigator) {
  c.field("pauseButton", &FocusNavigator::pauseButton);
  c.field("resumeButton", &FocusNavigator::resumeButton);
  c.field("firstChoice", &FocusNavigator::firstChoice);
}
