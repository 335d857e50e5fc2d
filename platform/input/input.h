// Input: what the game reads each frame, behind one interface. An InputSource fills an
// InputFrame once per frame (the SDL window in the game, a script in tests and walkthroughs).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace kh {

// One keyboard edit for the focused input field.
struct TextEdit {
  enum Kind { Insert, Backspace, Clear, Submit } kind;
  std::string text;  // for Insert
};

// A key or gamepad button that moves or uses the focus of the screen's controls.
// The Nudge keys (Shift+arrows) move a carried object by a free step; elsewhere they
// move the focus as the arrows do.
// Erase (Backspace while nothing is being typed) empties the focused answer field.
enum class NavKey { Next, Previous, Up, Down, Left, Right, Press, Pause, PageUp, PageDown,
                    NudgeUp, NudgeDown, NudgeLeft, NudgeRight, Erase };

// Where the keyboard's own pointer is and whether it is held: the focus layer carries
// objects and holds presses with it, through the same path as a finger.
struct KeyPointer {
  Vec2 at;
  bool held = false;
  // Held as long as the press key is (after a first held frame, so a quick tap counts).
  bool followsPress = false;
};

struct InputFrame {
  Vec2 pointer;              // screen pixels, origin top-left, y down
  bool pointerHeld = false;  // primary button or first touch is down
  bool backKey = false;      // went down this frame (Escape, the phone's back key)
  Vec3 acceleration{0, 0, -1};  // in units of standard gravity; lying flat reads (0, 0, -1)
  // A tilt sensor's readings arrive. False on a device without one (a desktop, some
  // tablets, a browser that gives none): the tilt then comes from keys, a gamepad or the
  // on-screen pad. Every input source sets this one flag.
  bool tiltSensor = false;
  // The player's last hand on the game was a finger (not a mouse, keys or a gamepad): tips
  // speak of taps then.
  bool touch = false;
  std::vector<TextEdit> edits;
  std::vector<NavKey> navKeys;  // went down this frame, in order
  std::vector<int> digits;      // number keys that went down this frame (none while typing)
  bool pressHeld = false;       // Enter, Space or a gamepad's A is held down
  float scroll = 0;             // the wheel or a right stick this frame: rows of a list, + is down
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills the state of the frame about to run.
  virtual void sample(InputFrame& frame) = 0;
};

// A source that is set by hand: tests and the walkthrough runner.
class ScriptedInput : public InputSource {
 public:
  InputFrame next;  // the next frame's input; edits, navKeys and backKey are consumed by each sample
  void sample(InputFrame& frame) override {
    frame = next;
    next.edits.clear();
    next.navKeys.clear();
    next.digits.clear();
    next.scroll = 0;
    next.backKey = false;
  }
};

// What behaviours read: the sampled frame plus the edges of the pointer button.
class Input {
 public:
  void begin(const InputFrame& f) {
    wasHeld_ = frame_.pointerHeld;
    frame_ = f;
    keyPointerNow_ = keyPointer_.has_value();
    if (keyPointer_) {
      frame_.pointer = keyPointer_->at;
      frame_.pointerHeld = keyPointer_->held && (!keyPointer_->followsPress || keyPointerFrames_ == 0 || f.pressHeld);
      ++keyPointerFrames_;
    }
    tiltReadLastFrame_ = tiltRead_;
    tiltRead_ = false;
  }
  Vec2 pointerPosition() const { return frame_.pointer; }
  bool pointerDown() const { return frame_.pointerHeld && !wasHeld_; }  // went down this frame
  bool pointerHeld() const { return frame_.pointerHeld; }
  bool pointerUp() const { return !frame_.pointerHeld && wasHeld_; }    // went up this frame
  bool backKeyDown() const { return frame_.backKey; }
  // The tilt: the sensor's reading, or what stands in for it (keys, a gamepad, the pad).
  Vec3 acceleration() const {
    tiltRead_ = true;
    return tiltOverride_ ? *tiltOverride_ : frame_.acceleration;
  }
  // Whether the device's tilt sensor delivers readings; without them the game offers
  // the on-screen tilt pad.
  bool hasTiltSensor() const { return frame_.tiltSensor; }
  bool touch() const { return frame_.touch; }
  // Whether something read the tilt in the last frame: a room that is being tilted now.
  bool tiltWanted() const { return tiltReadLastFrame_; }
  // The on-screen tilt pad and shake button stand in for the sensor: while set, every
  // reading of acceleration() is this. Rooms cannot tell the difference.
  void setTiltOverride(std::optional<Vec3> a) { tiltOverride_ = a; }
  bool tiltOverridden() const { return tiltOverride_.has_value(); }
  const std::vector<TextEdit>& edits() const { return frame_.edits; }
  const std::vector<NavKey>& navKeys() const { return frame_.navKeys; }
  const std::vector<int>& digits() const { return frame_.digits; }
  bool pressHeld() const { return frame_.pressHeld; }
  float scroll() const { return frame_.scroll; }
  // The keyboard's pointer speaks over the real one from the next frame on, until reset.
  void setKeyPointer(std::optional<KeyPointer> p) {
    if (!p) keyPointerFrames_ = 0;
    keyPointer_ = p;
  }
  const std::optional<KeyPointer>& keyPointer() const { return keyPointer_; }
  // Whether this frame's pointer is the keyboard's (a carry or a held press by keys).
  bool pointerFromKeys() const { return keyPointerNow_; }
  const InputFrame& frame() const { return frame_; }

 private:
  InputFrame frame_;
  bool wasHeld_ = false;
  std::optional<KeyPointer> keyPointer_;
  bool keyPointerNow_ = false;
  int keyPointerFrames_ = 0;  // frames the keyboard's pointer has spoken so far
  std::optional<Vec3> tiltOverride_;
  mutable bool tiltRead_ = false;
  bool tiltReadLastFrame_ = false;
};

}  // namespace kh
