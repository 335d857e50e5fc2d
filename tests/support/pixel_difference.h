// How far two pictures of the same size are apart, channel by channel (RGBA32 surfaces):
// for tests that check two ways of drawing look alike within antialiasing.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace kh::test {

struct PixelDifference {
  int worst = 0;     // the largest difference of any channel of any pixel
  double mean = 0;   // the average over all channels
  double far = 0;    // the share of channels more than 16 levels apart
};

inline PixelDifference pixelDifference(SDL_Surface* a, SDL_Surface* b) {
  PixelDifference d;
  long total = 0, far = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int i = 0; i < a->w * 4; ++i) {
      const int v = std::abs(int(pa[i]) - int(pb[i]));
      d.worst = std::max(d.worst, v);
      total += v;
      far += v > 16;
    }
  }
  const double channels = double(a->w) * a->h * 4;
  d.mean = total / channels;
  d.far = far / channels;
  return d;
}

}  // namespace kh::test
