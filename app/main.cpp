// keyhole: the game's executable. Plays in a window, or headless for walkthroughs and
// screenshots; see --help.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/frame_gaps.h"
#include "app/next_room_ahead.h"
#include "app/scratch_data_dir.h"
#include "app/startup_work.h"
#include "app/walkthrough_runner.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/core/random.h"
#include "platform/core/peak_memory.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"
#include "platform/store/progress_store.h"
#include "shell/game_host.h"

namespace {

constexpr const char* kVersion = "keyhole " KEYHOLE_VERSION;
constexpr double kStallSeconds = 2;  // --measure-stalls: how long frames are timed

// Returns the code it was given, so main can print and leave in one statement.
int fail(const std::string& message, int code) {
  std::fprintf(stderr, "keyhole: %s\n", message.c_str());
  return code;
}

// Removes the progress file and the ".bak" beside it. Errors go into ec and are dropped, so a
// first run with nothing to delete is no failure.
void resetProgress(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::path file = kh::ProgressStore::fileIn(dataDir);
  std::filesystem::remove(file, ec);
  std::filesystem::remove(file.string() + ".bak", ec);
}

// The start-up benchmark's line (bench/startup/run.py reads the steady clock's reading).
void printFirstFrame(std::chrono::steady_clock::time_point started, std::chrono::steady_clock::time_point now,
                     long peakKiB) {
  std::printf("first frame %.3f ms after main, steady clock %lld ns, peak %ld KiB\n",
              std::chrono::duration<double, std::milli>(now - started).count(),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count()),
              peakKiB);
  // Flushed at once, so a reader at the other end of a pipe need not wait for the process to end.
  std::fflush(stdout);
}

// Returns the error text, empty on success. It has the shape that setScreenshotter() takes, so the
// replay and the code below save pictures the same way.
std::string screenshot(kh::Scene& scene, const std::string& file) { return kh::saveScreenshot(scene, file); }

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  kh::CommandLine cl;
  if (auto error = kh::CommandLine::parse(args, cl)) {
    std::fprintf(stderr, "keyhole: %s\n%s\n", error->c_str(), kh::CommandLine::kTryHelp);
    return 2;
  }
  if (cl.help) {
    std::fputs(kh::CommandLine::usage(), stdout);
    return 0;
  }
  if (cl.version) {
    std::puts(kVersion);
    return 0;
  }
  kh::DebugLog::global().setVerbose(cl.verbose);

  std::filesystem::path dataDir = cl.dataDir.empty() ? kh::ProgressStore::defaultDataDir() : std::filesystem::path(cl.dataDir);
  // A walkthrough plays on the player's own progress only when --data-dir names it; it
  // goes before the game, so it is removed after the game's last save.
  kh::ScratchDataDir scratch;
  if (!cl.replay.empty() && cl.dataDir.empty()) {
    if (std::string error = scratch.create(); !error.empty()) return fail(error, 1);
    dataDir = scratch.path();
  }
  if (cl.resetProgress) resetProgress(dataDir);

  kh::GameHost::Options options;
  options.dataDir = dataDir;
  options.headless = cl.headless;
  options.seed = cl.seed ? *cl.seed : kh::Random::freshSeed();  // a new shuffle each run unless asked
  options.ads = cl.ads;
  options.muted = cl.mute;

  // The window comes first, so the ad stand-in can draw its cards in it. While SDL makes
  // the window and the renderer, a worker gets the first screen ready; it owns the content
  // library until it is joined.
  kh::GameWindow window;
  if (!cl.headless) {
    const std::string icon = (kh::ContentLibrary::global().root() / "Shell" / "Icon.svg").string();
    std::optional<kh::StartupWork> early;
    window.setVideoStartedHook([&] {
      early.emplace(kh::StartupWork::Plan{cl.level, window.openingWidth(), window.openingHeight(), icon});
    });
    window.setIconFile(icon);  // read here only when the worker could not
    window.setIconSource([&early] { return early ? early->takeIcon() : nullptr; });
    std::string error = window.open("Keyhole");
    window.setVideoStartedHook(nullptr);
    window.setIconSource(nullptr);
    if (early) early->finish();
    if (!error.empty()) return fail(error, 1);
    size_t taken = early ? early->handTo(window.renderer()->sprites()) : 0;
    kh::debugLog("start-up worker: " + std::to_string(taken) + " sprites ready in " +
                 std::to_string(int(early ? early->workerMilliseconds() : 0)) + " ms");
  }

  kh::GameHost host(options);
  if (!host.launchError().empty()) {
    if (cl.headless) return fail(host.launchError(), 1);
    std::fprintf(stderr, "keyhole: %s\n", host.launchError().c_str());
  }
  if (cl.level > 0) host.startLevel(cl.level);

  int code = 0;
  if (!cl.replay.empty()) {
    kh::WalkthroughRunner runner(host, std::cout);
    runner.setScreenshotter(screenshot);
    runner.setErrors(std::cerr);
    code = runner.runFile(cl.replay);
    if (cl.headless || code != 0) {
      if (!cl.screenshot.empty()) {
        if (std::string e = screenshot(host.scene(), cl.screenshot); !e.empty()) return fail(e, 2);
      }
      return code;
    }
  } else if (cl.headless) {
    host.frame();
    if (!cl.screenshot.empty()) {
      if (std::string e = screenshot(host.scene(), cl.screenshot); !e.empty()) return fail(e, 1);
    }
    return 0;
  }

  bool shotTaken = cl.screenshot.empty();
  bool firstFrameLogged = false;
  kh::FrameGaps gaps(kStallSeconds);
  kh::WindowHooks hooks;
  hooks.beforeFrame = [&](double dt) {
    host.ads().update(dt);
    if (cl.measureStalls && !gaps.done()) host.scene().markChanged();  // every pass draws while measured
  };
  hooks.secondsToNextWake = [&] { return host.ads().secondsToNextEvent(); };
  hooks.wantsQuit = [&] {
    if (!shotTaken) {
      shotTaken = true;
      if (std::string e = screenshot(host.scene(), cl.screenshot); !e.empty()) std::fprintf(stderr, "keyhole: %s\n", e.c_str());
    }
    return host.quitRequested();
  };
  kh::NextRoomAhead ahead;
  hooks.whenIdle = [&] { return window.renderer() && ahead.step(host, *window.renderer()); };
  hooks.afterPresent = [&] {
    if (cl.measureStalls && !gaps.record(std::chrono::steady_clock::now())) window.requestQuit();
    if (firstFrameLogged) return;
    firstFrameLogged = true;
    const auto now = std::chrono::steady_clock::now();
    const long peakKiB = cl.quitAfterFirstFrame ? kh::peakResidentKiB() : 0;  // before sound starts
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - started);
    kh::debugLog("first frame drawn " + std::to_string(ms.count()) + " ms after launch");
    host.audio().startOutput();  // the device opens on a worker once the player sees the game
    if (cl.quitAfterFirstFrame) {
      printFirstFrame(started, now, peakKiB);
      window.requestQuit();
    }
  };
  window.run(host.scene(), hooks);
  if (cl.measureStalls) {
    std::printf("%s\n", gaps.summary().c_str());
    std::fflush(stdout);
  }
  return 0;
}
