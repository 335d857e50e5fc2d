// FocusNavigator: moves a visible focus through the controls of the screen with Tab,
// Shift+Tab and the arrow keys (or a gamepad's D-pad, stick and shoulder buttons) and
// presses the focused one with Enter, Space or A, exactly as a tap would: its bound
// handlers run through the same click path. Start presses the pause control (or the one
// that closes the pause screen). A tap hides the focus; the next key shows it again.
// In a room that is being tilted the arrows, D-pad and stick tilt instead of moving.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

class FocusNavigator : public kh::SceneBehaviour {
 public:
  kh::ObjRef pauseButton;                // pressed by Start in a room
  kh::ObjRef resumeButton;               // pressed by Start on the pause screen
  std::vector<kh::ObjRef> firstChoice;   // take the focus first when their screen opens

  void onFrame() override;
  void onDisable() override;

 private:
  kh::SceneObject* landingControl(const std::vector<kh::SceneObject*>& controls) const;
  bool roomIsTilted(kh::SceneObject* topLayer) const;
  void focus(kh::SceneObject* control);

  uint64_t seenChanges_ = 0;
};
