// Every room that exists, and the shell's screens, drawn headless from the game's own
// content: no text smaller than a phone can be read at, and no sprite drawn as the
// placeholder. Levels without a template yet show the "room can't be opened" screen.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "mechanics/keypad_lock.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/render/font.h"
#include "platform/render/screenshot.h"
#include "shell/game_host.h"
#include "shell/hint_text.h"
#include "shell/level_manager.h"
#include "shell/ui_manager.h"
#include "tests/support/pixel_difference.h"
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

// Every text below root, shown or not, laid out as the game lays it out (wrapped at its box's
// width): a text that needs more lines than its box holds spills over the art and the texts
// around it, and one wider than its box runs off its sign.
void checkTextsFit(const SceneObject& root, Fonts& fonts, std::string& problems) {
  if (const Text* t = root.text(); t && !t->text().empty()) {
    Affine m = root.worldMatrix();
    float sx = std::hypot(m.a, m.b) * (1280.0f / 10.0f), sy = std::hypot(m.c, m.d) * (1280.0f / 10.0f);
    int px = int(std::lround(t->fontSize() * std::max(sx, sy)));
    float boxW = root.size().x * sx, boxH = root.size().y * sy;
    if (TTF_Font* f = fonts.face(px, t->bold()); f && boxW >= 1) {
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, t->text().c_str(), SDL_Color{255, 255, 255, 255}, Uint32(boxW));
      if (s) {
        int lineSkip = TTF_FontLineSkip(f);
        int lines = std::max(1, int(std::lround(float(s->h) / float(lineSkip))));
        if (lines > 1 && float(s->h) > boxH + lineSkip * 0.5f)
          problems += "  text " + root.path() + " \"" + t->text() + "\" takes " + std::to_string(lines) +
                      " lines, more than its box holds\n";
        if (float(s->w) > boxW + 2)
          problems += "  text " + root.path() + " \"" + t->text() + "\" is wider than its box\n";
        SDL_FreeSurface(s);
      }
    }
  }
  for (auto& c : root.children()) checkTextsFit(*c, fonts, problems);
}

// Pixels of the placeholder's magenta: a sprite that failed to load or rasterise.
int placeholderPixels(SDL_Surface* s) {
  return countPixels(s, {0, 0, s->w, s->h}, [](Rgb p) { return p.r == 255 && p.g == 0 && p.b == 255; });
}

// Pixels of the screen's edge lines (both columns and both rows) where two pictures differ:
// drawn over black and over green, an edge the room's art leaves uncovered shows the colour
// beneath it, as a dark seam does over the black of the window.
int uncoveredEdgePixels(SDL_Surface* a, SDL_Surface* b) {
  int n = 0;
  auto differs = [&](int x, int y) {
    Rgb p = pixel(a, x, y), q = pixel(b, x, y);
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 8;
  };
  for (int y = 0; y < a->h; ++y) n += differs(0, y) + differs(a->w - 1, y);
  for (int x = 1; x < a->w - 1; ++x) n += differs(x, 0) + differs(x, a->h - 1);
  return n;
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
    if (ttf_) TTF_Quit();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    DebugLog::global().setEcho(true);
  }
  SurfacePtr shoot(bool step = true) {
    if (step) host_->frame();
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

  // The game's fonts, as the renderer finds them; closed (a test's local) before TearDown.
  std::string openFonts(Fonts& fonts) {
    if (TTF_Init() != 0) return "TTF_Init failed";
    ttf_ = true;
    FontPaths paths;
    if (std::string e = findFonts(paths); !e.empty()) return e;
    return fonts.open(paths);
  }

  std::filesystem::path dir_;
  std::unique_ptr<GameHost> host_;
  bool ttf_ = false;
};

TEST_F(EveryScreen, EveryRoomDrawsItsTextsLargeEnoughAndNoPlaceholder) {
  Fonts fonts;
  ASSERT_EQ(openFonts(fonts), "");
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
    checkTextsFit(*room, fonts, problems);
    if (KeypadLock::isKeypadLevel(n)) {
      // The keypad's display holds the longest entry the room's lock takes, in its widest digits.
      SceneObject* screen = findNamed(*room, "LockScreen");
      SceneObject* display = screen ? findNamed(*screen, "Display") : nullptr;
      ASSERT_TRUE(display && display->text()) << "a keypad room without its display";
      const std::string answer = KeypadLock::row(n).answer, kept = display->text()->text();
      for (char widest = '0'; widest <= '9'; ++widest) {
        display->text()->setText(std::string(answer.size(), widest));
        checkTextsFit(*display, fonts, problems);
      }
      display->text()->setText(kept);
    }
    EXPECT_EQ(problems, "");
    EXPECT_LT(placeholderPixels(shot.get()), 20);
  }
  EXPECT_GT(rooms, 0);
}

// Each room's start drawn twice from scratch is the same picture to the pixel, and its four
// edges are the room's own art: no line where a picture stops a pixel short of the screen.
TEST_F(EveryScreen, EveryRoomDrawsTheSameStartTwiceWithNoSeamAtTheEdges) {
  // A green sheet under everything, shown only for the coverage picture.
  SceneObject& under = host_->scene().createObject("SeamUnderlay", &host_->scene().root());
  under.setSiblingIndex(0);
  under.setLocalScale({10.0f / 1280, 10.0f / 1280, 1});
  under.setSize({4000, 4000});
  under.addImage().setColor({0, 1, 0, 1});
  under.setActive(false);
  const std::filesystem::path prefabs = host_->content().root() / "Prefabs";
  int rooms = 0;
  for (int n = 1; n <= 100; ++n) {
    if (!std::filesystem::exists(prefabs / ("Level_" + std::to_string(n) + ".json"))) continue;
    const std::string room = "level " + std::to_string(n);
    UIManager::Is_LevelManager(false);
    host_->startLevel(n);
    SurfacePtr first = shoot(), second = shoot(false);
    under.setActive(true);
    SurfacePtr overGreen = shoot(false);
    under.setActive(false);
    ASSERT_TRUE(first && second && overGreen);
    ++rooms;
    EXPECT_EQ(pixelDifference(first.get(), second.get()).worst, 0) << room << ": two renders of one frame differ";
    EXPECT_EQ(uncoveredEdgePixels(first.get(), overGreen.get()), 0) << room << ": the screen's edge is not the room's";
  }
  EXPECT_GT(rooms, 0);
}

// Every room's hint, laid out in the popup as the game lays it out (wrapped at the label's
// width, centred on it): all of it below the bulb icon and above the panel's bottom edge.
TEST_F(EveryScreen, EveryHintFitsItsPopupClearOfTheIcon) {
  Fonts fonts;
  ASSERT_EQ(openFonts(fonts), "");
  {
    SceneObject* popup = findNamed(host_->scene().root(), "HintPopup");
    ASSERT_NE(popup, nullptr);
    HintText* hints = popup->behaviour<HintText>();
    SceneObject* label = findNamed(*popup, "HintLabel");
    SceneObject* bulb = findNamed(*popup, "Bulb");
    SceneObject* panel = findNamed(*popup, "Panel");
    ASSERT_TRUE(hints && label && label->text() && bulb && panel);
    ASSERT_EQ(hints->hints.size(), 100u);
    const SDL_Rect box = screenRect(*label), icon = screenRect(*bulb), frame = screenRect(*panel);
    Affine m = label->worldMatrix();
    const int px = int(std::lround(label->text()->fontSize() * std::hypot(m.c, m.d) * (1280.0f / 10.0f)));
    TTF_Font* font = fonts.face(px, label->text()->bold());
    ASSERT_NE(font, nullptr);
    constexpr int kClear = 8;  // pixels between the icon, the text and the panel's edge
    for (size_t n = 0; n < hints->hints.size(); ++n) {
      const std::string& hint = hints->hints[n];
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, hint.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(box.w));
      ASSERT_NE(s, nullptr);
      const int top = box.y + box.h / 2 - s->h / 2, bottom = top + s->h;
      EXPECT_GE(top, icon.y + icon.h + kClear) << "hint " << n + 1 << " starts under the icon: " << hint;
      EXPECT_LE(bottom, frame.y + frame.h - kClear * 4) << "hint " << n + 1 << " runs off the panel: " << hint;
      EXPECT_LE(s->w, box.w + 2) << "hint " << n + 1;
      SDL_FreeSurface(s);
    }
  }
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
  SceneObject* end = findNamed(host_->scene().root(), "EndScreen");
  ASSERT_NE(end, nullptr);
  const Screen screens[] = {
      {"title", [&] { only(&UIManager::mainScreen); }},
      {"doors", [&] { only(&UIManager::levelScreen); }},
      {"pause", [&] { host_->startLevel(1); only(&UIManager::pauseScreen); }},
      {"hint", [&] { only(nullptr); hint->setActive(true); }},
      {"closing", [&] { hint->setActive(false); only(&UIManager::levelScreen); end->setActive(true); }},
      {"exit", [&] { end->setActive(false); only(&UIManager::exitScreen); }},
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
