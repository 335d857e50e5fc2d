// Every control of the shell (the title, the pause, exit and hint screens, the room's
// buttons, the tilt pad and the Shake button) is big enough for a finger on a 360 px wide
// phone, where a unit of the 720-wide frame is half a CSS pixel, and lies clear of the
// screen's edges. Doors in the level select's scroll view may scroll off and are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/shell_fixture.h"

namespace kh::test {
namespace {

// In pixels of the game's 720x1280 frame.
constexpr float kFingerPixels = 88;  // 44 CSS px
constexpr float kEdgePixels = 12;    // 6 CSS px: nothing to aim for at the rim

class TouchTargetsTest : public ShellFixture {};

TEST_F(TouchTargetsTest, EveryShellControlTakesAFingerAndStaysClearOfTheEdges) {
  std::vector<std::string> faults;
  std::vector<std::string> seen;
  const Camera& camera = host_->scene().camera();
  const float toFrame = 720 / camera.screenWidth;
  std::function<void(SceneObject&, const std::string&)> look = [&](SceneObject& o, const std::string& path) {
    const std::string here = path + "/" + o.name();
    if (o.scrollView()) return;
    const bool target = o.button() || o.toggle() || o.slider() || o.name() == "TiltPad";
    if (target) {
      seen.push_back(o.name());
      Vec2 c[4];
      o.worldCorners(c);
      float lx = 1e9f, hx = -1e9f, ly = 1e9f, hy = -1e9f;
      for (const Vec2& w : c) {
        const Vec2 s = camera.worldToScreen(w);
        const float x = (s.x - camera.offsetX) * toFrame, y = (s.y - camera.offsetY) * toFrame;
        lx = std::min(lx, x), hx = std::max(hx, x);
        ly = std::min(ly, y), hy = std::max(hy, y);
      }
      if (hx - lx < kFingerPixels || hy - ly < kFingerPixels)
        faults.push_back(here + " is " + std::to_string(int(hx - lx)) + "x" + std::to_string(int(hy - ly)));
      if (lx < kEdgePixels || hx > 720 - kEdgePixels || ly < kEdgePixels || hy > 1280 - kEdgePixels)
        faults.push_back(here + " touches the edge (" + std::to_string(int(lx)) + ".." + std::to_string(int(hx)) +
                         ", " + std::to_string(int(ly)) + ".." + std::to_string(int(hy)) + ")");
    }
    for (auto& child : o.children()) look(*child, here);
  };
  SceneObject* shell = host_->scene().root().findPath("Shell");
  ASSERT_NE(shell, nullptr);
  look(*shell, "");
  for (const char* name : {"PlayButton", "PauseButton", "HintToggle", "SoundToggle", "TiltPadToggle", "TiltPad",
                           "ShakeButton", "QuitButton"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " was not looked at";
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace kh::test
