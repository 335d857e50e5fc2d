// The glint that shows a new room's controls: over each control that takes a tap when the
// room starts, one after another in reading order, only on the room's first showing in a
// run, catching no taps, and leaving nothing running once it is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "shell/level_manager.h"
#include "shell/ui_manager.h"
#include "tests/support/shell_fixture.h"

namespace kh::test {
namespace {

class RoomCueTest : public ShellFixture {
 protected:
  struct Seen {
    std::vector<std::string> order;  // the control under each glint, as it appeared
    size_t mostAtOnce = 0;
    double lastShown = -1;  // seconds after the watch began that a glint was last up
  };

  SceneObject* room() {
    UIManager* ui = UIManager::instance();
    LevelManager* host = ui && ui->levelManager ? ui->levelManager->behaviour<LevelManager>() : nullptr;
    return host ? host->level.get() : nullptr;
  }
  std::vector<SceneObject*> glints() {
    std::vector<SceneObject*> out;
    if (SceneObject* layer = host_->scene().root().findPath("Shell/RoomCue"))
      for (auto& c : layer->children()) out.push_back(c.get());
    return out;
  }
  static Vec2 centre(const SceneObject& o) {
    Vec2 w[4];
    o.worldCorners(w);
    return {(w[0].x + w[2].x) / 2, (w[0].y + w[2].y) / 2};
  }
  // The room's shown object with a button whose centre the glint sits on.
  std::string controlUnder(const SceneObject& glint) {
    std::string name = "(nothing)";
    const Vec2 g = glint.position().xy();
    std::function<void(SceneObject&)> look = [&](SceneObject& o) {
      if (!o.activeInHierarchy()) return;
      Vec2 c = centre(o);
      if (o.button() && std::abs(c.x - g.x) < 1e-3f && std::abs(c.y - g.y) < 1e-3f) name = o.name();
      for (auto& child : o.children()) look(*child);
    };
    if (SceneObject* r = room()) look(*r);
    return name;
  }
  // Runs frames for that long, noting each glint as it comes up.
  Seen watch(double seconds, const std::function<void(int frame)>& each = nullptr) {
    Seen seen;
    std::set<SceneObject*> up;
    const int frames = int(seconds * 60);
    for (int f = 0; f < frames; ++f) {
      if (each) each(f);
      host_->frame();
      size_t now = 0;
      for (SceneObject* g : glints()) {
        const bool shown = g->activeInHierarchy();
        if (shown && !up.count(g)) seen.order.push_back(controlUnder(*g));
        if (shown) up.insert(g), ++now, seen.lastShown = (f + 1) / 60.0;
        else up.erase(g);
      }
      seen.mostAtOnce = std::max(seen.mostAtOnce, now);
    }
    return seen;
  }
};

using Names = std::vector<std::string>;

TEST_F(RoomCueTest, FirstShowingGlintsEveryTouchableControlOnceInReadingOrder) {
  // Fixture room 41 also holds a button that takes no taps, a switched-off one, one
  // without a tap area, a hidden drawer that the lamp reveals and the open door's NextButton.
  host_->startLevel(41);
  Seen seen = watch(3);
  EXPECT_EQ(seen.order, (Names{"Vase", "Lamp", "Clock", "CloseDoor", "Rug"}));
  EXPECT_GT(seen.mostAtOnce, 0u);
  EXPECT_LT(seen.mostAtOnce, seen.order.size()) << "a wave, not all at once";
  EXPECT_LE(seen.lastShown, 2.0) << "the whole cue is short";

  // Over: nothing left running, and frames change nothing.
  for (SceneObject* g : glints()) EXPECT_FALSE(g->activeSelf()) << g->path();
  EXPECT_TRUE(host_->scene().tweens().empty());
  EXPECT_FALSE(host_->scene().isAnimating());
  const uint64_t changes = host_->scene().changeCount();
  const size_t routines = host_->scene().routines().size();
  for (int i = 0; i < 30; ++i) host_->frame();
  EXPECT_EQ(host_->scene().changeCount(), changes);
  EXPECT_EQ(host_->scene().routines().size(), routines);
}

TEST_F(RoomCueTest, WhatTheRoomRevealsDuringTheCueIsNotCuedAndTapsReachTheRoom) {
  host_->startLevel(41);
  host_->frame();
  host_->frame();
  play("tap Lamp\nexpect Drawer shown true\n");  // before the first glint
  SceneObject* vase = room()->findChild("Vase");
  const float before = vase->localPosition().x;
  bool tappedUnderGlint = false;
  Seen seen = watch(3, [&](int) {
    if (tappedUnderGlint) return;
    for (SceneObject* g : glints())
      if (g->activeInHierarchy() && controlUnder(*g) == "Vase") {
        play("tap Vase\n");  // the glint lies over it and catches nothing
        tappedUnderGlint = true;
      }
  });
  EXPECT_TRUE(tappedUnderGlint);
  EXPECT_FLOAT_EQ(vase->localPosition().x, before + 100);
  EXPECT_EQ(std::count(seen.order.begin(), seen.order.end(), "Drawer"), 0);
  EXPECT_EQ(std::count(seen.order.begin(), seen.order.end(), "CloseDoor"), 1);
}

TEST_F(RoomCueTest, OnlyTheFirstShowingOfARoomInARunIsCued) {
  host_->startLevel(41);
  watch(0.5);  // mid-cue: a restart ends it
  play("tap PauseButton\ntap RestartButton\n");
  for (SceneObject* g : glints()) EXPECT_FALSE(g->activeSelf()) << "left over from the old instance";
  EXPECT_EQ(watch(2.5).order, Names{}) << "after a restart";

  play("tap PauseButton\ntap MenuButton\n");
  host_->startLevel(41);
  EXPECT_EQ(watch(2.5).order, Names{}) << "back from the doors";

  play("tap PauseButton\ntap MenuButton\n");
  host_->startLevel(50);  // no template: the "room can't be opened" screen is not a room
  EXPECT_EQ(watch(2.5).order, Names{});

  play("tap RoomClosedBackButton\n");
  host_->startLevel(1);
  EXPECT_EQ(watch(2.5).order, (Names{"Mover", "SolveButton"})) << "another room";

  play("relaunch\n");
  host_->startLevel(41);
  EXPECT_EQ(watch(2.5).order.size(), 5u) << "a new run";
}

}  // namespace
}  // namespace kh::test
