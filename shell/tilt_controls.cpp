#include "shell/tilt_controls.h"

#include <algorithm>

#include "platform/content/behaviour_registry.h"
#include "platform/scene/scene.h"
#include "shell/ui_manager.h"

namespace {

// Called every frame, so it touches the object only when its state really changes; null is
// skipped.
void show(kh::SceneObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

bool TiltControls::shakeRoom() const {
  return std::find(shakeLevels.begin(), shakeLevels.end(), UIManager::selectLevel) != shakeLevels.end();
}

void TiltControls::syncToggle(bool on) {
  kh::Toggle* t = padToggle.get();
  if (!t || t->isOn() == on) return;
  t->setIsOnWithoutNotify(on);  // the switch follows the pad; that is not the player's choice
}

void TiltControls::onFrame() {
  kh::Input& in = scene().input();
  const bool sensor = in.hasTiltSensor();
  // Until the player uses the switch, it shows on without a sensor and off with one.
  if (choice_ == Choice::Auto) syncToggle(!sensor);
  const bool wanted = in.tiltWanted();
  // On offers the controls even beside a working sensor, Off withholds them even without one, and
  // Auto offers them only when there is no sensor.
  const bool offered = wanted && (choice_ == Choice::On || (choice_ == Choice::Auto && !sensor));
  const bool shake = shakeRoom();
  show(pad.get(), offered && !shake);
  show(shakeButton.get(), offered && shake);

  // Each kind of tip has its own flag, which onDisable leaves set, so neither comes up a second
  // time.
  if (wanted && !(shake ? shakeTipShown_ : tiltTipShown_)) showTip(shake);
  else if (!wanted && tip && tip->activeSelf()) show(tip.get(), false);
  // A tip on screen follows the controls: readings that start, a finger, a key.
  else if (tip && tip->activeSelf() && tipText && tipText->text() != tipLine(shake)) tipText->setText(tipLine(shake));
}

const std::string& TiltControls::tipLine(bool shake) const {
  const kh::Input& in = scene().input();
  // A sensor outranks touch, and an empty touch line falls back to the general one.
  if (in.hasTiltSensor()) return shake ? shakeTipWithSensor : tiltTipWithSensor;
  const std::string& touchLine = shake ? shakeTipTouch : tiltTipTouch;
  if (in.touch() && !touchLine.empty()) return touchLine;
  return shake ? shakeTip : tiltTip;
}

void TiltControls::showTip(bool shake) {
  (shake ? shakeTipShown_ : tiltTipShown_) = true;
  if (tipText) tipText->setText(tipLine(shake));
  show(tip.get(), true);
  // The earlier tip's timer would otherwise still run and hide the new tip too soon.
  if (tipRoutine_) scene().routines().stop(tipRoutine_);
  tipRoutine_ = startRoutine(HideTipLater());
}

kh::Routine TiltControls::HideTipLater() {
  co_await kh::wait(tipSeconds);
  show(tip.get(), false);
}

void TiltControls::OnClick_Shake() {
  scene().input().setTiltOverride(kShake);
  shaking_ = true;
  startRoutine(EndShake());
}

kh::Routine TiltControls::EndShake() {
  co_await kh::wait(kShakeSeconds);
  // shaking_ marks the override as the one set by OnClick_Shake; if it has already been taken
  // back, it is not cleared again.
  if (shaking_) scene().input().setTiltOverride(std::nullopt);
  shaking_ = false;
}

void TiltControls::OnClick_TiltPadToggle(kh::Toggle* change) {
  if (!change) return;
  // Ends Auto, so onFrame stops moving the switch. syncToggle changes it without notifying, and so
  // does not land here.
  choice_ = change->isOn() ? Choice::On : Choice::Off;
}

void TiltControls::onDisable() {
  // EndShake will not resume after a disable, so the override is lifted here or it would go on
  // shaking.
  if (shaking_) scene().input().setTiltOverride(std::nullopt);
  shaking_ = false;
  tipRoutine_ = 0;  // routines end with the disable
  show(pad.get(), false);
  show(shakeButton.get(), false);
  show(tip.get(), false);
}

KH_REGISTER_BEHAVIOUR(TiltControls) {
  c.field("pad", &TiltControls::pad);
  c.field("shakeButton", &TiltControls::shakeButton);
  c.field("tip", &TiltControls::tip);
  c.field("tipText", &TiltControls::tipText);
  c.field("padToggle", &TiltControls::padToggle);
  c.field("shakeLevels", &TiltControls::shakeLevels);
  c.field("tiltTip", &TiltControls::tiltTip);
  c.field("tiltTipTouch", &TiltControls::tiltTipTouch);
  c.field("tiltTipWithSensor", &TiltControls::tiltTipWithSensor);
  c.field("shakeTip", &TiltControls::shakeTip);
  c.field("shakeTipTouch", &TiltControls::shakeTipTouch);
  c.field("shakeTipWithSensor", &TiltControls::shakeTipWithSensor);
  c.field("tipSeconds", &TiltControls::tipSeconds);
  c.handler("OnClick_Shake", &TiltControls::OnClick_Shake);
  c.handler("OnClick_TiltPadToggle", &TiltControls::OnClick_TiltPadToggle);
}
