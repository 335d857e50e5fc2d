// Room 7's strength tester: what a frame costs with the close-up open, idle and while the
// hammer is held (a point query and a swing of the needle every frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/core/debug_log.h"
#include "platform/input/input.h"
#include "platform/scene/widgets.h"
#include "shell/game_host.h"

namespace {

void BM_ThrowMeterFrame(benchmark::State& state) {
  kh::DebugLog::global().setEcho(false);
  auto dir = std::filesystem::temp_directory_path() / ("keyhole-bench-" + std::to_string(std::random_device{}()));
  kh::GameHost::Options options;
  options.dataDir = dir;
  kh::GameHost host(options);
  kh::ScriptedInput input;
  host.scene().setInputSource(&input);
  host.startLevel(7);
  for (int i = 0; i < 120; ++i) host.frame();
  kh::Scene& scene = host.scene();
  kh::SceneObject* striker = scene.find("Striker");
  if (!striker) {
    state.SkipWithError("room 7 has no strength tester");
    return;
  }
  auto screenOf = [&](kh::SceneObject& o) {
    return scene.camera().worldToScreen({o.position().x, o.position().y});
  };
  input.next.pointer = screenOf(*striker);
  input.next.pointerHeld = true;
  host.frame();
  input.next.pointerHeld = false;
  host.frame();
  kh::SceneObject* hammer = scene.find("Hammer");
  if (!hammer) {
    state.SkipWithError("the close-up did not open");
    return;
  }
  input.next.pointer = screenOf(*hammer);
  input.next.pointerHeld = state.range(0) != 0;
  for (auto _ : state) host.frame();
  // Where the needle stopped: a proof that the held runs swung it and the idle ones did not.
  if (kh::SceneObject* meter = scene.find("PowerMeter"); meter && meter->slider())
    state.counters["needle"] = meter->slider()->value();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// 0: the close-up open and nothing touched; 1: the hammer held, the needle swinging.
BENCHMARK(BM_ThrowMeterFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
