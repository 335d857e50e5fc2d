// The desktop (and phone) window: a resizable portrait window whose drawable pixels the
// game's 9:16 frame is fitted into, and the frame loop that drives a Scene in it.
//
// The loop draws only when something changed (the scene's change count, a running
// animation, a rolling body, an exposed or resized window, the caret's blink) and, when
// nothing moves, sleeps in SDL_WaitEventTimeout until the next event or the scene's next
// routine wake-up: an idle screen costs no CPU.
//
// Rules for callers:
// - open() before run(); it returns an error text to print (empty on success).
// - open() fails with kNoDisplay when SDL finds no display (unless SDL_VIDEODRIVER names a
//   driver on purpose, as tests do with "dummy").
// - requestQuit() ends run() after the current frame (made before run(), run() returns
//   at once); so does closing the window.
#pragma once
#include <SDL.h>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_input.h"
#include "platform/scene/scene.h"

namespace kh {

struct WindowHooks {
  std::function<void(double dt)> beforeFrame;  // runs before each Scene::frame
  std::function<bool()> wantsQuit;             // polled after each frame; true ends the loop
  // For the owner's own timers (scene routines are already known): real seconds until it
  // needs a frame, infinity for never. An idle loop sleeps no longer than that.
  std::function<double()> secondsToNextWake;
  std::function<void()> afterPresent;  // runs after each presented frame
  // Work for when nothing moves, a small piece a call, before the loop sleeps; true while
  // there is more (it is called again unless an event calls for a frame).
  std::function<bool()> whenIdle;
};

class GameWindow {
 public:
  static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;  // where no screen size is known
  static constexpr const char* kWindowClass = "studio.keyhole.Keyhole";  // the menu entry's id
  static constexpr int kMinWidth = 270, kMinHeight = 480;  // the smallest the doors still read
  // What open() says when there is no display to show the game on.
  static constexpr const char* kNoDisplay = "No display to open the game's window on (run it from a desktop session, "
                                            "or use --headless)";
  static constexpr double kMaxFrameSeconds = 0.1;   // longer stalls are not replayed
  static constexpr double kCaretBlinkSeconds = 0.53;
  static constexpr double kMinFrameSeconds = 1.0 / 120;  // a cap when vsync does not pace us

  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // An image (SVG or PNG) for the window's icon, read by open(); none leaves the default.
  void setIconFile(std::string file) { iconFile_ = std::move(file); }
  // Or pixels made elsewhere (the start-up worker's), asked for when open() needs them;
  // open() frees the surface. Null falls back to the icon file.
  void setIconSource(std::function<SDL_Surface*()> source) { iconSource_ = std::move(source); }
  // Runs inside open() once SDL's video has started, before the window and its renderer
  // are made (the slow part of a launch): work started here overlaps them and leaves
  // SDL's own start alone (a busy thread beside SDL_Init made it slower).
  void setVideoStartedHook(std::function<void()> hook) { videoStarted_ = std::move(hook); }
  // With no size, opens at the largest portrait frame that fits the screen (window_fit.h).
  std::string open(const std::string& title, int width = 0, int height = 0);
  // The size open() chose, known from the video-started hook on.
  int openingWidth() const { return openingWidth_; }
  int openingHeight() const { return openingHeight_; }
  // F11, and Alt+Enter: the desktop's keys for fullscreen.
  static bool isFullscreenKey(const SDL_Event& e);
  void run(Scene& scene, const WindowHooks& hooks = {});
  // One pass of the same loop, for a host that owns the loop (the browser's animation
  // frames): takes the pending events and makes a frame when something calls for one,
  // never waiting. False once the game quit (the loop has ended).
  bool runOnce(Scene& scene, const WindowHooks& hooks = {});
  // After runOnce(): real seconds its host may leave the next pass away unless an event
  // comes first. 0 while anything moves, idle work is left or a polled device (a
  // browser's gamepad) is open; infinity when only an event can change anything.
  double secondsUntilNextPass() const;
  // Safe from any thread.
  void requestQuit();

  SdlInput& input() { return input_; }
  SDL_Window* sdlWindow() const { return window_; }
  Renderer* renderer() const { return renderer_.get(); }  // null until open() succeeds
  uint64_t presentCount() const { return presents_; }

 private:
  void fitToDrawable(Scene& scene);
  void setIcon();
  void toggleFullscreen();
  // Under X, fullscreen is a borderless window over the whole display: with no window
  // manager to honour SDL's fullscreen request, the window would keep its size while the
  // game drew at the screen's.
  bool coverDisplay_ = false;
  SDL_Rect windowedBox_{};
  double idleTimeout(Scene& scene, const WindowHooks& hooks, bool caretOn, double now) const;
  // The frame loop, in pieces that run() and runOnce() share.
  struct LoopState {
    bool running = false;
    bool redraw = true;            // draw the next frame whatever the scene says
    bool lastFrameChanged = true;  // a frame that changed something may be followed by more (onFrame motion)
    uint64_t presentedChanges = 0;
    bool caretShown = false;
    SceneObject* lastFocus = nullptr;
    double last = 0;        // when the last frame started
    double idleSince = -1;  // when runOnce() began skipping passes, or -1
    double plannedWake = std::numeric_limits<double>::infinity();  // the earliest wake-up it skipped for
    bool idleWorkLeft = false;  // the last skipped pass's whenIdle() had more to do
  };
  void beginLoop(Scene& scene);
  void endLoop(Scene& scene);
  bool loopBusy(Scene& scene);
  bool handleEvent(const SDL_Event& e);  // true when the event calls for a frame
  bool frame(Scene& scene, const WindowHooks& hooks, double maxDt);  // false when the game quit

  bool sdlUp_ = false, ttfUp_ = false;
  SDL_Window* window_ = nullptr;
  int openingWidth_ = kDefaultWidth, openingHeight_ = kDefaultHeight;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Fonts> fonts_;  // closed before TTF_Quit
  std::unique_ptr<Renderer> renderer_;
  SdlInput input_;
  std::atomic<bool> quit_{false};
  uint64_t presents_ = 0;
  double focusSince_ = 0;
  std::string iconFile_;
  std::function<SDL_Surface*()> iconSource_;
  std::function<void()> videoStarted_;
  LoopState loop_;
};

}  // namespace kh
