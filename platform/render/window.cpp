#include "platform/render/window.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/core/debug_log.h"
#include "platform/render/window_fit.h"
#include "platform/scene/pointer_dispatch.h"

namespace kh {

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

GameWindow::~GameWindow() {
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  input_.closeDevices();
  fonts_.reset();
  if (ttfUp_) TTF_Quit();
  if (sdlUp_) {
    IMG_Quit();
    SDL_Quit();
  }
}

std::string GameWindow::open(const std::string& title, int width, int height) {
  if (window_) return "The window is already open";
  // The phone's back key must reach the game (its exit question), not end the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");  // the game is drawn upright
  // The window's class names its menu entry (StartupWMClass), so docks tie the two together.
  // SDL 2.26 reads it from the environment only; a class the user set is kept.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Keyhole");  // how the sound server lists the game
  // Without a display SDL falls back to drivers that show nothing; a game nobody can see
  // must say so rather than run on. A driver asked for by name is the caller's choice.
  const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::string error = sdlError("Cannot start SDL video");
    SDL_Quit();
    return driverChosen ? error : kNoDisplay;
  }
  sdlUp_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverChosen && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) return kNoDisplay;
  // No size asked for: the largest portrait frame the screen has room for.
  SDL_Rect place{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), width, height};
#ifndef __EMSCRIPTEN__
  if (width <= 0 || height <= 0) place = openingPlace(kDefaultWidth, kDefaultHeight);
#endif
  if (place.w <= 0 || place.h <= 0) place.w = kDefaultWidth, place.h = kDefaultHeight;
  openingWidth_ = place.w;
  openingHeight_ = place.h;
  if (videoStarted_) videoStarted_();
  SDL_InitSubSystem(SDL_INIT_SENSOR);  // no sensors is fine: the keyboard stands in

  // Created hidden, so its minimum size and icon reach the window manager before it maps.
  window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) return sdlError("Cannot open the window");
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) return sdlError("Cannot create a renderer");

  // The image and font libraries after the renderer: the start-up worker has loaded them by now.
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) return sdlError("Cannot start the font library");
  ttfUp_ = true;
  FontPaths paths;
  std::string error = findFonts(paths);
  if (!error.empty()) return error;
  fonts_ = std::make_unique<Fonts>();
  error = fonts_->open(paths);
  if (!error.empty()) return error;
  // After the renderer: making a GL renderer may remake the window, which forgets both.
  // Never more than the screen has room for, however small it is.
  SDL_SetWindowMinimumSize(window_, std::min(kMinWidth, place.w), std::min(kMinHeight, place.h));
  setIcon();
  SDL_ShowWindow(window_);
  renderer_ = std::make_unique<Renderer>(sdlRenderer_, fonts_.get());
  SDL_StopTextInput();  // SDL starts with text input on; only a focused field wants it
  input_.openSensor();
  return {};
}

void GameWindow::setIcon() {
  SDL_Surface* icon = iconSource_ ? iconSource_() : nullptr;
  if (!icon && iconFile_.empty()) return;
  if (!icon) icon = IMG_Load(iconFile_.c_str());
  if (!icon) {
    errorLog("window: no icon (" + std::string(IMG_GetError()) + ")");  // the game still plays
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void GameWindow::toggleFullscreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  if (coverDisplay_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedBox_.w, windowedBox_.h);
    SDL_SetWindowPosition(window_, windowedBox_.x, windowedBox_.y);
    coverDisplay_ = false;
    return;
  }
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  SDL_GetWindowPosition(window_, &windowedBox_.x, &windowedBox_.y);
  SDL_GetWindowSize(window_, &windowedBox_.w, &windowedBox_.h);
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  coverDisplay_ = true;
}

bool GameWindow::isFullscreenKey(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
  const SDL_Keycode k = e.key.keysym.sym;
  return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
}

void GameWindow::requestQuit() {
  quit_ = true;
  if (sdlUp_) {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;  // ends an idle wait at once
    SDL_PushEvent(&wake);
  }
}

void GameWindow::fitToDrawable(Scene& scene) {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (dw <= 0 || dh <= 0) return;  // minimised
  scene.camera().fitWindow(float(dw), float(dh));
  input_.setDrawableSize(dw, dh);
  if (ww > 0 && wh > 0) input_.setPixelScale(float(dw) / float(ww), float(dh) / float(wh));
}

double GameWindow::idleTimeout(Scene& scene, const WindowHooks& hooks, bool caretOn, double now) const {
  double wait = kForever;
  double wake = scene.nextWake();
  if (std::isfinite(wake)) wait = std::max(0.0, wake - scene.time());
  if (hooks.secondsToNextWake) {
    double own = hooks.secondsToNextWake();
    if (own == own) wait = std::min(wait, std::max(0.0, own));  // a NaN asks for nothing
  }
  if (caretOn) wait = std::min(wait, kCaretBlinkSeconds - std::fmod(now - focusSince_, kCaretBlinkSeconds));
  return wait;
}

bool GameWindow::handleEvent(const SDL_Event& e) {
  LoopState& l = loop_;
  if (isFullscreenKey(e)) {
    toggleFullscreen();  // the window's own key: the game never sees it
    l.redraw = true;
    return true;
  }
  bool help = input_.helpShown();
  bool matters = input_.handleEvent(e);
  if (help != input_.helpShown()) l.redraw = true;
  if (e.type == SDL_QUIT) quit_ = true;
  if (e.type == SDL_RENDER_TARGETS_RESET) l.redraw = true;
  if (e.type == SDL_RENDER_DEVICE_RESET) {
    // Every texture is gone: start the caches afresh.
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, fonts_.get());
    l.redraw = true;
  }
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: l.redraw = true; break;
      default: break;
    }
  }
  return matters || l.redraw || quit_;
}

void GameWindow::beginLoop(Scene& scene) {
  scene.setInputSource(&input_);
  loop_ = LoopState{};
  loop_.last = seconds();
  loop_.running = true;
}

void GameWindow::endLoop(Scene& scene) {
  input_.setTextEntry(false);
  scene.setInputSource(nullptr);
  loop_.running = false;
  quit_ = false;  // the request is used up; run() may be called again
}

bool GameWindow::loopBusy(Scene& scene) {
  return loop_.redraw || loop_.lastFrameChanged || scene.isAnimating() || scene.physics().bodiesMoving() ||
         input_.wantsFrames();
}

bool GameWindow::frame(Scene& scene, const WindowHooks& hooks, double maxDt) {
  LoopState& l = loop_;
  double frameStart = seconds();
  double dt = std::clamp(frameStart - l.last, 0.0, maxDt);
  l.last = frameStart;
  fitToDrawable(scene);
  uint64_t before = scene.changeCount();
  if (hooks.beforeFrame) hooks.beforeFrame(dt);
  scene.frame(dt);
  l.lastFrameChanged = scene.changeCount() != before;
  SceneObject* field = scene.pointer().focusedField();
  input_.setTextEntry(field != nullptr);
  if (hooks.wantsQuit && hooks.wantsQuit()) quit_ = true;
  if (quit_) return false;

  double now = seconds();
  if (field != l.lastFocus) {
    l.lastFocus = field;
    focusSince_ = now;  // a new focus starts with the caret shown
  }
  bool caretOn = field && std::fmod(now - focusSince_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  bool caretFlip = caretOn != l.caretShown;

  if (l.redraw || caretFlip || scene.changeCount() != l.presentedChanges || scene.isAnimating()) {
    Renderer::Options options;
    options.caretVisible = caretOn;
    options.overlay = input_.helpShown() ? &SdlInput::controlsHelp() : nullptr;
    renderer_->draw(scene, options);
    SDL_RenderPresent(sdlRenderer_);
    if (hooks.afterPresent) hooks.afterPresent();
    // Controllers once the player sees the game (after the first frame's stamp): their scan
    // need not delay it, and those already plugged in arrive as events all the same.
    if (++presents_ == 1) input_.openControllers();
    l.presentedChanges = scene.changeCount();
    l.caretShown = caretOn;
    l.redraw = false;
  }
  return true;
}

void GameWindow::run(Scene& scene, const WindowHooks& hooks) {
  if (!window_ || !renderer_) return;
  beginLoop(scene);
  while (!quit_) {
    bool focused = scene.pointer().focusedField() != nullptr;
    double maxDt = kMaxFrameSeconds;
    SDL_Event e;
    const bool busy = loopBusy(scene);
    // Idle: first the owner's small pieces of work ahead (one a call), stopped by any event.
    bool woken = false;
    while (!busy && !woken && hooks.whenIdle && hooks.whenIdle())
      while (!woken && SDL_PollEvent(&e)) woken = handleEvent(e);
    if (!busy && !woken) {
      // Nothing moves: sleep until an event that matters, the next routine wake-up or the
      // caret's blink (a sensor's every small reading does not count).
      double sleepStart = seconds(), planned = kForever;
      for (;;) {
        double wait = idleTimeout(scene, hooks, focused, seconds());
        if (std::isfinite(wait)) planned = std::min(planned, seconds() - sleepStart + wait);
        bool got = std::isinf(wait) ? SDL_WaitEvent(&e) == 1
                                    : SDL_WaitEventTimeout(&e, int(std::min(std::ceil(wait * 1000.0), 1e9))) == 1;
        if (!got || handleEvent(e)) break;
      }
      // Nothing moved while we slept, so time may catch up to the wake-up it slept for.
      if (std::isfinite(planned)) maxDt = std::max(maxDt, planned + 0.01);
    }
    while (SDL_PollEvent(&e)) handleEvent(e);
    if (quit_) break;

    double frameStart = seconds();
    if (!frame(scene, hooks, maxDt)) break;
    // Without vsync (some drivers) a moving scene would spin as fast as it can.
    double spent = seconds() - frameStart;
    if (spent < kMinFrameSeconds) SDL_Delay(Uint32((kMinFrameSeconds - spent) * 1000.0));
  }
  endLoop(scene);
}

bool GameWindow::runOnce(Scene& scene, const WindowHooks& hooks) {
  if (!window_ || !renderer_) return false;
  if (!loop_.running) beginLoop(scene);
  bool matters = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) matters |= handleEvent(e);
  if (!quit_) {
    const double now = seconds();
    if (!matters && !loopBusy(scene)) {
      bool focused = scene.pointer().focusedField() != nullptr;
      // Scene time stands still while passes are skipped: its wake-ups count from the
      // first skipped pass (the caret's blink is in real time).
      if (loop_.idleSince < 0) loop_.idleSince = now;
      const double wait = idleTimeout(scene, hooks, false, now);
      loop_.plannedWake = std::min(loop_.plannedWake, loop_.idleSince + wait);
      if (focused) loop_.plannedWake = std::min(loop_.plannedWake, now + idleTimeout(scene, {}, true, now));
      if (now < loop_.plannedWake) {
        loop_.idleWorkLeft = hooks.whenIdle && hooks.whenIdle();  // a piece of work ahead, one a pass
        return true;                                              // nothing else to do in this pass
      }
    }
    // Time may catch up to a wake-up planned while idle, as after the blocking loop's sleep.
    double maxDt = kMaxFrameSeconds;
    if (loop_.idleSince >= 0 && std::isfinite(loop_.plannedWake))
      maxDt = std::max(maxDt, loop_.plannedWake - loop_.idleSince + 0.01);
    loop_.idleSince = -1;
    loop_.plannedWake = kForever;
    loop_.idleWorkLeft = false;
    if (frame(scene, hooks, maxDt)) return true;
  }
  endLoop(scene);
  return false;
}

double GameWindow::secondsUntilNextPass() const {
  // A pass that drew is followed by one more: the frame may have set more in motion.
  if (!loop_.running || loop_.idleSince < 0 || loop_.idleWorkLeft || input_.controllerCount() > 0) return 0;
  return std::max(0.0, loop_.plannedWake - seconds());
}

}  // namespace kh
