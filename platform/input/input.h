// Input: what the game reads each frame, behind one interface. An InputSource fills an
// InputFrame once per frame (the SDL window in the game, a script in tests and walkthroughs).
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace kh {

// One keyboard edit for the focused input field.
struct TextEdit {
  enum Kind { Insert, Backspace, Clear, Submit } kind;
  std::string text;  // for Insert
};

struct InputFrame {
  Vec2 pointer;              // screen pixels, origin top-left, y down
  bool pointerHeld = false;  // primary button or first touch is down
  bool backKey = false;      // went down this frame (Escape, the phone's back key)
  Vec3 acceleration{0, 0, -1};  // in units of standard gravity; lying flat reads (0, 0, -1)
  std::vector<TextEdit> edits;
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
  InputFrame next;  // the next frame's input; edits and backKey are consumed by each sample
  void sample(InputFrame& frame) override {
    frame = next;
    next.edits.clear();
    next.backKey = false;
  }
};

// What behaviours read: the sampled frame plus the edges of the pointer button.
class Input {
 public:
  void begin(const InputFrame& f) {
    wasHeld_ = frame_.pointerHeld;
    frame_ = f;
  }
  Vec2 pointerPosition() const { return frame_.pointer; }
  bool pointerDown() const { return frame_.pointerHeld && !wasHeld_; }  // went down this frame
  bool pointerHeld() const { return frame_.pointerHeld; }
  bool pointerUp() const { return !frame_.pointerHeld && wasHeld_; }    // went up this frame
  bool backKeyDown() const { return frame_.backKey; }
  Vec3 acceleration() const { return frame_.acceleration; }
  const std::vector<TextEdit>& edits() const { return frame_.edits; }
  const InputFrame& frame() const { return frame_; }

 private:
  InputFrame frame_;
  bool wasHeld_ = false;
};

}  // namespace kh
