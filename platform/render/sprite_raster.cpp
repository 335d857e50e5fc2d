#include "platform/render/sprite_raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/content/svg_check.h"
#include "platform/core/file_read.h"

namespace kh {

namespace {

// SDL_image sizes an SVG's surface by rounding its scaled size up, and the float scale
// makes 384 come out as 384.00003: one column (and a row) past the picture, transparent
// or a sliver of it. Stretched over the screen, that edge blends a dark seam into the
// picture's right and bottom edges. Keep only the columns and rows the picture covers.
SDL_Surface* cropToPicture(SDL_Surface* s, const Sprite& sprite, int width) {
  if (!s || !(sprite.nativeSize.x > 0 && sprite.nativeSize.y > 0)) return s;
  const float exactHeight = float(width) * sprite.nativeSize.y / sprite.nativeSize.x;
  const int w = std::min(s->w, width), h = std::min(s->h, std::max(1, int(std::floor(exactHeight + 0.01f))));
  if (w == s->w && h == s->h) return s;
  SDL_Surface* cropped = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
  if (!cropped) return s;  // the padded picture still draws
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<Uint8*>(cropped->pixels) + size_t(y) * size_t(cropped->pitch),
                static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(w) * 4);
  SDL_FreeSurface(s);
  return cropped;
}

}  // namespace

SDL_Surface* readSpritePixels(const Sprite& sprite, int width) {
  if (!sprite.isSvg) return IMG_Load(sprite.file.c_str());
  // The rasteriser sees only text our own check has accepted.
  std::vector<char> text;
  size_t size = 0;
  switch (readWholeFile(sprite.file, text, kMaxSvgBytes, 0, &size)) {
    case ReadStatus::Ok: break;
    case ReadStatus::TooLarge: SDL_SetError("the file is far too large"); return nullptr;
    default: SDL_SetError("cannot read the file"); return nullptr;
  }
  SDL_Surface* surface = rasteriseSvgText(std::string_view(text.data(), size), width);
  if (surface && surface->format->BytesPerPixel != 4) return surface;
  return cropToPicture(surface, sprite, width);
}

SDL_Surface* rasteriseSvgText(std::string_view svg, int width) {
  if (const std::string problem = svgProblem(svg); !problem.empty()) {
    SDL_SetError("%s", ("not a picture the game can draw: " + problem).c_str());
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
  SDL_RWclose(rw);
  return surface;
}

namespace {

constexpr float kMaxBackdropSide = 16384;

struct Point {
  float x, y;
  float c[4];  // r, g, b, a in 0..1
};

// "Over" in straight (not premultiplied) alpha, as SDL blends onto a target.
void blend(Uint8* px, const float c[4]) {
  const float sa = std::clamp(c[3], 0.0f, 1.0f);
  if (sa <= 0) return;
  const float da = px[3] / 255.0f, oa = sa + da * (1 - sa);
  for (int k = 0; k < 3; ++k) {
    const float s = std::clamp(c[k], 0.0f, 1.0f), d = px[k] / 255.0f;
    px[k] = Uint8(std::lround((s * sa + d * da * (1 - sa)) / oa * 255.0f));
  }
  px[3] = Uint8(std::lround(oa * 255.0f));
}

// Where the edge p-q crosses the row at y, when it does; rows are half open ([top, bottom)),
// and the edge is taken top to bottom, so two triangles sharing it cut it at the same x.
bool crossing(const Point& p, const Point& q, float y, float& x) {
  const Point& top = p.y <= q.y ? p : q;
  const Point& bottom = p.y <= q.y ? q : p;
  if (!(y >= top.y && y < bottom.y)) return false;
  x = top.x + (bottom.x - top.x) * (y - top.y) / (bottom.y - top.y);
  return true;
}

// Pixel centres inside the triangle, left edges in and right edges out, so neighbouring
// triangles neither overlap nor leave a gap; colours follow the vertices linearly.
void fillTriangle(SDL_Surface* s, const Point& a, const Point& b, const Point& c) {
  const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(area) > 1e-12f)) return;
  float dx[4], dy[4];
  for (int k = 0; k < 4; ++k) {
    const float f1 = b.c[k] - a.c[k], f2 = c.c[k] - a.c[k];
    dx[k] = (f1 * (c.y - a.y) - f2 * (b.y - a.y)) / area;
    dy[k] = (f2 * (b.x - a.x) - f1 * (c.x - a.x)) / area;
  }
  // Clamped as floats first: a coordinate far outside (or not finite) must not overflow an int.
  auto row = [&](float y) { return int(std::clamp(std::ceil(y - 0.5f), 0.0f, float(s->h))); };
  const float top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
  if (!std::isfinite(top) || !std::isfinite(bottom)) return;
  const int y0 = row(top), y1 = row(bottom);
  for (int y = y0; y < y1; ++y) {
    const float yc = y + 0.5f;
    float xs[3];
    int n = 0;
    if (crossing(a, b, yc, xs[n])) ++n;
    if (crossing(b, c, yc, xs[n])) ++n;
    if (crossing(c, a, yc, xs[n])) ++n;
    if (n < 2) continue;
    const float left = std::min({xs[0], xs[1], n > 2 ? xs[2] : xs[0]});
    const float right = std::max({xs[0], xs[1], n > 2 ? xs[2] : xs[0]});
    if (!std::isfinite(left) || !std::isfinite(right)) continue;
    const int x0 = int(std::clamp(std::ceil(left - 0.5f), 0.0f, float(s->w)));
    const int x1 = int(std::clamp(std::ceil(right - 0.5f), 0.0f, float(s->w)));
    Uint8* pixels = static_cast<Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch);
    for (int x = x0; x < x1; ++x) {
      const float ox = x + 0.5f - a.x, oy = yc - a.y;
      float col[4];
      for (int k = 0; k < 4; ++k) col[k] = a.c[k] + dx[k] * ox + dy[k] * oy;
      blend(pixels + 4 * x, col);
    }
  }
}

}  // namespace

SDL_Surface* rasteriseBackdrop(const Backdrop& b, int width) {
  if (width <= 0 || !(b.width > 0 && b.height > 0)) return nullptr;
  const float tall = width * b.height / b.width;
  if (!(tall <= kMaxBackdropSide) || width > kMaxBackdropSide) return nullptr;  // no sane raster; drawn as triangles
  const int height = std::max(1, int(std::lround(tall)));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_memset(s->pixels, 0, size_t(s->pitch) * size_t(height));  // transparent
  const float sx = width / b.width, sy = height / b.height;
  auto point = [&](const BackdropVertex& v) {
    return Point{(v.pos.x - b.x) * sx, (v.pos.y - b.y) * sy, {v.color.r, v.color.g, v.color.b, v.color.a}};
  };
  for (size_t i = 0; i + 2 < b.triangles.size(); i += 3)
    fillTriangle(s, point(b.triangles[i]), point(b.triangles[i + 1]), point(b.triangles[i + 2]));
  return s;
}

}  // namespace kh
