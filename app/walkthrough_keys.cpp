// The walkthrough runner's keys-only hands: the pointer verbs played as a player without
// a pointer plays them, through the game's own SdlInput. A target is reached by stepping
// the focus (Tab, or a gamepad's RB) until it is on the control (or carried thing) under
// the target's point, then pressed (Enter, A); a carried thing is moved by the arrows (the
// D-pad; Shift+arrows and the stick for free steps) towards the target; a tilt holds the
// arrow keys (the D-pad) that way; back is Escape (B) and a shake S (X).
#include <algorithm>
#include <cmath>

#include "app/walkthrough_runner.h"
#include "platform/input/carriers.h"
#include "platform/scene/pointer_dispatch.h"
#include "platform/scene/widgets.h"
#include "shell/focus_carry.h"
#include "shell/focus_navigator.h"
#include "shell/focus_order.h"

namespace kh {

namespace {

// Frames a key takes: pressed and let go inside one frame, the game still sees it.
constexpr int kKeyFrames = 1;

bool boxHolds(Scene& scene, const SceneObject& o, Vec2 at) {
  Vec2 w[4];
  o.worldCorners(w);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 c : w) {
    Vec2 s = scene.camera().worldToScreen(c);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return at.x >= x0 && at.x <= x1 && at.y >= y0 && at.y <= y1;
}

// How far p lies from the segment a-b.
float offLine(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / len2, 0.0f, 1.0f) : 0;
  return (p - (a + ab * t)).length();
}

bool isNudge(WalkthroughRunner::Act a) {
  using A = WalkthroughRunner::Act;
  return a == A::NudgeUp || a == A::NudgeDown || a == A::NudgeLeft || a == A::NudgeRight;
}

}  // namespace

void WalkthroughRunner::sendKeyEvent(SDL_Scancode sc, Uint16 mod, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  sdl_.setTextEntry(host_.scene().pointer().focusedField() != nullptr);
  sdl_.handleEvent(e);
}

void WalkthroughRunner::sendAct(Act a, bool down) {
  if (hands_ == Hands::Gamepad) {
    SDL_GameControllerButton b = SDL_CONTROLLER_BUTTON_INVALID;
    switch (a) {
      case Act::Next: b = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER; break;
      case Act::Press: b = SDL_CONTROLLER_BUTTON_A; break;
      case Act::Up: b = SDL_CONTROLLER_BUTTON_DPAD_UP; break;
      case Act::Down: b = SDL_CONTROLLER_BUTTON_DPAD_DOWN; break;
      case Act::Left: b = SDL_CONTROLLER_BUTTON_DPAD_LEFT; break;
      case Act::Right: b = SDL_CONTROLLER_BUTTON_DPAD_RIGHT; break;
      case Act::Back: b = SDL_CONTROLLER_BUTTON_B; break;
      case Act::Shake: b = SDL_CONTROLLER_BUTTON_X; break;
      default: break;
    }
    SDL_Event e{};
    if (b != SDL_CONTROLLER_BUTTON_INVALID) {
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.button = Uint8(b);
    } else {
      // The free steps: the left stick pushed that way, and back to the middle.
      e.type = SDL_CONTROLLERAXISMOTION;
      const bool x = a == Act::NudgeLeft || a == Act::NudgeRight;
      const bool minus = a == Act::NudgeLeft || a == Act::NudgeUp;
      e.caxis.axis = Uint8(x ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY);
      e.caxis.value = Sint16(down ? (minus ? -32767 : 32767) : 0);
    }
    sdl_.handleEvent(e);
    return;
  }
  switch (a) {
    case Act::Next: return sendKeyEvent(SDL_SCANCODE_TAB, KMOD_NONE, down);
    case Act::Press: return sendKeyEvent(SDL_SCANCODE_RETURN, KMOD_NONE, down);
    case Act::Up: return sendKeyEvent(SDL_SCANCODE_UP, KMOD_NONE, down);
    case Act::Down: return sendKeyEvent(SDL_SCANCODE_DOWN, KMOD_NONE, down);
    case Act::Left: return sendKeyEvent(SDL_SCANCODE_LEFT, KMOD_NONE, down);
    case Act::Right: return sendKeyEvent(SDL_SCANCODE_RIGHT, KMOD_NONE, down);
    case Act::NudgeUp: return sendKeyEvent(SDL_SCANCODE_UP, KMOD_LSHIFT, down);
    case Act::NudgeDown: return sendKeyEvent(SDL_SCANCODE_DOWN, KMOD_LSHIFT, down);
    case Act::NudgeLeft: return sendKeyEvent(SDL_SCANCODE_LEFT, KMOD_LSHIFT, down);
    case Act::NudgeRight: return sendKeyEvent(SDL_SCANCODE_RIGHT, KMOD_LSHIFT, down);
    case Act::Back: return sendKeyEvent(SDL_SCANCODE_ESCAPE, KMOD_NONE, down);
    case Act::Shake: return sendKeyEvent(SDL_SCANCODE_S, KMOD_NONE, down);
  }
}

// A key pressed and let go: the game sees the press in the next frame.
void WalkthroughRunner::tapAct(Act a) {
  const Vec3 before = input_.next.acceleration;
  sendAct(a, true);
  Vec3 tilt = takeSdlInput();
  if (a == Act::Shake) {
    input_.next.acceleration = tilt;  // a shake by keys lasts its own short while
    frames(int(std::ceil(SdlInput::kShakeSeconds * 60.0)));
  }
  sendAct(a, false);
  takeSdlInput();
  if (a != Act::Shake) input_.next.acceleration = before;
  frames(kKeyFrames);
  input_.next.acceleration = before;
}

void WalkthroughRunner::sendText(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
  sdl_.setTextEntry(true);
  sdl_.handleEvent(e);
  takeSdlInput();
  frames(1);
}

bool WalkthroughRunner::keyCarrying(bool orLettingGo) const {
  std::string err;
  SceneObject* nav = const_cast<WalkthroughRunner*>(this)->resolve("FocusNavigator", err);
  FocusNavigator* f = nav ? nav->behaviour<FocusNavigator>() : nullptr;
  return f && (orLettingGo ? f->carrying() : f->carryingNow());
}

// Steps the focus onto what a tap at the target would reach: the topmost control (or
// carried thing) that holds the target's point.
bool WalkthroughRunner::focusByKeys(const std::string& target, std::string& result) {
  Vec2 p;
  if (!targetPoint(target, p, result)) return false;
  Scene& scene = host_.scene();
  for (int tries = 0;; ++tries) {
    focus_order::Reach reach = focus_order::reachableControls(scene);
    // The target itself where the keys reach it (or the control it is part of), else
    // what lies at its point.
    SceneObject* want = nullptr;
    std::string err;
    SceneObject* named = resolve(target, err);
    for (SceneObject* c : reach.controls)
      if (named && (c == named || c->isAncestorOf(named))) want = c;
    for (SceneObject* c : reach.controls)
      if (!want && boxHolds(scene, *c, p)) want = c;
    if (!want) return false;  // a press there reaches nothing, as a tap would not
    if (scene.pointer().keyFocus() == want) return true;
    if (tries > int(reach.controls.size()) + 2) {
      result = "the focus never reaches '" + target + "'";
      return false;
    }
    tapAct(Act::Next);
  }
}

// Moves the carried thing by steps towards the target, as a player looking at it would:
// each time the key that brings the pointer nearest.
bool WalkthroughRunner::carryTo(const std::string& target, int settleFrames, std::string& result) {
  Vec2 q;
  if (!targetPoint(target, q, result)) return false;
  Scene& scene = host_.scene();
  const float close = 0.5f * focus_carry::kFreeStep * scene.camera().screenHeight;
  std::string err;
  SceneObject* nav = resolve("FocusNavigator", err);
  FocusNavigator* f = nav ? nav->behaviour<FocusNavigator>() : nullptr;
  const auto& first = scene.input().keyPointer();
  const Vec2 start = first ? first->at : q;
  // Whether a room's drag still carries it (false once the room took it at a place).
  auto roomCarries = [&] {
    const SceneObject* carried = f ? f->carried() : nullptr;
    for (const Carrier* c : Carrier::activeIn(scene))
      if (carried && c->carried() == carried) return true;
    return false;
  };
  const bool byRoom = roomCarries();
  // What it now touches is found in the next physics steps.
  auto settle = [&] {
    for (int i = 0; i < settleFrames && (!byRoom || roomCarries()); ++i) frames(1);
    return true;
  };
  for (int steps = 0; steps < 200; ++steps) {
    const auto& kp = scene.input().keyPointer();
    if (!kp || !f || !f->carryingNow() || (byRoom && !roomCarries())) return true;  // taken on the way
    const Vec2 at = kp->at;
    const float now = (at - q).length();
    if (now <= close) return settle();
    const SceneObject* carried = f->carried();
    static constexpr std::pair<Act, NavKey> kMoves[] = {
        {Act::Up, NavKey::Up},           {Act::Down, NavKey::Down},           {Act::Left, NavKey::Left},
        {Act::Right, NavKey::Right},     {Act::NudgeUp, NavKey::NudgeUp},     {Act::NudgeDown, NavKey::NudgeDown},
        {Act::NudgeLeft, NavKey::NudgeLeft}, {Act::NudgeRight, NavKey::NudgeRight}};
    Act best = Act::Next;
    float bestScore = 1e30f;
    // An arrow onto the target where it is one of the places, else free steps that come
    // nearer and keep close to the straight way a finger would go (so that it touches
    // what a finger would touch on the way).
    for (auto [act, key] : kMoves) {
      Vec2 to = focus_carry::stepFrom(scene, at, key, carried);
      float d = (to - q).length();
      if (d > now - 0.5f || (!isNudge(act) && d > close)) continue;
      float score = d + 2 * offLine(to, start, q);
      if (score < bestScore) bestScore = score, best = act;
    }
    if (best == Act::Next) return settle();  // as near as the steps go
    tapAct(best);
  }
  result = "the keys never bring it to '" + target + "'";
  return false;
}

void WalkthroughRunner::tiltByKeys(Vec3 a) {
  // The arrows (the D-pad) held that way; the game tilts a fixed amount per held axis.
  const float dead = 0.05f;
  const bool want[4] = {a.x < -dead, a.x > dead, a.y > dead, a.y < -dead};
  const Act acts[4] = {Act::Left, Act::Right, Act::Up, Act::Down};
  for (int i = 0; i < 4; ++i) {
    if (want[i] == tiltKeys_[i]) continue;
    sendAct(acts[i], want[i]);
    tiltKeys_[i] = want[i];
  }
  input_.next.acceleration = takeSdlInput();
  input_.next.tiltSensor = false;
}

int WalkthroughRunner::runByKeys(const std::vector<std::string>& w, std::string& result) {
  const std::string& verb = w[0];
  auto need = [&](size_t lo, size_t hi) {
    if (w.size() >= lo + 1 && w.size() <= hi + 1) return true;
    result = "'" + verb + "' takes " + std::to_string(lo) + " to " + std::to_string(hi) + " arguments";
    return false;
  };
  auto holdPress = [&](bool down) {
    if (pressHeld_ == down) return;
    sendAct(Act::Press, down);
    pressHeld_ = down;
    takeSdlInput();
    frames(kKeyFrames);
  };
  // A press: a carried thing is picked up (and stays up), anything else stays pressed.
  // Nothing there that the keys reach: the press reaches nothing (and a drag from it moves
  // nothing), as a finger's press there would not.
  auto pressTarget = [&](const std::string& target) {
    if (!focusByKeys(target, result)) {
      frames(2);
      return result.empty();
    }
    SceneObject* focused = host_.scene().pointer().keyFocus();
    const bool carry = focused && focus_carry::kindOf(host_.scene(), *focused) == focus_carry::Kind::Carry;
    holdPress(true);
    if (carry) holdPress(false);
    return true;
  };
  // A quick tap by keys goes up a frame after the key: until then, the press is not over.
  auto letGo = [&] {
    if (pressHeld_) {
      holdPress(false);
    } else if (keyCarrying(false)) {
      holdPress(true);
      holdPress(false);
    } else {
      frames(1);
    }
    for (int i = 0; i < 3 && keyCarrying(true); ++i) frames(1);
  };
  if (verb == "tap") {
    if (!need(1, 1) || !pressTarget(w[1])) return 2;
    letGo();
  } else if (verb == "press") {
    if (!need(1, 1) || !pressTarget(w[1])) return 2;
  } else if (verb == "release") {
    if (!need(0, 0)) return 2;
    letGo();
  } else if (verb == "move" || verb == "drag") {
    const bool isDrag = verb == "drag";
    if (!need(isDrag ? 2 : 1, isDrag ? 3 : 2)) return 2;
    if (isDrag && !pressTarget(w[1])) return 2;
    // A move as quick as a frame gives the physics no more time than the finger's did.
    double s = 0.25;
    if (w.size() > size_t(isDrag ? 3 : 2)) s = std::strtod(w[isDrag ? 3 : 2].c_str(), nullptr);
    const int settle = std::clamp(int(std::lround(s * 60.0)), 1, 3);
    if (keyCarrying(false) && !carryTo(w[isDrag ? 2 : 1], settle, result)) return 2;
    if (isDrag) letGo();
  } else if (verb == "hold") {
    if (!need(2, 2) || !pressTarget(w[1])) return 2;
    float s = 0;
    if (!std::isfinite(s = std::strtof(w[2].c_str(), nullptr)) || s < 0) {
      result = "bad number of seconds '" + w[2] + "'";
      return 2;
    }
    frames(std::max(1, int(std::lround(s * 60.0))));
    letGo();
  } else if (verb == "type") {
    if (!need(1, 2)) return 2;
    if (hands_ == Hands::Gamepad) {
      result = "a gamepad has no keys to type with";
      return 2;
    }
    if (!focusByKeys(w[1], result)) {
      if (result.empty()) result = "the keys reach no field at '" + w[1] + "'";
      return 2;
    }
    holdPress(true);
    holdPress(false);
    SceneObject* field = host_.scene().pointer().focusedField();
    if (!field || !field->inputField()) {
      result = "'" + w[1] + "' takes no typing";
      return 2;
    }
    for (size_t n = field->inputField()->text().size(); n > 0; --n) {
      sendKeyEvent(SDL_SCANCODE_BACKSPACE, KMOD_NONE, true);
      sendKeyEvent(SDL_SCANCODE_BACKSPACE, KMOD_NONE, false);
    }
    takeSdlInput();
    frames(1);
    if (w.size() > 2 && !w[2].empty()) sendText(w[2]);
    sendKeyEvent(SDL_SCANCODE_RETURN, KMOD_NONE, true);
    sendKeyEvent(SDL_SCANCODE_RETURN, KMOD_NONE, false);
    takeSdlInput();
    frames(1);
  } else if (verb == "back") {
    if (!need(0, 0)) return 2;
    tapAct(Act::Back);
  } else if (verb == "shake") {
    if (!need(0, 0)) return 2;
    tapAct(Act::Shake);
  } else if (verb == "tilt") {
    if (!need(2, 3)) return 2;
    Vec3 a{std::strtof(w[1].c_str(), nullptr), std::strtof(w[2].c_str(), nullptr), -1};
    tiltByKeys(a);
  } else {
    return -1;
  }
  return 0;
}

}  // namespace kh
