// The walkthrough runner: plays a script of player actions (taps, drags, typing, tilts)
// against a running game at a fixed 60 frames a second, through the same input path as
// a player, and checks what it expects to see. One command a line; '#' starts a comment.
// Exit codes: 0 every line ran and every expectation held, 1 at the first failing
// expectation, 2 for a script error (unknown verb or target).
#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/sdl_input.h"
#include "shell/game_host.h"

namespace kh {

class WalkthroughRunner {
 public:
  // Takes screenshots for the `screenshot` verb; returns an error text or empty.
  using ScreenshotFn = std::function<std::string(Scene&, const std::string& file)>;

  WalkthroughRunner(GameHost& host, std::ostream& out);
  void setScreenshotter(ScreenshotFn fn) { screenshot_ = std::move(fn); }
  // When false, lines are not echoed (only failures are printed).
  void setEcho(bool echo) { echo_ = echo; }
  // Where failures and errors go (the echo stays on `out`); `out` unless set.
  void setErrors(std::ostream& err) { err_ = &err; }
  // How the pointer verbs are played: by the pointer, or as a player without one would
  // with the keyboard (or a gamepad) alone: the focus is stepped onto the target and
  // pressed, carried things are moved by steps, tilts are held arrow keys.
  enum class Hands { Pointer, Keyboard, Gamepad };
  // What the keys-only hands do, by key or by gamepad button.
  enum class Act { Next, Press, Up, Down, Left, Right, NudgeUp, NudgeDown, NudgeLeft, NudgeRight, Back, Shake };
  void setHands(Hands h) { hands_ = h; }
  // When true (the default) each line ends once the saves it began are on disk, so a
  // script plays the same on every machine; false lets them run on as in the game.
  void setSettleSaves(bool settle) { settleSaves_ = settle; }
  // At most this many frames for all this runner plays (0: no limit); past it a script ends as
  // an error. For scripts from anywhere, as the fuzz target plays them.
  void setFrameLimit(long frames) { frameLimit_ = frames; }
  // Makes the runner's input the scene's again, after a test has fed the scene its own.
  void attachInput();

  int runFile(const std::filesystem::path& file);
  int runText(const std::string& text, const std::string& fileName);

  // Exposed for tests: resolve a target to an object, or an error text.
  SceneObject* resolve(const std::string& target, std::string& error);
  // Where a tap on the target lands, in screen pixels (for a test that taps for real).
  bool tapPoint(const std::string& target, Vec2& out, std::string& error) { return targetPoint(target, out, error); }

 private:
  struct Failure {
    int code;
    std::string message;
  };
  int runLine(const std::vector<std::string>& words, const std::string& rest, std::string& result);
  void frames(int n);
  void pointerTo(Vec2 screen);
  // Presses a key or a gamepad button through the game's own SDL input, holds it for the
  // given frames and lets go; what it makes of them reaches the game with the next frames.
  int pressThroughSdl(const std::vector<std::string>& words, bool gamepad, std::string& result);
  Vec3 takeSdlInput();  // the tilt it reads now
  // The keys-only forms of the pointer verbs (walkthrough_keys.cpp); -1: not a pointer verb.
  int runByKeys(const std::vector<std::string>& words, std::string& result);
  void sendAct(Act a, bool down);
  void tapAct(Act a);
  void sendKeyEvent(SDL_Scancode sc, Uint16 mod, bool down);
  void sendText(const std::string& text);
  bool focusByKeys(const std::string& target, std::string& result);
  bool carryTo(const std::string& target, int settleFrames, std::string& result);
  void tiltByKeys(Vec3 a);
  bool keyCarrying(bool orLettingGo) const;
  Vec2 screenPointOf(SceneObject& o) const;
  bool targetPoint(const std::string& target, Vec2& out, std::string& error);
  int expect(const std::vector<std::string>& words, const std::string& raw, std::string& result);
  int expectSound(const std::vector<std::string>& words, std::string& result);
  SceneObject* levelInstance() const;
  SceneBehaviour* levelScript() const;

  GameHost& host_;
  std::ostream& out_;
  std::ostream* err_ = &out_;
  bool settleSaves_ = true;
  long frameLimit_ = 0, framesRun_ = 0;
  bool pastFrameLimit_ = false;
  ScriptedInput input_;
  SdlInput sdl_;  // turns `key` and `button` into the input a player's keys and gamepad give
  ScreenshotFn screenshot_;
  bool echo_ = true;
  Hands hands_ = Hands::Pointer;
  bool pressHeld_ = false;       // keys mode: Enter (A) is held down
  bool tiltKeys_[4] = {};        // keys mode: the arrows held for a tilt (left, right, up, down)
  size_t logMark_ = 0;
  uint64_t soundMark_ = 0;  // effects played before this were seen by a sound check
  std::string file_;
};

// Splits a script line into words: double quotes keep spaces ("" is an empty word), and
// a '#' that starts a word starts a comment. Exposed for tests.
std::vector<std::string> splitScriptLine(const std::string& line, bool* unterminatedQuote = nullptr);

}  // namespace kh
