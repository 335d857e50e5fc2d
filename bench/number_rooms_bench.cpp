// The scratch, pairs, device and tile rooms (4, 16, 31, 88): an idle frame of each in the
// running game, and a frame of the mud room while a finger is held on the door beside the
// mud, the one case in which a room of these four queries the pointer every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "shell/game_host.h"

namespace {

void quiet() { kh::DebugLog::global().setEcho(false); }

void BM_NumberRoomIdleFrame(benchmark::State& state) {
  quiet();
  auto dir = std::filesystem::temp_directory_path() / ("keyhole-bench-" + std::to_string(std::random_device{}()));
  kh::GameHost::Options options;
  options.dataDir = dir;
  kh::GameHost host(options);
  host.startLevel(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) host.frame();  // past the start-up and the banner
  for (auto _ : state) host.frame();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_NumberRoomIdleFrame)->Arg(4)->Arg(16)->Arg(31)->Arg(88)->Unit(benchmark::kMicrosecond);

// Level 4 alone under a 720 x 1280 canvas, the pointer held (1) or not (0) on the door
// below the mud: the rubbing test runs every frame and never frees the lock.
void BM_MudRoomFrame(benchmark::State& state) {
  quiet();
  kh::Scene scene;
  kh::ScriptedInput input;
  scene.setInputSource(&input);
  kh::SceneObject& canvas = scene.createObject("Canvas");
  canvas.setLocalScale({10.0f / 1280, 10.0f / 1280, 1});
  std::string error;
  if (!kh::ContentLibrary::global().instantiate("Prefabs/Level_4", canvas, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  input.next.pointer = {360 + 115, 640 - (-60)};  // the iron door, between mud and wheel
  input.next.pointerHeld = state.range(0) != 0;
  for (auto _ : state) scene.frame(1.0 / 60);
}
BENCHMARK(BM_MudRoomFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
