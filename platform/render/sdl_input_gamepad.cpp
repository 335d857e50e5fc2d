// Game controllers for SdlInput: opened as they are plugged in, forgotten (with whatever
// they held) as they are pulled out. Held D-pads and pushed sticks tilt like the arrow
// keys; the same moves step the focus, which the shell ignores in a room being tilted.
#include <algorithm>
#include <cmath>

#include "platform/render/sdl_input.h"

namespace kh {

namespace {

// A stick axis (-32768..32767) to -1..1 with the dead zone taken out.
float stickValue(Sint16 raw) {
  float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
  float mag = std::fabs(v);
  if (mag < SdlInput::kStickDeadZone) return 0;
  return std::copysign((mag - SdlInput::kStickDeadZone) / (1 - SdlInput::kStickDeadZone), v);
}

}  // namespace

void SdlInput::openControllers() {
  if (controllersUp_) return;
  // Controllers already plugged in arrive as "added" events, like later ones.
  controllersUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void SdlInput::closeDevices() {
  closeSensor();
  for (Pad& p : pads_)
    if (p.handle) SDL_GameControllerClose(p.handle);
  pads_.clear();
  if (controllersUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  controllersUp_ = false;
}

SdlInput::Pad& SdlInput::pad(SDL_JoystickID id) {
  for (Pad& p : pads_)
    if (p.id == id) return p;
  pads_.push_back(Pad{});
  pads_.back().id = id;
  return pads_.back();
}

void SdlInput::removePad(SDL_JoystickID id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
  if (it == pads_.end()) return;
  if (it->handle) SDL_GameControllerClose(it->handle);
  pads_.erase(it);  // what it held is let go: no tilt stays stuck
}

bool SdlInput::handleControllerEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      if (!controllersUp_) return false;
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);  // a device index here
      if (!c) return false;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      Pad& p = pad(id);
      if (p.handle) SDL_GameControllerClose(c);  // already open: SDL counts the second open
      else p.handle = c;
      return false;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      removePad(e.cdevice.which);  // an instance id here
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButton(pad(e.cbutton.which), e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      Pad& p = pad(e.caxis.which);
      Vec2 before = p.stick;
      const float scrollBefore = p.scrollStick;
      padAxis(p, e.caxis.axis, e.caxis.value);
      return !(p.stick == before) || p.scrollStick != scrollBefore;
    }
    default: return false;
  }
}

void SdlInput::padButton(Pad& p, Uint8 button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: p.up = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: p.down = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: p.left = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: p.right = down; break;
    case SDL_CONTROLLER_BUTTON_A: p.a = down; break;
    default: break;
  }
  if (!down) return;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: navKey(NavKey::Up); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: navKey(NavKey::Down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: navKey(NavKey::Left); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: navKey(NavKey::Right); break;
    case SDL_CONTROLLER_BUTTON_A: navKey(NavKey::Press); break;
    case SDL_CONTROLLER_BUTTON_B: backPending_ = true; break;
    case SDL_CONTROLLER_BUTTON_START: navKey(NavKey::Pause); break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: navKey(NavKey::Previous); break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: navKey(NavKey::Next); break;
    case SDL_CONTROLLER_BUTTON_X: shakeUntil_ = clock() + kShakeSeconds; break;
    case SDL_CONTROLLER_BUTTON_BACK: helpShown_ = !helpShown_; break;
    default: break;
  }
}

void SdlInput::padAxis(Pad& p, Uint8 axis, Sint16 value) {
  if (axis == SDL_CONTROLLER_AXIS_RIGHTY) p.scrollStick = stickValue(value);  // down scrolls on
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) p.stick.x = stickValue(value);
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY) p.stick.y = -stickValue(value);  // SDL's y points down
  else return;
  // One step per push: the stick must come back towards the middle before the next.
  float ax = std::fabs(p.stick.x), ay = std::fabs(p.stick.y);
  if (p.stickStep) {
    if (std::max(ax, ay) < kStickRelease) p.stickStep.reset();
    return;
  }
  if (std::max(ax, ay) < kStickStep) return;
  // The stick's steps are the free ones while something is carried; the D-pad's go to places.
  NavKey k = ax >= ay ? (p.stick.x > 0 ? NavKey::NudgeRight : NavKey::NudgeLeft)
                      : (p.stick.y > 0 ? NavKey::NudgeUp : NavKey::NudgeDown);
  p.stickStep = k;
  navKey(k);
}

bool SdlInput::padPressHeld() const {
  return std::any_of(pads_.begin(), pads_.end(), [](const Pad& p) { return p.a; });
}

float SdlInput::padScroll() const {
  float rows = 0;
  for (const Pad& p : pads_) rows += p.scrollStick * kStickScrollRows;
  return rows;
}

std::optional<Vec3> SdlInput::padAcceleration() const {
  float x = 0, y = 0;
  bool any = false;
  for (const Pad& p : pads_) {
    float dx = float(p.right) - float(p.left), dy = float(p.up) - float(p.down);
    if (dx != 0 || dy != 0) {
      x += dx, y += dy, any = true;
    } else if (p.stick.x != 0 || p.stick.y != 0) {
      x += p.stick.x, y += p.stick.y, any = true;
    }
  }
  if (!any) return std::nullopt;
  x = std::clamp(x, -1.0f, 1.0f) * kTiltG;
  y = std::clamp(y, -1.0f, 1.0f) * kTiltG;
  return Vec3{x, y, -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y))};
}

}  // namespace kh
