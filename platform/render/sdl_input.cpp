/*
 * Gathers SDL events into state and hands it to the game one frame at a time. handleEvent() keeps
 * held states as flags, latches what happens once and queues keys, digits and text. sample()
 * copies all of that into an InputFrame, empties the queues and latches, and remembers what it
 * reported. wantsFrames() and the sensor case of handleEvent() compare the present state with that
 * report to tell whether another frame is due. Tilt has several sources, and sample() picks one by
 * a fixed precedence.
 */
#include "platform/render/sdl_input.h"

#include <cmath>

namespace kh {

SdlInput::SdlInput() : clock([] { return double(SDL_GetTicks64()) / 1000.0; }) {}

SdlInput::~SdlInput() { closeDevices(); }

void SdlInput::closeSensor() {
  if (sensor_) SDL_SensorClose(sensor_);
  sensor_ = nullptr;
  sensorReadingSeen_ = false;
}

// Tries each accelerometer in turn until one opens. If none does, sensor_ stays null and the arrow
// keys can supply the tilt.
void SdlInput::openSensor() {
  if (sensor_) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      sensor_ = SDL_SensorOpen(i);
      if (sensor_) return;
    }
  }
}

void SdlInput::setSensorReading(Vec3 g) {
  fedSensor_ = true;
  fedReading_ = g;
}

// SDL's text input is switched only on a change, so this can be called every frame with the
// current state.
void SdlInput::setTextEntry(bool on) {
  if (on == textEntry_) return;
  textEntry_ = on;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

// Lying flat face up, SDL gives about (0, 0, 9.81), which becomes (0, 0, -1).
Vec3 SdlInput::accelerationFromSensor(const float a[3]) {
  // SDL reports the push that holds the device up (+z face up at rest); the game reads
  // the pull of gravity, so every axis flips.
  return {-a[0] / SDL_STANDARD_GRAVITY, -a[1] / SDL_STANDARD_GRAVITY, -a[2] / SDL_STANDARD_GRAVITY};
}

const std::vector<std::string>& SdlInput::controlsHelp() {
  static const std::vector<std::string> lines = {
      "Controls",
      "Mouse: tap and drag",
      "Tab, Shift+Tab: next, previous control",
      "Arrow keys: move between controls",
      "Enter or Space: press the control,",
      "  pick up and put down (Esc: put back)",
      "Number keys: type on a keypad",
      "P: pause",
      "Esc: back (leave the game?)",
      "Arrow keys in a tilt room: tilt the phone",
      "S: shake the phone",
      "F11 or Alt+Enter: fullscreen",
      "F1: show or hide this help",
      "Gamepad: stick or D-pad tilts or moves,",
      "  A presses, B back, Start pause, X shakes,",
      "  right stick scrolls the doors,",
      "  LB, RB previous, next; Back this help",
  };
  return lines;
}

// Shared by mouse and finger. The latch outlives a release that comes before the next sample(),
// which alone clears it.
void SdlInput::press(Vec2 at) {
  pointer_ = at;
  held_ = true;
  pressLatched_ = true;
}

bool SdlInput::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as mouse events on some systems; the finger events serve them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      touch_ = false;
      // Mouse events come in window units: x = 100 at a scale of 2 is drawable pixel 200.
      press({e.button.x * scaleX_, e.button.y * scaleY_});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      pointer_ = {e.button.x * scaleX_, e.button.y * scaleY_};
      held_ = false;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      pointer_ = {e.motion.x * scaleX_, e.motion.y * scaleY_};
      break;
    case SDL_FINGERDOWN:
      // SDL_MOUSE_TOUCHID marks touches that SDL made up from the mouse; the mouse cases already
      // handle those.
      if (fingerDown_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // only the first finger points
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      touch_ = true;
      // Finger positions are fractions of the window: x = 0.5 on a drawable 720 wide is pixel 360.
      press({e.tfinger.x * drawW_, e.tfinger.y * drawH_});
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_) pointer_ = {e.tfinger.x * drawW_, e.tfinger.y * drawH_};
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      pointer_ = {e.tfinger.x * drawW_, e.tfinger.y * drawH_};
      held_ = false;
      break;
    case SDL_MOUSEWHEEL: {
      // Up (away from the player) scrolls back towards the top.
      float rows = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
      // A flipped wheel reports its values reversed; negating them restores the physical
      // direction.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) rows = -rows;
      // Events between two frames add up. One row up gives -1, so positive values scroll down.
      scroll_ -= rows;
      return rows != 0;
    }
    case SDL_TEXTINPUT:
      if (textEntry_) edits_.push_back({TextEdit::Insert, e.text.text});
      break;
    case SDL_KEYDOWN: {
      SDL_Scancode sc = e.key.keysym.scancode;
      const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
      // Backspace and Enter do not arrive as SDL_TEXTINPUT, so they are taken from the key event.
      // Standing before the repeat check, they repeat while held.
      if (textEntry_ && sc == SDL_SCANCODE_BACKSPACE) edits_.push_back({TextEdit::Backspace, {}});
      if (textEntry_ && enter) edits_.push_back({TextEdit::Submit, {}});
      // Focus keys step on while held (key repeat); a press only once per press.
      if (sc == SDL_SCANCODE_TAB) navKey(e.key.keysym.mod & KMOD_SHIFT ? NavKey::Previous : NavKey::Next);
      const bool nudge = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      if (sc == SDL_SCANCODE_UP) navKey(nudge ? NavKey::NudgeUp : NavKey::Up);
      if (sc == SDL_SCANCODE_DOWN) navKey(nudge ? NavKey::NudgeDown : NavKey::Down);
      if (sc == SDL_SCANCODE_LEFT) navKey(nudge ? NavKey::NudgeLeft : NavKey::Left);
      if (sc == SDL_SCANCODE_RIGHT) navKey(nudge ? NavKey::NudgeRight : NavKey::Right);
      if (!textEntry_ && !e.key.repeat && (enter || sc == SDL_SCANCODE_SPACE)) navKey(NavKey::Press);
      if (sc == SDL_SCANCODE_PAGEUP) navKey(NavKey::PageUp);
      if (sc == SDL_SCANCODE_PAGEDOWN) navKey(NavKey::PageDown);
      // What follows happens once per physical press; with repeats let through, a held F1 would
      // flicker the help and a held digit would type many.
      if (e.key.repeat) break;
      if (!textEntry_ && sc != SDL_SCANCODE_AC_BACK) touch_ = false;  // a phone's back key is no keyboard
      if (!textEntry_) {
        if (enter) enterHeld_ = true;
        if (sc == SDL_SCANCODE_SPACE) spaceHeld_ = true;
        if (int d = digitOf(sc); d >= 0 && digits_.size() < kMaxNavKeys) digits_.push_back(d);
        if (sc == SDL_SCANCODE_P) navKey(NavKey::Pause);
        if (sc == SDL_SCANCODE_BACKSPACE) navKey(NavKey::Erase);
      }
      if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) backPending_ = true;
      if (sc == SDL_SCANCODE_F1) helpShown_ = !helpShown_;
      // The arrows serve twice: a focus step was queued above, and these flags hold the tilt until
      // the key is released.
      if (sc == SDL_SCANCODE_LEFT) left_ = true;
      if (sc == SDL_SCANCODE_RIGHT) right_ = true;
      if (sc == SDL_SCANCODE_UP) up_ = true;
      if (sc == SDL_SCANCODE_DOWN) down_ = true;
      if (sc == SDL_SCANCODE_S && !textEntry_) shakeUntil_ = clock() + kShakeSeconds;
      break;
    }
    case SDL_KEYUP: {
      SDL_Scancode sc = e.key.keysym.scancode;
      // Releases are handled even during text entry, so a key held while a field gains the
      // keyboard does not stay held.
      if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) enterHeld_ = false;
      if (sc == SDL_SCANCODE_SPACE) spaceHeld_ = false;
      if (sc == SDL_SCANCODE_LEFT) left_ = false;
      if (sc == SDL_SCANCODE_RIGHT) right_ = false;
      if (sc == SDL_SCANCODE_UP) up_ = false;
      if (sc == SDL_SCANCODE_DOWN) down_ = false;
      break;
    }
    case SDL_WINDOWEVENT:
      // Key releases are lost while another window has the focus.
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      left_ = right_ = up_ = down_ = false;
      enterHeld_ = spaceHeld_ = false;
      break;
    case SDL_SENSORUPDATE: {
      if (!sensor_ || e.sensor.which != SDL_SensorGetInstanceID(sensor_)) return false;
      // The first reading asks for a frame however small its change, because sample() reports
      // tiltSensor only once a reading has been seen.
      if (!sensorReadingSeen_) {
        sensorReadingSeen_ = true;
        return true;  // the tilt pad is no longer needed: show that at once
      }
      // Measured against the last sampled frame, not the last event, so slow drift still counts:
      // two steps of 0.02 g make 0.04, above the 0.03 limit.
      Vec3 a = accelerationFromSensor(e.sensor.data), d = a - reportedAccel_;
      return std::fabs(d.x) > kSensorWakeG || std::fabs(d.y) > kSensorWakeG || std::fabs(d.z) > kSensorWakeG;
    }
    default: return handleControllerEvent(e);
  }
  return true;
}

// When the queue is full the newest key is dropped and the earlier ones keep their order.
void SdlInput::navKey(NavKey k) {
  if (navKeys_.size() < kMaxNavKeys) navKeys_.push_back(k);
}

Vec3 SdlInput::keyboardAcceleration() const {
  if (clock() < shakeUntil_) return kShake;
  // Opposite keys cancel out. Right alone gives x = 0.6 and z = -0.8; right and up together give z
  // = -sqrt(0.28), about -0.53.
  float x = kTiltG * (float(right_) - float(left_));
  float y = kTiltG * (float(up_) - float(down_));
  // Keep a plausible one-g reading: what tilts into x and y leaves z.
  float z = -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
  return {x, y, z};
}

// SDL's scancodes run 1 to 9 and then 0, so zero needs its own test. Keypad 7 is six past KP_1,
// giving 7.
int SdlInput::digitOf(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 1 + int(sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0 || sc == SDL_SCANCODE_KP_0) return 0;
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 1 + int(sc - SDL_SCANCODE_KP_1);
  return -1;
}

bool SdlInput::pressHeld() const { return enterHeld_ || spaceHeld_ || padPressHeld(); }

bool SdlInput::wantsFrames() const {
  // After a tap within one frame, the sample reported held while held_ is already false; the
  // difference asks for one more frame, which delivers the release.
  if (held_ != reportedHeld_ || pressLatched_ || backPending_ || !edits_.empty() || !navKeys_.empty()) return true;
  if (!digits_.empty() || scroll_ != 0 || padScroll() != 0 || pressHeld() != reportedPressHeld_) return true;
  if (padAcceleration() || clock() < shakeUntil_) return true;
  if (fedSensor_) {
    Vec3 d = fedReading_ - reportedAccel_;
    return std::fabs(d.x) > kSensorWakeG || std::fabs(d.y) > kSensorWakeG || std::fabs(d.z) > kSensorWakeG;
  }
  // Arrow keys count only without an SDL sensor, since sample() would otherwise ignore them for
  // tilt.
  return !sensor_ && (left_ || right_ || up_ || down_);
}

void SdlInput::sample(InputFrame& frame) {
  frame.pointer = pointer_;
  frame.pointerHeld = held_ || pressLatched_;
  // Stores the latched value rather than held_, which is what lets wantsFrames() notice a release
  // not yet shown.
  reportedHeld_ = frame.pointerHeld;
  pressLatched_ = false;
  frame.backKey = backPending_;
  backPending_ = false;
  frame.edits = std::move(edits_);
  // A moved-from vector has no guaranteed contents, so it is cleared explicitly.
  edits_.clear();
  frame.navKeys = std::move(navKeys_);
  navKeys_.clear();
  frame.digits = std::move(digits_);
  digits_.clear();
  // Wheel rows are used up by this frame, while the stick's share is read afresh each time.
  frame.scroll = scroll_ + padScroll();
  scroll_ = 0;
  frame.pressHeld = reportedPressHeld_ = pressHeld();
  if (clock() < shakeUntil_) {
    frame.acceleration = kShake;  // S or a controller's X, over any other reading
  } else if (std::optional<Vec3> fromPad = padAcceleration()) {
    frame.acceleration = *fromPad;  // a controller in use speaks over the sensor
  } else if (fedSensor_) {
    frame.acceleration = fedReading_;
  } else if (sensor_) {
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) == 0) frame.acceleration = accelerationFromSensor(data);
    else frame.acceleration = {0, 0, -1};
    // A reading of all zeros is taken as no data yet, so it does not mark the sensor as working.
    if (data[0] != 0 || data[1] != 0 || data[2] != 0) sensorReadingSeen_ = true;
  } else {
    frame.acceleration = keyboardAcceleration();
  }
  frame.tiltSensor = (sensor_ && sensorReadingSeen_) || fedSensor_;
  frame.touch = touch_;
  // The baseline for the wake-up tests; it is set whichever source supplied the tilt.
  reportedAccel_ = frame.acceleration;
}

}  // namespace kh
