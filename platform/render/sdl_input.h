// The game's input from SDL events: the primary pointer (the mouse, or the first finger
// down), the back key (Escape, the phone's back key), typed text for a focused field,
// and the accelerometer. A device without an accelerometer tilts with the arrow keys
// (0.6 g per held axis) and shakes with S; F1 shows a help box of these controls.
// Tab, Shift+Tab, the arrows, Enter and Space move and press the focus of the screen's
// controls (NavKey); P pauses, Page Up and Page Down jump a screen of a list, the number
// keys (and the numeric keypad) type digits, the wheel scrolls. Game controllers (plugged
// in at any time): the left stick and the D-pad tilt and move the focus, A presses, B is
// back, Start pauses, X shakes, the shoulder buttons step the focus, the right stick
// scrolls and Back shows the help.
//
// Rules for callers:
// - Feed every event to handleEvent() and call sample() once per frame (Scene does).
// - Pointer positions are reported in drawable pixels, as the Camera expects: give the
//   window's pixel scale (drawable / window size) and drawable size whenever they change.
// - Call setTextEntry() with whether a field has the keyboard; typing is only collected
//   then, and S is a letter then, not a shake.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace kh {

class SdlInput : public InputSource {
 public:
  static constexpr float kTiltG = 0.6f;
  static constexpr double kShakeSeconds = 0.15;
  static constexpr Vec3 kShake{2.5f, 0, -1};
  static constexpr float kSensorWakeG = 0.03f;  // a smaller change of the reading lets the loop sleep
  static constexpr float kStickDeadZone = 0.2f;   // of the stick's travel: resting sticks drift
  static constexpr float kStickStep = 0.6f;       // a push this far moves the focus one step
  static constexpr float kStickRelease = 0.35f;   // and the stick must come back this far before the next
  static constexpr size_t kMaxNavKeys = 16;       // per frame: a flood of presses is cut short
  static constexpr float kStickScrollRows = 0.25f; // per frame at full push of the right stick

  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Opens the first accelerometer, if the device has one (SDL's sensor subsystem must be up).
  void openSensor();
  // True once an accelerometer gives readings: SDL's, or one fed by setSensorReading().
  bool hasSensor() const { return sensor_ != nullptr || fedSensor_; }
  // A reading of an accelerometer that SDL does not know (a browser's device motion), in
  // the game's units (g, lying flat face up reads (0, 0, -1)); from the first one on, the
  // game tilts by these.
  void setSensorReading(Vec3 g);
  void closeSensor();  // before SDL_Quit
  // Starts SDL's game controller subsystem; controllers then arrive (and leave) as events.
  void openControllers();
  void closeDevices();  // the sensor and every controller, before SDL_Quit
  size_t controllerCount() const { return pads_.size(); }

  void setPixelScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
  void setDrawableSize(int w, int h) { drawW_ = float(w), drawH_ = float(h); }
  void setTextEntry(bool on);
  bool textEntry() const { return textEntry_; }
  // Whether the player plays by touch until other input says otherwise (a phone's browser).
  void setTouch(bool on) { touch_ = on; }

  // True when the event may change what the game sees (the loop then runs a frame).
  bool handleEvent(const SDL_Event& e);
  void sample(InputFrame& frame) override;

  // Input that no frame has seen yet (a release after a quick tap), a held key tilt or a
  // running shake: frames must go on, though no new event will come to wake the loop.
  bool wantsFrames() const;
  bool helpShown() const { return helpShown_; }
  // Enter, Space or A held: a press by keys lasts as long.
  bool pressHeld() const;
  // The digit a number key (or the numeric keypad's) types, or -1.
  static int digitOf(SDL_Scancode sc);
  static const std::vector<std::string>& controlsHelp();

  // Sensor reading (m/s^2, SDL's axes) to the game's: units of g, lying flat face up reads (0, 0, -1).
  static Vec3 accelerationFromSensor(const float metresPerSecond2[3]);

  // Seconds, for the shake's duration; replaceable in tests.
  std::function<double()> clock;

 private:
  struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController* handle = nullptr;  // null for a controller known only by its events
    bool up = false, down = false, left = false, right = false;
    Vec2 stick;                            // -1..1, y up
    float scrollStick = 0;                 // the right stick's y, -1..1, + down
    bool a = false;                        // A held
    std::optional<NavKey> stickStep;       // the step the stick made and has not come back from
  };

  void press(Vec2 at);
  void navKey(NavKey k);
  bool padPressHeld() const;
  float padScroll() const;
  Vec3 keyboardAcceleration() const;
  bool handleControllerEvent(const SDL_Event& e);
  Pad& pad(SDL_JoystickID id);
  void removePad(SDL_JoystickID id);
  void padButton(Pad& p, Uint8 button, bool down);
  void padAxis(Pad& p, Uint8 axis, Sint16 value);
  // The tilt that held D-pads and pushed sticks give, if any of them does.
  std::optional<Vec3> padAcceleration() const;

  float scaleX_ = 1, scaleY_ = 1;
  float drawW_ = 720, drawH_ = 1280;
  Vec2 pointer_;
  bool held_ = false;
  bool reportedHeld_ = false;  // as the last sample gave it
  bool pressLatched_ = false;  // a press and release inside one frame still shows as one held frame
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool touch_ = false;  // the last press came from a finger
  bool backPending_ = false;
  bool textEntry_ = false;
  std::vector<TextEdit> edits_;
  bool left_ = false, right_ = false, up_ = false, down_ = false;
  double shakeUntil_ = -1;
  bool helpShown_ = false;
  SDL_Sensor* sensor_ = nullptr;
  bool sensorReadingSeen_ = false;
  bool fedSensor_ = false;
  Vec3 fedReading_{0, 0, -1};
  Vec3 reportedAccel_{0, 0, -1};
  std::vector<NavKey> navKeys_;
  std::vector<int> digits_;
  float scroll_ = 0;
  bool enterHeld_ = false, spaceHeld_ = false;
  bool reportedPressHeld_ = false;
  std::vector<Pad> pads_;
  bool controllersUp_ = false;
};

}  // namespace kh
