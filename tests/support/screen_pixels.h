// Reading a drawn frame in tests: pixels, their luminance and contrast, and where an
// object lies on the 720 x 1280 picture.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"

namespace kh::test {

struct Rgb {
  int r, g, b;
};

inline Rgb pixel(SDL_Surface* s, int x, int y) {
  Uint32 v;
  std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r, g, b};
}

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double luminance(Rgb c) {
  auto lin = [](int v) {
    double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

inline double contrast(Rgb a, Rgb b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The object's rectangle on a picture of the given size, clamped to the picture.
inline SDL_Rect screenRect(const SceneObject& o, int width = 720, int height = 1280) {
  Camera cam;
  cam.fitWindow(float(width), float(height));
  Vec2 w[4];
  o.worldCorners(w);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 p : w) {
    Vec2 s = cam.worldToScreen(p);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  int ix0 = std::clamp(int(std::floor(x0)), 0, width), iy0 = std::clamp(int(std::floor(y0)), 0, height);
  int ix1 = std::clamp(int(std::ceil(x1)), 0, width), iy1 = std::clamp(int(std::ceil(y1)), 0, height);
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// Pixels of the rectangle for which pred holds.
template <class Pred>
int countPixels(SDL_Surface* s, const SDL_Rect& r, Pred pred) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += pred(pixel(s, x, y)) ? 1 : 0;
  return n;
}

// The first object of that name below root (root included), shown or not.
inline SceneObject* findNamed(SceneObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (auto& c : root.children())
    if (SceneObject* f = findNamed(*c, name)) return f;
  return nullptr;
}

}  // namespace kh::test
