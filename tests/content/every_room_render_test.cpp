// Every room that exists, and the shell's screens, drawn headless from the game's own
// content: no text smaller than a phone can be read at, and no sprite drawn as the
// placeholder. Levels without a template yet show the "room can't be opened" screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/render/screenshot.h"
#include "shell/game_host.h"
#include "shell/level_manager.h"
#include "shell/ui_manager.h"
#include "tests/support/screen_pixels.h"

namespace kh::test {
namespace {

// Text height in pixels of the 720 x 1280 canvas below which a clue is too small on a phone.
constexpr float kMinTextPixels = 28;

// Font size as drawn, in canvas pixels: the font size times the object's vertical scale.
float drawnTextPixels(const SceneObject& o, float fontSize) {
  Affine m = o.worldMatrix();
  return fontSize * std::hypot(m.c, m.d) * (1280.0f / 10.0f);
}

// Every text and input field below root, shown or not (a hidden note is read once it is
// shown), that draws smaller than the minimum; and every shown image whose sprite is missing.
void checkTree(const SceneObject& root, const SceneObject* skip, std::string& problems) {
  if (&root == skip) return;
  if (const Text* t = root.text()) {
    float px = drawnTextPixels(root, t->fontSize());
    if (px < kMinTextPixels - 0.5f)
      problems += "  text " + root.path() + " \"" + t->text() + "\" is " + std::to_string(int(std::lround(px))) + " px\n";
  }
  if (const InputField* f = root.inputField()) {
    float px = drawnTextPixels(root, f->fontSize());
    if (px < kMinTextPixels - 0.5f) problems += "  input " + root.path() + " is " + std::to_string(int(px)) + " px\n";
  }
  if (const Image* img = root.image(); img && img->sprite() && img->sprite()->missing && root.activeInHierarchy())
    problems += "  sprite \"" + img->sprite()->resourcePath + "\" of " + root.path() + " is missing\n";
  for (auto& c : root.children()) checkTree(*c, skip, problems);
}

// Pixels of the placeholder's magenta: a sprite that failed to load or rasterise.
int placeholderPixels(SDL_Surface* s) {
  return countPixels(s, {0, 0, s->w, s->h}, [](Rgb p) { return p.r == 255 && p.g == 0 && p.b == 255; });
}

class EveryScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugLog::global().setEcho(false);
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("keyhole-every-room-" + std::to_string(rd()));
    GameHost::Options options;
    options.dataDir = dir_;
    host_ = std::make_unique<GameHost>(options);
    ASSERT_EQ(host_->launchError(), "");
  }
  void TearDown() override {
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    DebugLog::global().setEcho(true);
  }
  SurfacePtr shoot() {
    host_->frame();
    std::string error;
    SurfacePtr s = renderToSurface(host_->scene(), 720, 1280, nullptr, &error);
    EXPECT_TRUE(s) << error;
    return s;
  }
  SceneObject* levelInstance() {
    UIManager* ui = UIManager::instance();
    auto* lm = ui && ui->levelManager ? ui->levelManager->behaviour<LevelManager>() : nullptr;
    return lm ? lm->level.get() : nullptr;
  }

  std::filesystem::path dir_;
  std::unique_ptr<GameHost> host_;
};

TEST_F(EveryScreen, EveryRoomDrawsItsTextsLargeEnoughAndNoPlaceholder) {
  const std::filesystem::path prefabs = host_->content().root() / "Prefabs";
  int rooms = 0;
  for (int n = 1; n <= 100; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const bool exists = std::filesystem::exists(prefabs / ("Level_" + std::to_string(n) + ".json"));
    UIManager::Is_LevelManager(false);
    host_->startLevel(n);
    SurfacePtr shot = shoot();
    ASSERT_TRUE(shot);
    SceneObject* room = levelInstance();
    SceneObject* closed = findNamed(host_->scene().root(), "RoomClosed");
    ASSERT_NE(closed, nullptr);
    if (!exists) {
      // Not built yet: the friendly screen stands in for it.
      EXPECT_EQ(room, nullptr);
      EXPECT_TRUE(closed->activeInHierarchy());
      continue;
    }
    ++rooms;
    ASSERT_NE(room, nullptr) << "the template does not load";
    EXPECT_FALSE(closed->activeInHierarchy());
    std::string problems;
    checkTree(*room, nullptr, problems);
    EXPECT_EQ(problems, "");
    EXPECT_LT(placeholderPixels(shot.get()), 20);
  }
  EXPECT_GT(rooms, 0);
}

TEST_F(EveryScreen, ShellScreensDrawTheirTextsLargeEnoughAndNoPlaceholder) {
  UIManager* ui = UIManager::instance();
  ASSERT_NE(ui, nullptr);
  struct Screen {
    const char* name;
    std::function<void()> show;
  };
  auto only = [ui](kh::ObjRef UIManager::*screen) {
    for (auto s : {&UIManager::mainScreen, &UIManager::levelScreen, &UIManager::pauseScreen, &UIManager::exitScreen})
      if (ui->*s) (ui->*s)->setActive(s == screen);
  };
  SceneObject* hint = findNamed(host_->scene().root(), "HintPopup");
  ASSERT_NE(hint, nullptr);
  const Screen screens[] = {
      {"title", [&] { only(&UIManager::mainScreen); }},
      {"doors", [&] { only(&UIManager::levelScreen); }},
      {"pause", [&] { host_->startLevel(1); only(&UIManager::pauseScreen); }},
      {"hint", [&] { only(nullptr); hint->setActive(true); }},
      {"exit", [&] { hint->setActive(false); only(&UIManager::exitScreen); }},
      {"room can't be opened", [&] { only(nullptr); UIManager::Is_LevelManager(false); host_->startLevel(2000); }},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    s.show();
    SurfacePtr shot = shoot();
    ASSERT_TRUE(shot);
    std::string problems;
    checkTree(host_->scene().root(), levelInstance(), problems);
    EXPECT_EQ(problems, "");
    EXPECT_LT(placeholderPixels(shot.get()), 20);
  }
}

}  // namespace
}  // namespace kh::test
