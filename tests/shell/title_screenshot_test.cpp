// The title screen drawn offscreen shows what it should: checked on a few pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/render/screenshot.h"
#include "tests/support/shell_fixture.h"

namespace kh::test {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb pixel(SDL_Surface* s, int x, int y) {
  Uint32 v;
  std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r, g, b};
}

using TitleScreen = ShellFixture;

TEST_F(TitleScreen, DrawsTheBackgroundTheEmblemTheTitleAndThePlayButton) {
  host_->frame();
  std::string error;
  SurfacePtr shot = renderToSurface(host_->scene(), 720, 1280, nullptr, &error);
  ASSERT_TRUE(shot) << error;
  // Deep teal background near a corner.
  Rgb bg = pixel(shot.get(), 30, 1000);
  EXPECT_LT(bg.r, 60);
  EXPECT_GT(bg.b, bg.r);
  // The orange Play button at its centre-left (clear of its caption).
  Rgb play = pixel(shot.get(), 200, 900);
  EXPECT_GT(play.r, 200);
  EXPECT_GT(play.r, play.b + 100);
  // The golden emblem.
  Rgb emblem = pixel(shot.get(), 260, 340);
  EXPECT_GT(emblem.r, 200);
  EXPECT_GT(emblem.g, 150);
  // Cream title letters somewhere across the title row.
  int cream = 0;
  for (int x = 80; x < 640; x += 4) {
    Rgb p = pixel(shot.get(), x, 580);
    cream += p.r > 200 && p.g > 200;
  }
  EXPECT_GT(cream, 10);
}

}  // namespace
}  // namespace kh::test
