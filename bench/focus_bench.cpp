// The keyboard and gamepad focus: what a frame costs with the focus shown and nothing
// moving, what one focus step costs on the screen of 100 doors, and what a tilt room's
// frame costs while its ball rolls under a shown focus (the focus is checked on every
// frame that changes something).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/core/debug_log.h"
#include "platform/scene/pointer_dispatch.h"
#include "shell/game_host.h"
#include "shell/ui_manager.h"

namespace {

struct Game {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("keyhole-bench-" + std::to_string(std::random_device{}()));
  kh::GameHost host{[this] {
    kh::DebugLog::global().setEcho(false);
    kh::GameHost::Options o;
    o.dataDir = dir;
    return o;
  }()};
  kh::ScriptedInput input;

  Game() { host.scene().setInputSource(&input); }
  ~Game() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void key(kh::NavKey k) {
    input.next.navKeys.push_back(k);
    host.frame();
  }
  void doors() {
    host.store().set("DONE_LEVEL", 100);
    UIManager::Is_MainScreen(false);
    UIManager::Is_LevelScreen(true);
    for (int i = 0; i < 120; ++i) host.frame();
  }
};

void BM_FocusShownIdleFrame(benchmark::State& state) {
  Game g;
  g.doors();
  if (state.range(0)) g.key(kh::NavKey::Next);
  for (int i = 0; i < 10; ++i) g.host.frame();
  for (auto _ : state) g.host.frame();
  state.SetLabel(g.host.scene().pointer().keyFocus() ? "focus shown" : "no focus");
}
BENCHMARK(BM_FocusShownIdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FocusStepOverDoors(benchmark::State& state) {
  Game g;
  g.doors();
  g.key(kh::NavKey::Next);
  for (auto _ : state) g.key(kh::NavKey::Next);
}
BENCHMARK(BM_FocusStepOverDoors)->Unit(benchmark::kMicrosecond);

void BM_TiltRoomRollingFrame(benchmark::State& state) {
  Game g;
  g.host.startLevel(35);
  g.input.next.tiltSensor = true;
  for (int i = 0; i < 120; ++i) g.host.frame();
  if (state.range(0)) g.key(kh::NavKey::Next);
  float sign = 1;
  int n = 0;
  for (auto _ : state) {
    // Roll the orb up and down its first groove, so every frame moves something.
    if (++n % 30 == 0) sign = -sign;
    g.input.next.acceleration = {0, 0.6f * sign, -0.8f};
    g.host.frame();
  }
  state.SetLabel(g.host.scene().pointer().keyFocus() ? "focus shown" : "no focus");
}
BENCHMARK(BM_TiltRoomRollingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
