// Peak resident memory of the game's rooms drawn (SDL's software renderer at the window's
// default size, so textures live in this process): `--all` plays from room 1 to room 100,
// each lead-on after the idle time ahead (the next room got ready as a player waiting
// gets it), a frame drawn in each; `--room N` draws the shell and room N alone. Prints
// "peak N KiB, cache N KiB in N textures, texts N KiB" (what the caches hold at the end).
// run.py compares the two.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/next_room_ahead.h"
#include "bench/lead_on_steps.h"
#include "platform/core/debug_log.h"
#include "platform/core/peak_memory.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "shell/game_host.h"

namespace {

constexpr int kLastRoom = 100;

int usage() {
  std::fputs("usage: keyhole_rooms_memory --all | --room N\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const int room = mode == "--room" && argc > 2 ? std::atoi(argv[2]) : 0;
  if (mode != "--all" && !(room >= 1 && room <= kLastRoom)) return usage();
  kh::DebugLog::global().setEcho(false);
  if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
  kh::FontPaths paths;
  auto fonts = std::make_unique<kh::Fonts>();
  if (!kh::findFonts(paths).empty() || !fonts->open(paths).empty()) return 1;
  const int w = kh::GameWindow::kDefaultWidth, h = kh::GameWindow::kDefaultHeight;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface);
  const auto dir = std::filesystem::temp_directory_path() / ("keyhole-memory-" + std::to_string(std::random_device{}()));
  int failures = 0;
  size_t cacheBytes = 0, textures = 0, textBytes = 0;
  {
    kh::GameHost::Options options;
    options.dataDir = dir;
    kh::GameHost host(options);
    kh::Renderer renderer(sw, fonts.get());
    host.scene().camera().fitWindow(float(w), float(h));
    auto frame = [&] {
      host.frame(1.0 / 60);
      renderer.draw(host.scene());
    };
    host.startLevel(room ? room : 1);
    frame();
    for (int at = 1; !room && at < kLastRoom; ++at) {
      NextLevel* next = kh::bench::findNextLevel(host.scene().root());
      if (!next || !kh::bench::openDoor(next->object())) {
        std::fprintf(stderr, "room %d has no door to lead on through\n", at);
        ++failures;
        break;
      }
      frame();  // the open door drawn
      kh::NextRoomAhead ahead;
      while (ahead.step(host, renderer)) {
      }
      next->OnClick_NextBtn();
      frame();
    }
    cacheBytes = renderer.sprites().bytes();
    textures = renderer.sprites().textureCount();
    textBytes = renderer.texts().bytes();
  }
  std::printf("peak %ld KiB, cache %zu KiB in %zu textures, texts %zu KiB\n", kh::peakResidentKiB(), cacheBytes / 1024,
              textures, textBytes / 1024);
  SDL_DestroyRenderer(sw);
  SDL_FreeSurface(surface);
  fonts.reset();
  TTF_Quit();
  SDL_Quit();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return failures ? 1 : 0;
}
