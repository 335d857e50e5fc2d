// Keyboard focus keys and game controllers through SdlInput, with synthetic SDL events.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/sdl_input.h"

namespace kh {
namespace {

SDL_Event keyDown(SDL_Scancode sc, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event padButton(SDL_GameControllerButton b, bool down, SDL_JoystickID which = 3) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = which;
  e.cbutton.button = Uint8(b);
  return e;
}

SDL_Event padAxis(SDL_GameControllerAxis a, Sint16 v, SDL_JoystickID which = 3) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = Uint8(a);
  e.caxis.value = v;
  return e;
}

SDL_Event unplugged(SDL_JoystickID which = 3) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = which;
  return e;
}

using Keys = std::vector<NavKey>;

Keys navAfter(SdlInput& in, std::initializer_list<SDL_Event> events) {
  for (const SDL_Event& e : events) in.handleEvent(e);
  InputFrame f;
  in.sample(f);
  return f.navKeys;
}

TEST(SdlInputControls, KeysMoveAndPressTheFocus) {
  SdlInput in;
  EXPECT_EQ(navAfter(in, {keyDown(SDL_SCANCODE_TAB), keyDown(SDL_SCANCODE_TAB, KMOD_LSHIFT)}),
            (Keys{NavKey::Next, NavKey::Previous}));
  EXPECT_EQ(navAfter(in, {keyDown(SDL_SCANCODE_UP), keyDown(SDL_SCANCODE_DOWN), keyDown(SDL_SCANCODE_LEFT),
                          keyDown(SDL_SCANCODE_RIGHT, KMOD_NONE, true)}),
            (Keys{NavKey::Up, NavKey::Down, NavKey::Left, NavKey::Right}))
      << "a held arrow steps on";
  EXPECT_EQ(navAfter(in, {keyDown(SDL_SCANCODE_RETURN), keyDown(SDL_SCANCODE_SPACE), keyDown(SDL_SCANCODE_KP_ENTER),
                          keyDown(SDL_SCANCODE_RETURN, KMOD_NONE, true)}),
            (Keys{NavKey::Press, NavKey::Press, NavKey::Press}))
      << "a held Enter presses once";
  EXPECT_TRUE(navAfter(in, {}).empty()) << "keys are consumed";

  // While a field has the keyboard, Enter finishes the answer and Space is typed: no press.
  in.setTextEntry(true);
  EXPECT_EQ(navAfter(in, {keyDown(SDL_SCANCODE_RETURN), keyDown(SDL_SCANCODE_SPACE), keyDown(SDL_SCANCODE_TAB)}),
            (Keys{NavKey::Next}));
  in.setTextEntry(false);

  // A flood of presses before one frame is cut short, not queued without end.
  for (int i = 0; i < 5000; ++i) in.handleEvent(keyDown(SDL_SCANCODE_TAB, KMOD_NONE, true));
  EXPECT_EQ(navAfter(in, {}).size(), SdlInput::kMaxNavKeys);
}

// Digits, P, the page keys, Shift+arrows, the wheel, the right stick and a held press.
TEST(SdlInputControls, DigitsPagesWheelAndAHeldPress) {
  SdlInput in;
  InputFrame f;
  for (SDL_Scancode sc : {SDL_SCANCODE_1, SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_0})
    in.handleEvent(keyDown(sc));
  in.handleEvent(keyDown(SDL_SCANCODE_5, KMOD_NONE, true));  // a held digit types once
  in.sample(f);
  EXPECT_EQ(f.digits, (std::vector<int>{1, 9, 0, 7, 0}));
  in.sample(f);
  EXPECT_TRUE(f.digits.empty()) << "digits are consumed";
  EXPECT_EQ(navAfter(in, {keyDown(SDL_SCANCODE_P), keyDown(SDL_SCANCODE_PAGEDOWN), keyDown(SDL_SCANCODE_PAGEUP),
                          keyDown(SDL_SCANCODE_LEFT, KMOD_LSHIFT), keyDown(SDL_SCANCODE_UP, KMOD_RSHIFT),
                          keyDown(SDL_SCANCODE_BACKSPACE)}),
            (Keys{NavKey::Pause, NavKey::PageDown, NavKey::PageUp, NavKey::NudgeLeft, NavKey::NudgeUp, NavKey::Erase}));
  // Typing into a field: digits, P and Backspace are its keys, not the game's.
  in.setTextEntry(true);
  EXPECT_TRUE(navAfter(in, {keyDown(SDL_SCANCODE_P), keyDown(SDL_SCANCODE_4), keyDown(SDL_SCANCODE_BACKSPACE)}).empty());
  in.sample(f);
  EXPECT_TRUE(f.digits.empty());
  in.setTextEntry(false);

  // The wheel: away from the player scrolls back up (negative), towards it on down.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.preciseY = 2;
  EXPECT_TRUE(in.handleEvent(wheel));
  in.sample(f);
  EXPECT_FLOAT_EQ(f.scroll, -2);
  in.sample(f);
  EXPECT_FLOAT_EQ(f.scroll, 0);
  // The right stick scrolls while pushed, down for down.
  in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_RIGHTY, 32767));
  in.sample(f);
  EXPECT_FLOAT_EQ(f.scroll, SdlInput::kStickScrollRows);
  EXPECT_TRUE(in.wantsFrames());
  EXPECT_TRUE(f.navKeys.empty()) << "the right stick does not move the focus";
  in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0));
  in.sample(f);
  EXPECT_FLOAT_EQ(f.scroll, 0);

  // Enter, Space and A are held as long as they are down.
  in.handleEvent(keyDown(SDL_SCANCODE_RETURN));
  in.sample(f);
  EXPECT_TRUE(f.pressHeld);
  SDL_Event up = keyDown(SDL_SCANCODE_RETURN);
  up.type = SDL_KEYUP;
  in.handleEvent(up);
  in.sample(f);
  EXPECT_FALSE(f.pressHeld);
  in.handleEvent(padButton(SDL_CONTROLLER_BUTTON_A, true));
  in.sample(f);
  EXPECT_TRUE(f.pressHeld);
  in.handleEvent(unplugged());
  in.sample(f);
  EXPECT_FALSE(f.pressHeld) << "a controller pulled out lets go";
}

TEST(SdlInputControls, GamepadButtons) {
  SdlInput in;
  double now = 5;
  in.clock = [&] { return now; };
  struct Case {
    SDL_GameControllerButton button;
    Keys keys;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, {NavKey::Press}},
      {SDL_CONTROLLER_BUTTON_START, {NavKey::Pause}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {NavKey::Previous}},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {NavKey::Next}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {NavKey::Up}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {NavKey::Left}},
      {SDL_CONTROLLER_BUTTON_B, {}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(in.handleEvent(padButton(c.button, true))) << "a button wakes the loop";
    InputFrame f;
    in.sample(f);
    EXPECT_EQ(f.navKeys, c.keys) << SDL_GameControllerGetStringForButton(c.button);
    EXPECT_EQ(f.backKey, c.button == SDL_CONTROLLER_BUTTON_B) << "B is the back key";
    in.handleEvent(padButton(c.button, false));
    in.sample(f);
    EXPECT_TRUE(f.navKeys.empty());
    EXPECT_FALSE(f.backKey);
  }
  // X shakes for a moment, as S does; Back shows the help.
  in.handleEvent(padButton(SDL_CONTROLLER_BUTTON_X, true));
  InputFrame f;
  in.sample(f);
  EXPECT_EQ(f.acceleration, SdlInput::kShake);
  now += 1;
  in.sample(f);
  EXPECT_EQ(f.acceleration, (Vec3{0, 0, -1}));
  in.handleEvent(padButton(SDL_CONTROLLER_BUTTON_BACK, true));
  EXPECT_TRUE(in.helpShown());
}

TEST(SdlInputControls, DpadAndStickTiltAndStepOncePerPush) {
  SdlInput in;
  InputFrame f;
  in.handleEvent(padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
  in.sample(f);
  EXPECT_FLOAT_EQ(f.acceleration.x, SdlInput::kTiltG);
  EXPECT_FLOAT_EQ(f.acceleration.y, 0);
  EXPECT_TRUE(in.wantsFrames()) << "a held tilt keeps the frames going";
  in.handleEvent(padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
  in.sample(f);
  EXPECT_EQ(f.acceleration, (Vec3{0, 0, -1}));

  // The stick: up is up (SDL's y points down), a resting drift does nothing.
  EXPECT_FALSE(in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTY, 3000))) << "inside the dead zone";
  in.sample(f);
  EXPECT_EQ(f.acceleration, (Vec3{0, 0, -1}));
  EXPECT_TRUE(f.navKeys.empty());
  in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
  in.sample(f);
  EXPECT_EQ(f.navKeys, (Keys{NavKey::NudgeUp})) << "the stick steps freely while carrying";
  EXPECT_FLOAT_EQ(f.acceleration.y, SdlInput::kTiltG);
  EXPECT_LT(f.acceleration.z, 0);
  // Held there and wobbling: no more steps until it comes back towards the middle.
  in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -30000));
  in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32000));
  in.sample(f);
  EXPECT_TRUE(f.navKeys.empty());
  in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -2000));
  in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32000));
  in.sample(f);
  EXPECT_EQ(f.navKeys, (Keys{NavKey::NudgeUp}));
  // Half way left: half the tilt.
  in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
  in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, Sint16(-32767 * (0.2 + 0.8 * 0.5))));
  in.sample(f);
  EXPECT_NEAR(f.acceleration.x, -0.5f * SdlInput::kTiltG, 1e-3);
}

TEST(SdlInputControls, UnpluggedMidPressLetsGo) {
  SdlInput in;
  InputFrame f;
  in.handleEvent(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true, 7));
  in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767, 8));  // a second controller
  in.sample(f);
  EXPECT_EQ(in.controllerCount(), 2u);
  EXPECT_TRUE(in.handleEvent(unplugged(7)));
  in.sample(f);
  EXPECT_FLOAT_EQ(f.acceleration.y, 0) << "the pulled controller's D-pad no longer tilts";
  EXPECT_FLOAT_EQ(f.acceleration.x, SdlInput::kTiltG) << "the other one still does";
  in.handleEvent(unplugged(8));
  in.handleEvent(unplugged(8));  // twice, or one never seen: nothing happens
  in.handleEvent(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false, 7));  // its release comes late
  in.sample(f);
  EXPECT_EQ(f.acceleration, (Vec3{0, 0, -1}));
  EXPECT_FALSE(in.wantsFrames());
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

// A controller plugged in while the game runs, and pulled out again, through SDL's own
// game controller events (a virtual device stands in for a real one).
TEST(SdlInputControls, HotPluggedController) {
  SdlInput in;
  in.openControllers();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test controller";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) GTEST_SKIP() << "no virtual controllers here: " << SDL_GetError();
  auto pump = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) in.handleEvent(e);
  };
  pump();
  ASSERT_EQ(in.controllerCount(), 1u) << "opened as it arrived";

  SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joy, nullptr);
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
  SDL_JoystickUpdate();
  pump();
  InputFrame f;
  in.sample(f);
  EXPECT_EQ(f.navKeys, (std::vector<NavKey>{NavKey::Press, NavKey::Left}));
  EXPECT_FLOAT_EQ(f.acceleration.x, -SdlInput::kTiltG);

  // Pulled out with the D-pad still held: the tilt lets go.
  SDL_JoystickDetachVirtual(device);
  pump();
  in.sample(f);
  EXPECT_EQ(in.controllerCount(), 0u);
  EXPECT_EQ(f.acceleration, (Vec3{0, 0, -1}));
  in.closeDevices();
}

}  // namespace
}  // namespace kh
