// Pictures drawn differently to save time must look as they did: a backdrop filled by our
// own code as SDL draws its triangles, and a wall rasterised at half size and scaled up as
// one rasterised at the full size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_raster.h"
#include "platform/render/svg_backdrop.h"
#include "platform/scene/scene.h"
#include "tests/support/pixel_difference.h"

namespace kh {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePtr blank(int w, int h, Uint32 rgba = 0) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  Uint8 c[4] = {Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c[0], c[1], c[2], c[3]));
  return s;
}

constexpr Uint32 kGrey = 0x808080ff;  // an opaque frame to see translucent pictures over

// The backdrop's triangles as SDL's software renderer draws them over grey, at w x h.
SurfacePtr drawnBySdl(const Backdrop& b, int w, int h) {
  SurfacePtr s = blank(w, h, kGrey);
  SDL_Renderer* sw = SDL_CreateSoftwareRenderer(s.get());
  SDL_SetRenderDrawBlendMode(sw, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> v;
  for (const BackdropVertex& p : b.triangles) {
    auto byte = [](float c) { return Uint8(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    v.push_back({{(p.pos.x - b.x) / b.width * w, (p.pos.y - b.y) / b.height * h},
                 {byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a)},
                 {0, 0}});
  }
  SDL_RenderGeometry(sw, nullptr, v.data(), int(v.size()), nullptr, 0);
  SDL_RenderPresent(sw);
  SDL_DestroyRenderer(sw);
  return s;
}

TEST(BackdropRaster, NeighbouringTrianglesNeitherOverlapNorLeaveAGap) {
  // A square of two half-transparent triangles, and a fan of eight about its centre:
  // blended twice along a shared edge it would darken there, a gap would show through.
  Backdrop b{0, 0, 40, 40, {}};
  const Color red{1, 0, 0, 0.5f};
  auto tri = [&](Vec2 p, Vec2 q, Vec2 r) {
    for (Vec2 v : {p, q, r}) b.triangles.push_back({v, red});
  };
  tri({0, 0}, {40, 0}, {40, 40});
  tri({0, 0}, {40, 40}, {0, 40});
  SurfacePtr square(rasteriseBackdrop(b, 40));
  b.triangles.clear();
  const Vec2 c{20, 20};
  const Vec2 ring[] = {{0, 0}, {20, 0}, {40, 0}, {40, 20}, {40, 40}, {20, 40}, {0, 40}, {0, 20}};
  for (int k = 0; k < 8; ++k) tri(c, ring[k], ring[(k + 1) % 8]);
  SurfacePtr fan(rasteriseBackdrop(b, 40));
  for (SDL_Surface* s : {square.get(), fan.get()}) {
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->h, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x;
        ASSERT_EQ(p[3], 128) << "at " << x << "," << y;
        ASSERT_EQ(p[0], 255);
      }
  }
}

TEST(BackdropRaster, AnEmptyOrFlatPictureGivesNothingOrTransparency) {
  EXPECT_EQ(rasteriseBackdrop(Backdrop{0, 0, 0, 10, {}}, 32), nullptr);
  EXPECT_EQ(rasteriseBackdrop(Backdrop{0, 0, 10, 10, {}}, 0), nullptr);
  Backdrop flat{0, 0, 10, 10, {}};
  for (Vec2 v : {Vec2{0, 0}, Vec2{10, 10}, Vec2{5, 5}}) flat.triangles.push_back({v, {1, 1, 1, 1}});
  SurfacePtr s(rasteriseBackdrop(flat, 10));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(SpriteCache::drawsNothing(s.get()));
}

class GameBackdropRaster : public ::testing::TestWithParam<const char*> {};

TEST_P(GameBackdropRaster, LooksAsSdlDrawsItsTriangles) {
  DebugLog::global().setEcho(false);
  SpriteRef sprite = ContentLibrary::global().sprite(GetParam());
  ASSERT_FALSE(sprite->missing);
  std::optional<Backdrop> b = readBackdrop(sprite->file);
  ASSERT_TRUE(b.has_value());
  constexpr int kW = 544, kH = 967;
  SurfacePtr ours(rasteriseBackdrop(*b, kW));
  ASSERT_NE(ours, nullptr);
  ASSERT_EQ(ours->h, kH);
  SurfacePtr sdl = drawnBySdl(*b, kW, kH);
  SurfacePtr seen = blank(kW, kH, kGrey);  // ours as the renderer copies it over the frame
  SDL_SetSurfaceBlendMode(ours.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(ours.get(), nullptr, seen.get(), nullptr);
  // Neither antialiases: they may differ by a pixel along an edge, and by rounding inside.
  test::PixelDifference d = test::pixelDifference(seen.get(), sdl.get());
  EXPECT_LT(d.mean, 1.0);
  EXPECT_LT(d.far, 0.003) << "worst channel difference " << d.worst;
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, GameBackdropRaster,
                         ::testing::Values("Shell/Background", "Levels/Level91/Wall", "Levels/Level11/Dark"));

class SoftWall : public ::testing::TestWithParam<const char*> {};

TEST_P(SoftWall, AtHalfSizeLooksTheSameAtAGlance) {
  DebugLog::global().setEcho(false);
  SpriteRef sprite = ContentLibrary::global().sprite(GetParam());
  ASSERT_FALSE(sprite->missing);
  ASSERT_TRUE(SpriteCache::isSoftBackground(*sprite));
  constexpr int kW = 540, kH = 960;  // the window's default size
  EXPECT_EQ(SpriteCache::rasterWidth(*sprite, kW, kH), 288);

  // The wall drawn over the whole frame by the renderer, and a full-size raster of it.
  Scene scene;
  SceneObject& canvas = scene.createObject("Canvas");
  canvas.setLocalScale({10.0f / 1280, 10.0f / 1280, 1});
  SceneObject& wall = scene.createObject("Wall", &canvas);
  wall.setSize({720, 1280});
  wall.addImage().setSprite(sprite);
  SurfacePtr drawn = blank(kW, kH);
  SDL_Renderer* sw = SDL_CreateSoftwareRenderer(drawn.get());
  {
    Renderer r(sw, nullptr);
    scene.camera().fitWindow(kW, kH);
    r.draw(scene);
    SDL_RenderPresent(sw);
  }
  SDL_DestroyRenderer(sw);
  SurfacePtr full(readSpritePixels(*sprite, kW));
  ASSERT_NE(full, nullptr);
  SurfacePtr sharp = blank(kW, kH);
  SDL_Rect top{0, 0, kW, std::min(kH, full->h)};
  SDL_SetSurfaceBlendMode(full.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(full.get(), &top, sharp.get(), &top);

  // Softer edges, the same picture: close on average, and far apart only along edges.
  test::PixelDifference d = test::pixelDifference(drawn.get(), sharp.get());
  EXPECT_LT(d.mean, 2.0);
  EXPECT_LT(d.far, 0.015) << "worst channel difference " << d.worst;
}

// Tiles, a patterned paper, leaves on a floor of planks.
INSTANTIATE_TEST_SUITE_P(Walls, SoftWall,
                         ::testing::Values("Levels/Level87/Wall", "Levels/Level55/Wall", "Levels/Level26/Wall"));

}  // namespace
}  // namespace kh
