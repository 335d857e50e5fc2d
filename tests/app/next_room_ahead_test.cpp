// Getting the next room ready while its door stands open: nothing is done while the door is
// closed; once it is open, leading on draws the new room's first frame without a raster of
// its own, and that frame looks as it does drawn from nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/next_room_ahead.h"
#include "platform/core/debug_log.h"
#include "platform/render/renderer.h"
#include "shell/game_host.h"
#include "shell/next_level.h"
#include "shell/ui_manager.h"
#include "tests/support/pixel_difference.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;  // the window's default size

struct Offscreen {
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(pixels);
  Renderer* renderer = new Renderer(sdl, nullptr);  // pictures only
  ~Offscreen() {
    delete renderer;
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(pixels);
  }
  size_t rasters() const { return renderer->sprites().rasterCount() + renderer->sprites().backdropRasterCount(); }
};

// The control bound to the handler that leads on, shown with what it stands in.
SceneObject* openDoor(SceneObject& o) {
  for (const BindingNote& n : o.bindingNotes()) {
    if (n.handler != "OnClick_NextBtn") continue;
    for (SceneObject* p = &o; p && !p->activeInHierarchy(); p = p->parent()) p->setActive(true);
    return &o;
  }
  for (auto& c : o.children())
    if (SceneObject* found = openDoor(*c)) return found;
  return nullptr;
}

NextLevel* leadOnHandler(SceneObject& o) {
  if (auto* n = o.behaviour<NextLevel>(); n && o.activeInHierarchy()) return n;
  for (auto& c : o.children())
    if (auto* n = leadOnHandler(*c)) return n;
  return nullptr;
}

class NextRoomAheadTest : public ::testing::TestWithParam<int> {};

TEST_P(NextRoomAheadTest, LeadingOnFindsTheNextRoomReady) {
  const int from = GetParam();
  DebugLog::global().setEcho(false);
  fs::path data = fs::temp_directory_path() / ("keyhole-ahead-" + std::to_string(std::random_device{}()));
  {
    GameHost::Options options;
    options.dataDir = data;
    GameHost host(options);
    ASSERT_EQ(host.launchError(), "");
    host.scene().camera().fitWindow(float(kWidth), float(kHeight));
    host.startLevel(from);
    host.frame();
    Offscreen warm;
    warm.renderer->draw(host.scene());

    NextRoomAhead ahead;
    EXPECT_FALSE(ahead.step(host, *warm.renderer)) << "the door is closed: nothing to get ready";
    EXPECT_TRUE(ahead.planned().empty());

    ASSERT_NE(openDoor(host.scene().root()), nullptr);
    size_t steps = 0;
    while (ahead.step(host, *warm.renderer)) ++steps;
    EXPECT_EQ(ahead.plannedLevel(), from + 1);
    EXPECT_GE(ahead.planned().size(), 3u);  // a wall, a door and more
    EXPECT_GT(steps, ahead.planned().size() / 2) << "one picture a step, not all at once";
    EXPECT_FALSE(ahead.step(host, *warm.renderer)) << "ready: an idle loop has nothing more to do";

    NextLevel* next = leadOnHandler(host.scene().root());
    ASSERT_NE(next, nullptr);
    next->OnClick_NextBtn();
    ASSERT_EQ(UIManager::selectLevel, from + 1);
    host.frame();
    const size_t before = warm.rasters();
    warm.renderer->draw(host.scene());
    SDL_RenderPresent(warm.sdl);
    EXPECT_EQ(warm.rasters(), before) << "the first frame of room " << from + 1 << " rasterised a picture";

    Offscreen cold;
    cold.renderer->draw(host.scene());
    SDL_RenderPresent(cold.sdl);
    EXPECT_GT(cold.rasters(), 0u);
    EXPECT_LE(test::pixelDifference(warm.pixels, cold.pixels).worst, 2);
  }
  std::error_code ec;
  fs::remove_all(data, ec);
}

// Into a wall of many shapes (26), the largest wall (87) and a gradient wall (91).
INSTANTIATE_TEST_SUITE_P(Rooms, NextRoomAheadTest, ::testing::Values(25, 86, 90));

}  // namespace
}  // namespace kh
