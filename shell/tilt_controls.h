// TiltControls: offers the on-screen tilt pad (or, in a shake room, a shake button) while
// a room reads the tilt and no tilt sensor's readings arrive, or whenever the player has
// turned the pad on in the pause screen. The first time this run that a room asks to be
// tilted (or shaken), one line says how.
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/widget_ref.h"
#include "platform/scene/widgets.h"

class TiltControls : public kh::SceneBehaviour {
 public:
  static constexpr double kShakeSeconds = 0.15;
  static constexpr kh::Vec3 kShake{2.5f, 0, -1};  // as hard as a real shake reads

  kh::ObjRef pad;
  kh::ObjRef shakeButton;
  kh::ObjRef tip;            // the strip that holds the tip line
  kh::TextRef tipText;
  kh::ToggleRef padToggle;   // the pause screen's switch for the pad
  std::vector<int> shakeLevels;  // rooms that are shaken, not tilted
  // The tip for keys and the pad, for a touch screen, and for a phone that reads the tilt.
  std::string tiltTip, tiltTipTouch, tiltTipWithSensor, shakeTip, shakeTipTouch, shakeTipWithSensor;
  float tipSeconds = 6;

  void OnClick_Shake();
  void OnClick_TiltPadToggle(kh::Toggle* change);

  void onFrame() override;
  void onDisable() override;

 private:
  enum class Choice { Auto, On, Off };
  bool shakeRoom() const;
  const std::string& tipLine(bool shake) const;
  void showTip(bool shake);
  kh::Routine HideTipLater();
  kh::Routine EndShake();
  void syncToggle(bool on);

  Choice choice_ = Choice::Auto;
  bool tiltTipShown_ = false, shakeTipShown_ = false;  // once a run
  bool shaking_ = false;
  kh::RoutineId tipRoutine_ = 0;
};
