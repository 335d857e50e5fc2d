// The start-up worker: the first screen it gets ready must be the first screen the game
// draws (nothing left to rasterise on demand), and look the same as one rasterised on
// demand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/startup_work.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/render/renderer.h"
#include "shell/game_host.h"
#include "tests/support/pixel_difference.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;  // the window's default size

struct Drawn {
  SDL_Surface* pixels = nullptr;
  size_t onDemand = 0;  // SVG rasters the frame had to make itself
  ~Drawn() { SDL_FreeSurface(pixels); }
};

// Draws the scene once offscreen, with the worker's rasters handed in first when given.
void draw(Scene& scene, StartupWork* early, Drawn& out) {
  out.pixels = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(out.pixels, nullptr);
  SDL_Renderer* sw = SDL_CreateSoftwareRenderer(out.pixels);
  ASSERT_NE(sw, nullptr);
  {
    Renderer renderer(sw, nullptr);  // text is not the worker's: sprites only
    if (early) early->handTo(renderer.sprites());
    scene.camera().fitWindow(float(kWidth), float(kHeight));
    renderer.draw(scene);
    SDL_RenderPresent(sw);
    out.onDemand = renderer.sprites().rasterCount();
  }
  SDL_DestroyRenderer(sw);
}

class StartupWorkTest : public ::testing::TestWithParam<int> {};

TEST_P(StartupWorkTest, FirstScreenIsReadyAndLooksAsIfRasterisedOnDemand) {
  const int level = GetParam();
  DebugLog::global().setEcho(false);
  fs::path data = fs::temp_directory_path() / ("keyhole-startup-" + std::to_string(std::random_device{}()));

  StartupWork early({level, kWidth, kHeight, ""});
  early.finish();
  EXPECT_GE(early.planned().size(), 3u);  // a background, and at least two more pictures

  GameHost::Options options;
  options.dataDir = data;
  GameHost host(options);
  ASSERT_EQ(host.launchError(), "");
  if (level > 0) host.startLevel(level);
  host.frame();

  Drawn warm, cold;
  draw(host.scene(), &early, warm);
  draw(host.scene(), nullptr, cold);
  EXPECT_EQ(warm.onDemand, 0u) << "the worker missed a sprite of the first screen";
  EXPECT_GT(cold.onDemand, 0u);
  EXPECT_LE(test::pixelDifference(warm.pixels, cold.pixels).worst, 2);

  std::error_code ec;
  fs::remove_all(data, ec);
}

// The title screen, and rooms started with --level (one with a wall of many shapes).
INSTANTIATE_TEST_SUITE_P(FirstScreens, StartupWorkTest, ::testing::Values(0, 1, 26));

TEST(StartupWork, AMissingIconLeavesTheFirstScreenReady) {
  DebugLog::global().setEcho(false);
  StartupWork early({0, kWidth, kHeight, "/nonexistent/Icon.svg"});
  early.finish();
  EXPECT_EQ(early.takeIcon(), nullptr);
  EXPECT_FALSE(early.planned().empty());
}

}  // namespace
}  // namespace kh
