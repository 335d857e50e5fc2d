// The game's own content: how long the shell and a room take to load, and what a frame
// costs when nothing moves (the idle title screen and an idle room).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "shell/game_host.h"

namespace {

void quiet() { kh::DebugLog::global().setEcho(false); }

void BM_ShellSceneCompile(benchmark::State& state) {
  quiet();
  kh::ContentLibrary& lib = kh::ContentLibrary::global();
  for (auto _ : state) {
    std::string error;
    auto t = lib.compile("Scenes/Shell", &error);
    if (!t) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_ShellSceneCompile)->Unit(benchmark::kMicrosecond);

// Parse, check and build a room from its file, as the level host does on a door press.
void BM_RoomLoadAndInstantiate(benchmark::State& state) {
  quiet();
  const std::string path = "Prefabs/Level_" + std::to_string(state.range(0));
  kh::ContentLibrary& lib = kh::ContentLibrary::global();
  kh::Scene scene;
  for (auto _ : state) {
    std::string error;
    auto t = lib.compile(path, &error);
    if (!t) {
      state.SkipWithError(error.c_str());
      break;
    }
    kh::SceneObject* room = lib.instantiate(*t, scene.root());
    state.PauseTiming();
    scene.destroy(room);
    scene.frame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RoomLoadAndInstantiate)->Arg(1)->Arg(2)->Arg(9)->Arg(18)->Arg(26)->Arg(51)->Arg(75)->Arg(100)->Unit(benchmark::kMicrosecond);

// One frame of the running game with nothing moving: the title screen, then a room. Room 46
// is the exception that keeps its lamps switching once a second: the cost of a room that waits.
void BM_IdleFrame(benchmark::State& state) {
  quiet();
  auto dir = std::filesystem::temp_directory_path() / ("keyhole-bench-" + std::to_string(std::random_device{}()));
  kh::GameHost::Options options;
  options.dataDir = dir;
  kh::GameHost host(options);
  if (state.range(0) > 0) host.startLevel(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) host.frame();  // past the start-up and the banner
  for (auto _ : state) host.frame();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(2)->Arg(18)->Arg(36)->Arg(46)->Arg(51)->Arg(75)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
