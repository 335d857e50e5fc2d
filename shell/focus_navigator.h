// FocusNavigator: moves a visible focus through the controls of the screen with Tab,
// Shift+Tab and the arrow keys (or a gamepad's D-pad, stick and shoulder buttons) and
// presses the focused one with Enter, Space or A, exactly as a tap would: its bound
// handlers run through the same click path. A room's draggable objects take the focus
// too and are carried by keys (focus_carry.h). Start and P press the pause control (or
// the one that closes the pause screen; on the title, Play). Number keys press the keypad
// key of that digit, or type into the focused answer field (Backspace empties it); the
// wheel, a right stick and Page Up/Down scroll the list in view. A tap hides the focus;
// the next key shows it again. In a room that is being tilted the arrows, D-pad and stick
// tilt instead of moving it.
// Where the focused control goes away, the focus goes where the player was: back to the
// control that opened a screen once it closes, else to the control nearest the lost one.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "shell/focus_carry.h"
#include "shell/focus_order.h"

class FocusNavigator : public kh::SceneBehaviour {
 public:
  kh::ObjRef pauseButton;                // pressed by Start in a room
  kh::ObjRef resumeButton;               // pressed by Start on the pause screen
  std::vector<kh::ObjRef> firstChoice;   // take the focus first when their screen opens

  // Rows of a list that one wheel notch scrolls, as a share of the list's height.
  static constexpr float kRowShare = 0.25f;
  // A page of the list (Page Up/Down): its height, less a little kept in view.
  static constexpr float kPageShare = 0.9f;
  // Screens remembered to go back from: more than a player can stack up.
  static constexpr size_t kMaxOpened = 8;

  bool carrying() const { return carry_.active(); }  // also while being let go
  bool carryingNow() const { return carry_.holding(); }
  const kh::SceneObject* carried() const { return carry_.object(); }

  void onFrame() override;
  void onDisable() override;

 private:
  kh::SceneObject* landingControl(const std::vector<kh::SceneObject*>& controls) const;
  bool roomIsTilted(kh::SceneObject* topLayer) const;
  void focus(kh::SceneObject* control);
  // The focus lost its control (hidden, removed, covered): where it goes now.
  void refocus(const focus_order::Reach& reach);
  void press(kh::SceneObject& control);
  kh::SceneObject* pause(const focus_order::Reach& reach);  // the control it pressed
  void typeDigit(const focus_order::Reach& reach, int digit);
  void scroll(const focus_order::Reach& reach, float rows, float pages);
  void carryFrame();

  struct Opened {
    kh::ObjRef layer;  // the screen a press opened
    kh::ObjRef from;   // the control that opened it
  };

  uint64_t seenChanges_ = 0;
  bool shown_ = false;          // the player is using the keys: the focus shows
  kh::Vec2 lastAt_;             // where the focused control was
  kh::ObjRef lastLayer_;        // the layer it lay on
  kh::ObjRef lastFocus_;        // the control it was on
  std::vector<Opened> opened_;  // screens opened by a press, the newest last
  focus_carry::KeyCarry carry_;
};
