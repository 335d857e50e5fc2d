#include "platform/render/window_fit.h"

#include <SDL_video.h>

#include <algorithm>

namespace kh {

SDL_Rect fitPortrait(const SDL_Rect& usable, int titleBar) {
  // A short screen cannot spare the whole allowance: keep at most a tenth of its height.
  const int bar = std::clamp(titleBar, 0, usable.h / 10);
  const int height = usable.h - bar;
  // Whole 9:16 steps, so the frame keeps the game's proportions exactly.
  const int step = std::min(usable.w / 9, height / 16);
  if (step <= 0) return usable;
  SDL_Rect r{0, 0, 9 * step, 16 * step};
  r.x = usable.x + (usable.w - r.w) / 2;
  r.y = usable.y + bar + (height - r.h) / 2;
  return r;
}

SDL_Rect openingPlace(int fallbackWidth, int fallbackHeight) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) return fitPortrait(usable);
  return SDL_Rect{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), fallbackWidth, fallbackHeight};
}

}  // namespace kh
