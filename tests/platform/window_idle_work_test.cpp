// The window loop's idle work (WindowHooks::whenIdle): done a piece at a time while nothing
// moves, then the loop sleeps as before; an event that calls for a frame stops it at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/render/window.h"
#include "platform/scene/scene.h"

namespace kh {
namespace {

// Quits the window after `seconds` of frame time, or after a watchdog's real seconds.
struct Stopper {
  GameWindow& window;
  std::atomic<bool> done{false}, timedOut{false};
  std::thread watchdog;
  explicit Stopper(GameWindow& w) : window(w) {
    watchdog = std::thread([this] {
      for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!done) {
        timedOut = true;
        window.requestQuit();
      }
    });
  }
  ~Stopper() {
    done = true;
    watchdog.join();
  }
};

TEST(WindowIdleWork, RunsInPiecesThenTheLoopSleeps) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameWindow window;
  ASSERT_EQ(window.open("Keyhole test", 90, 160), "");
  Scene scene;
  int frames = 0, calls = 0, pieces = 0;
  double clock = 0;
  WindowHooks hooks;
  hooks.beforeFrame = [&](double dt) {
    ++frames;
    clock += dt;
  };
  hooks.whenIdle = [&] {
    ++calls;
    if (pieces == 5) return false;
    ++pieces;
    return true;
  };
  hooks.secondsToNextWake = [&] { return 0.3 - clock; };
  hooks.wantsQuit = [&] { return clock >= 0.3; };
  {
    Stopper stop(window);
    window.run(scene, hooks);
    EXPECT_FALSE(stop.timedOut);
  }
  EXPECT_EQ(pieces, 5);
  EXPECT_LE(frames, 5) << "idle work must not make frames";
  EXPECT_LE(calls, pieces + frames + 1) << "nothing left to do: asked once a wake-up, not in a spin";
}

TEST(WindowIdleWork, AnEventThatCallsForAFrameStopsIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameWindow window;
  ASSERT_EQ(window.open("Keyhole test", 90, 160), "");
  Scene scene;
  int calls = 0;
  WindowHooks hooks;
  hooks.whenIdle = [&] {
    if (++calls == 3) window.requestQuit();  // an event arrives while the work goes on
    return true;                             // and there would always be more
  };
  Stopper stop(window);
  window.run(scene, hooks);
  EXPECT_FALSE(stop.timedOut);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace kh
