// Leading on from a solved room to the next, as the open door's control does, up to the
// new room's first frame drawn: its template read from its file for the first time, built,
// and drawn with its sprites rasterised and its texts laid out (by SDL's software renderer,
// at the window's default size). It should fit in one 60 Hz frame, 16.7 ms; the counter
// slowest_ms is the worst repetition.
// BM_LeadOnPreparedAhead does the same after the idle time the game has while the door
// stands open (NextRoomAhead, untimed): what leading on costs a player who waits a moment.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "app/next_room_ahead.h"
#include "bench/lead_on_steps.h"
#include "platform/content/content_library.h"
#include "platform/content/content_root.h"
#include "platform/core/debug_log.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "shell/game_host.h"

namespace {

using kh::bench::findNextLevel;
using kh::bench::openDoor;

void leadOn(benchmark::State& state, bool preparedAhead) {
  kh::DebugLog::global().setEcho(false);
  const int from = static_cast<int>(state.range(0));
  if (TTF_Init() != 0) return state.SkipWithError("no font library");
  kh::FontPaths paths;
  auto fonts = std::make_unique<kh::Fonts>();  // closed before TTF_Quit
  if (!kh::findFonts(paths).empty() || !fonts->open(paths).empty()) return state.SkipWithError("no fonts");
  const int w = kh::GameWindow::kDefaultWidth, h = kh::GameWindow::kDefaultHeight;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface);
  auto dir = std::filesystem::temp_directory_path() / ("keyhole-bench-" + std::to_string(std::random_device{}()));

  double rasters = 0, slowestMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A library of its own each time, so the next room is read from its file as in play.
    auto content = std::make_unique<kh::ContentLibrary>(kh::findContentRoot());
    kh::GameHost::Options options;
    options.dataDir = dir;
    options.content = content.get();
    auto host = std::make_unique<kh::GameHost>(options);
    auto renderer = std::make_unique<kh::Renderer>(sw, fonts.get());
    host->scene().camera().fitWindow(float(w), float(h));
    host->startLevel(from);
    host->frame();
    renderer->draw(host->scene());
    NextLevel* next = findNextLevel(host->scene().root());
    if (!next) {
      state.SkipWithError("the room has no control that leads on");
      break;
    }
    if (preparedAhead) {
      if (!openDoor(next->object())) {
        state.SkipWithError("the room has no door to open");
        break;
      }
      kh::NextRoomAhead ahead;
      while (ahead.step(*host, *renderer)) {
      }
      if (ahead.planned().empty()) {
        state.SkipWithError("nothing was prepared ahead");
        break;
      }
    }
    const size_t rastersBefore = renderer->sprites().rasterCount() + renderer->sprites().backdropRasterCount();
    state.ResumeTiming();

    const auto began = std::chrono::steady_clock::now();
    next->OnClick_NextBtn();
    host->frame();
    renderer->draw(host->scene());
    const auto ended = std::chrono::steady_clock::now();

    state.PauseTiming();
    slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(ended - began).count());
    rasters += renderer->sprites().rasterCount() + renderer->sprites().backdropRasterCount() - rastersBefore;
    renderer.reset();
    host.reset();
    content.reset();
    state.ResumeTiming();
  }
  state.counters["rasters"] = benchmark::Counter(rasters, benchmark::Counter::kAvgIterations);
  state.counters["slowest_ms"] = slowestMs;  // the worst repetition: a player gets that one too
  SDL_DestroyRenderer(sw);
  SDL_FreeSurface(surface);
  fonts.reset();
  TTF_Quit();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
void BM_LeadOnToFirstFrame(benchmark::State& state) { leadOn(state, false); }
void BM_LeadOnPreparedAhead(benchmark::State& state) { leadOn(state, true); }

// Every lead-on, from room 1 to 2 up to 99 to 100 (bench/lead_on_worst.py lists the slowest).
BENCHMARK(BM_LeadOnToFirstFrame)->DenseRange(1, 99)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LeadOnPreparedAhead)->DenseRange(1, 99)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
