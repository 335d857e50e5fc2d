// The floor for the game's start-up: a bare SDL program that opens the game's window and
// renderer the way the game does, clears, presents once and quits. It prints the moment of
// its first frame in the same words as `keyhole --quit-after-first-frame`, for run.py.
// With --picture it also draws one window-sized picture (a texture) before presenting: what
// any drawn frame costs the driver (a software GL compiles its first shader then).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/core/peak_memory.h"

int main(int argc, char** argv) {
  const bool picture = argc > 1 && std::strcmp(argv[1], "--picture") == 0;
  const auto started = std::chrono::steady_clock::now();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Keyhole", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_ShowWindow(window);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (picture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 544, 968, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = nullptr;
    if (s) {
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 31, 78, 90, 255));
      t = SDL_CreateTextureFromSurface(renderer, s);
      SDL_FreeSurface(s);
    }
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer, t, nullptr, nullptr);
    }
  }
  SDL_RenderPresent(renderer);
  const auto now = std::chrono::steady_clock::now();
  std::printf("first frame %.3f ms after main, steady clock %lld ns, peak %ld KiB\n",
              std::chrono::duration<double, std::milli>(now - started).count(),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count()),
              kh::peakResidentKiB());
  std::fflush(stdout);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
