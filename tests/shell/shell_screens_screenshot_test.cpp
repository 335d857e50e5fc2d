// The level select doors, the exit screen and the "room can't be opened" screen drawn
// offscreen show what they should: checked on the pixels where each element belongs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/screenshot.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/shell_fixture.h"

namespace kh::test {
namespace {

bool steel(Rgb p) { return p.r > 190 && p.g > 190 && p.b - p.r >= 5 && p.b - p.r < 25; }  // the padlock's grey
bool green(Rgb p) { return p.g > p.r + 50 && p.g > p.b + 20; }
bool orange(Rgb p) { return p.r > 200 && p.g > 90 && p.g < 170 && p.b < 100; }
bool white(Rgb p) { return p.r > 235 && p.g > 235 && p.b > 235; }
bool ink(Rgb p) { return p.r < 90 && p.g < 110 && p.b < 120 && p.b > p.r; }  // the dark teal of texts

double meanLuminance(SDL_Surface* s, const SDL_Rect& r) {
  double sum = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) sum += luminance(pixel(s, x, y));
  return sum / std::max(1, r.w * r.h);
}

bool inside(const SDL_Rect& inner, const SDL_Rect& outer, int margin) {
  return inner.x >= outer.x + margin && inner.y >= outer.y + margin && inner.x + inner.w <= outer.x + outer.w - margin &&
         inner.y + inner.h <= outer.y + outer.h - margin;
}

class ShellScreens : public ShellFixture {
 protected:
  SurfacePtr shoot() {
    host_->frame();
    std::string error;
    SurfacePtr shot = renderToSurface(host_->scene(), 720, 1280, nullptr, &error);
    EXPECT_TRUE(shot) << error;
    return shot;
  }
  SceneObject& named(const std::string& name) {
    SceneObject* o = findNamed(host_->scene().root(), name);
    if (!o) ADD_FAILURE() << "no object " << name;
    return o ? *o : host_->scene().root();
  }
};

// Doors 1-3 finished (3 mirrored), 4 openable (mirrored), 5 and 6 locked.
TEST_F(ShellScreens, EveryDoorStateReadsAtAGlanceWithALegibleNumber) {
  play("store DONE_LEVEL 3\nrelaunch\ntap PlayButton\n");
  enum State { Finished, Openable, Locked };
  const State states[] = {Finished, Finished, Finished, Openable, Locked, Locked};
  SurfacePtr withNumbers = shoot();
  ASSERT_TRUE(withNumbers);
  // The same doors without their numbers: what lies behind each number.
  for (int n = 1; n <= 6; ++n)
    if (SceneObject* label = named("Door_" + std::to_string(n)).findChild("DummyText")) label->setActive(false);
  SurfacePtr behind = shoot();
  ASSERT_TRUE(behind);

  double lum[7] = {};
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("door " + std::to_string(n));
    SceneObject& door = named("Door_" + std::to_string(n));
    const State state = states[n - 1];
    // The number: the pixels it changes, its brightest one as its colour, and the contrast
    // against every pixel behind the box of its strokes.
    SceneObject *label = door.findChild("DummyText"), *padlock = door.findChild("Padlock"),
                *doneMark = door.findChild("DoneMark");
    ASSERT_TRUE(label && padlock && doneMark);
    SDL_Rect box = screenRect(*label);
    int x0 = 720, y0 = 1280, x1 = -1, y1 = -1;
    Rgb text{0, 0, 0};
    for (int y = box.y; y < box.y + box.h; ++y)
      for (int x = box.x; x < box.x + box.w; ++x) {
        Rgb a = pixel(withNumbers.get(), x, y), b = pixel(behind.get(), x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        if (luminance(a) > luminance(text)) text = a;
      }
    ASSERT_GT(x1 - x0, 8) << "no number drawn";
    ASSERT_GT(y1 - y0, 24) << "number too small";
    double worst = 21;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) worst = std::min(worst, contrast(text, pixel(behind.get(), x, y)));
    EXPECT_GE(worst, 4.5);

    int lock = countPixels(withNumbers.get(), screenRect(*padlock), steel);
    int check = countPixels(withNumbers.get(), screenRect(*doneMark), green);
    if (state == Locked) EXPECT_GT(lock, 400);
    else EXPECT_LT(lock, 20);
    if (state == Finished) EXPECT_GT(check, 300);
    else EXPECT_LT(check, 10);
    // The door's leaf beside its lower panel (on the hinge side of a finished door: the
    // doorway next to the open leaf), away from the padlock and the number.
    SDL_Rect d = screenRect(door);
    const bool mirrored = door.localScale().x < 0;
    SDL_Rect leaf{mirrored ? d.x + d.w - 20 : d.x + 12, d.y + 90, 8, 40};
    if (state == Finished) leaf = {d.x + d.w / 2 - 10, d.y + 20, 20, 60};
    lum[n] = meanLuminance(withNumbers.get(), leaf);
  }
  // Lit doorways are the brightest, locked doors clearly darker than the one to open next.
  ASSERT_EQ(states[2], Finished);
  EXPECT_GT(lum[3], lum[4] * 1.5);
  EXPECT_GT(lum[4], lum[5] * 1.5);
}

TEST_F(ShellScreens, ExitScreenShowsStayAsTheMainButtonAndBothInsideThePanel) {
  play("back\nexpect ExitScreen shown true\n");
  SurfacePtr shot = shoot();
  ASSERT_TRUE(shot);
  SDL_Rect panel = screenRect(*named("ExitScreen").findChild("Panel"));
  SDL_Rect stay = screenRect(named("ExitCloseButton")), quit = screenRect(named("QuitButton"));
  // Clear of the panel's drawn border (inset about 20 px) and of each other; Stay first.
  EXPECT_TRUE(inside(stay, panel, 30));
  EXPECT_TRUE(inside(quit, panel, 30));
  EXPECT_LT(stay.y + stay.h, quit.y);
  const double stayArea = stay.w * stay.h, quitArea = quit.w * quit.h;
  EXPECT_GT(countPixels(shot.get(), stay, orange) / stayArea, 0.5);
  EXPECT_LT(countPixels(shot.get(), quit, orange) / quitArea, 0.02);
  EXPECT_GT(countPixels(shot.get(), stay, white), 300);  // the white caption
  EXPECT_GT(countPixels(shot.get(), quit, ink), 300);    // the dark outline and caption
}

TEST_F(ShellScreens, ARoomThatCannotBeOpenedShowsThePanelAndNoFileName) {
  host_->startLevel(7);
  SurfacePtr shot = shoot();
  ASSERT_TRUE(shot);
  SceneObject& screen = named("RoomClosed");
  ASSERT_TRUE(screen.activeInHierarchy());
  SceneObject* panel = screen.findChild("Panel");
  ASSERT_NE(panel, nullptr);
  SDL_Rect p = screenRect(*panel);
  Rgb middle = pixel(shot.get(), p.x + 40, p.y + p.h / 2);
  EXPECT_GT(luminance(middle), 0.7);  // the cream panel
  SDL_Rect button = screenRect(*panel->findChild("RoomClosedBackButton"));
  EXPECT_TRUE(inside(button, p, 30));
  EXPECT_GT(countPixels(shot.get(), button, orange), button.w * button.h / 2);
  EXPECT_GT(countPixels(shot.get(), screenRect(*panel->findChild("Title")), ink), 300);
  // No text the player can see names a file.
  std::function<void(SceneObject&)> check = [&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    if (o.text()) {
      EXPECT_EQ(o.text()->text().find(".json"), std::string::npos) << o.path();
      EXPECT_EQ(o.text()->text().find("Prefabs"), std::string::npos) << o.path();
    }
    for (auto& c : o.children()) check(*c);
  };
  check(host_->scene().root());
}

}  // namespace
}  // namespace kh::test
