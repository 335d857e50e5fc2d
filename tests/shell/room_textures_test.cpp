// The sprite cache keeps the rooms next to the player's: the room drawn, the one got ready
// ahead and the shell; an older room's textures go, and it looks the same when it returns.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/render/renderer.h"
#include "shell/game_host.h"
#include "shell/ui_manager.h"
#include "tests/support/pixel_difference.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;  // the window's default size

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class RoomTextures : public ::testing::Test {
 protected:
  // The host comes first, since the drawing half needs its scene. A failed ASSERT returns from
  // here at once, so TearDown can meet a null sdl_ or an empty renderer_.
  void SetUp() override {
    DebugLog::global().setEcho(false);
    data_ = fs::temp_directory_path() / ("keyhole-room-textures-" + std::to_string(std::random_device{}()));
    GameHost::Options options;
    options.dataDir = data_;
    host_ = std::make_unique<GameHost>(options);
    ASSERT_EQ(host_->launchError(), "");
    // The software renderer draws straight into this surface, so the test reads pixels from memory
    // and needs no window.
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    sdl_ = SDL_CreateSoftwareRenderer(target_.get());
    ASSERT_NE(sdl_, nullptr);
    renderer_ = std::make_unique<Renderer>(sdl_, nullptr);  // pictures only: no fonts
    host_->scene().camera().fitWindow(float(kWidth), float(kHeight));
  }
  // Renderer goes before the SDL renderer it draws with, and target_ is freed last, with the
  // fixture, because the software renderer points into it.
  void TearDown() override {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    host_.reset();
    std::error_code ec;
    fs::remove_all(data_, ec);
  }

  void enter(int level) {
    UIManager::Is_LevelManager(false);
    host_->startLevel(level);
  }
  // One frame drawn; a copy of what it shows.
  Surface draw() {
    host_->frame();
    renderer_->draw(host_->scene());
    // Presenting flushes any drawing SDL still has queued, so target_ is complete before it is
    // copied. The next frame overwrites target_, which is why a caller holding an earlier picture
    // needs its own surface.
    SDL_RenderPresent(sdl_);
    return Surface(SDL_ConvertSurfaceFormat(target_.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  SpriteCache& cache() { return renderer_->sprites(); }

  fs::path data_;
  std::unique_ptr<GameHost> host_;
  Surface target_;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

TEST_F(RoomTextures, AnOldRoomGoesAndIsRasterisedAgainTheSameWhenItReturns) {
  enter(26);  // a wall of many shapes
  Surface first = draw();
  const size_t room26 = cache().roomTextureCount(26);
  ASSERT_GT(room26, 2u);

  // Room 27 got ready ahead while 26 is played: both stay.
  SpriteRef wall27 = host_->content().sprite("Levels/Level27/Wall");
  ASSERT_FALSE(wall27->missing);
  const float area = float(kWidth) * float(kHeight);
  // The raster width is worked out for the same 540 by 960 window that draw() uses, and the area
  // passed is that whole window, 518400 pixels.
  ASSERT_TRUE(cache().prepare({wall27, SpriteCache::rasterWidth(*wall27, float(kWidth), float(kHeight))}, area));
  // Room 27's sprite is cached but not on screen in this frame, so the frame shows whether the
  // cache keeps a room that is not being drawn.
  draw();
  EXPECT_EQ(cache().roomTextureCount(26), room26);
  EXPECT_GT(cache().roomTextureCount(27), 0u) << "the room got ready ahead was let go";
  // Room 0 counts the sprites outside any room's folder, the shell's among them.
  const size_t shell = cache().roomTextureCount(0);
  EXPECT_GT(shell, 0u);

  enter(27);
  draw();
  EXPECT_EQ(cache().roomTextureCount(26), 0u) << "the room left behind kept its textures";
  EXPECT_GT(cache().roomTextureCount(27), 0u);
  EXPECT_GE(cache().roomTextureCount(0), shell) << "the shell's pictures went with the room";

  // Both counters are summed, so the check holds whichever of the two a sprite's rasterising adds
  // to.
  const size_t rastersBefore = cache().rasterCount() + cache().backdropRasterCount();
  enter(26);
  Surface again = draw();
  EXPECT_GT(cache().rasterCount() + cache().backdropRasterCount(), rastersBefore) << "nothing was rasterised again";
  EXPECT_EQ(cache().roomTextureCount(26), room26);
  // A worst difference of 0 means that no pixel may differ at all, not even by rounding.
  EXPECT_EQ(test::pixelDifference(first.get(), again.get()).worst, 0);
}

TEST(SpriteCacheRooms, SpritesBelongToTheRoomWhoseFolderHoldsThem) {
  struct Case {
    const char* path;
    int room;
  };
  // A room number needs digits after "Level" and a further path part: "Levels/Level7" has no part
  // after it and "Levels/Level/Wall" has no digits, so both give 0.
  for (const Case& c : {Case{"Levels/Level12/Wall", 12}, Case{"Levels/Level100/Door", 100}, Case{"Levels/Common/NextArrow", 0},
                        Case{"Shell/DoorOpen", 0}, Case{"Levels/Level7", 0}, Case{"Levels/Level/Wall", 0}}) {
    Sprite s;
    s.resourcePath = c.path;
    EXPECT_EQ(SpriteCache::roomOf(s), c.room) << c.path;
  }
}

}  // namespace
}  // namespace kh
