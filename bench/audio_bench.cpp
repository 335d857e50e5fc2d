// What sound costs: the start-up work the shell adds (hooking every control for its
// click), opening the device and loading the effects (done after the first frame is
// drawn), and playing them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <filesystem>

#include "platform/audio/sound_names.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"
#include "shell/click_sounds.h"
#if KEYHOLE_AUDIO
#include "platform/audio/mixer_audio.h"
#endif

namespace {

// Hooking the shell's controls (the 100 doors and the screens), as the shell does at launch.
void BM_ShellClickSounds(benchmark::State& state) {
  kh::DebugLog::global().setEcho(false);
  kh::ContentLibrary& lib = kh::ContentLibrary::global();
  std::string error;
  auto t = lib.compile("Scenes/Shell", &error);
  if (!t) {
    state.SkipWithError(error.c_str());
    return;
  }
  kh::Scene scene;
  for (auto _ : state) {
    state.PauseTiming();
    kh::SceneObject* shell = lib.instantiate(*t, scene.root());
    state.ResumeTiming();
    kh::addClickSounds(*shell);
    state.PauseTiming();
    scene.destroy(shell);
    scene.frame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShellClickSounds)->Unit(benchmark::kMicrosecond);

#if KEYHOLE_AUDIO
const std::filesystem::path kAudio = std::filesystem::path(KEYHOLE_CONTENT_DIR) / "Audio";

// Opening the device and loading every effect (the dummy driver: SDL's and the mixer's own
// work), as the desktop loop's worker does once after its first frame.
void BM_MixerStartOutput(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    auto audio = std::make_unique<kh::MixerAudio>(kAudio);
    audio->setMusic(true);
    audio->startOutput();
    audio->waitForOutput();
    if (!audio->deviceOpen()) state.SkipWithError("no audio device");
    state.PauseTiming();
    audio.reset();  // closing waits for the mixer's thread; not part of the start
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MixerStartOutput)->Unit(benchmark::kMillisecond);

// A play of every effect once they are loaded: what a frame pays for its sounds.
void BM_MixerPlayEveryEffect(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  kh::MixerAudio audio(kAudio);
  audio.startOutput();
  audio.waitForOutput();
  for (auto _ : state)
    for (std::string_view name : kh::sound::kEffects) audio.play(name);
}
BENCHMARK(BM_MixerPlayEveryEffect)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
