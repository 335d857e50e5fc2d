// The order of the phases within one frame: pointer dispatch, pending onStarts, onFrame,
// tweens, routines, then the freeing of removed objects. (The physics steps, between the
// dispatch and the onStarts, are covered with the physics layer.)
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "tests/support/scene_harness.h"

namespace kh {
namespace {

using ::testing::ElementsAre;

Routine markAfter(double seconds, test::Log& log, const char* what) {
  co_await wait(seconds);
  log.push_back(what);
}

TEST(SceneFrameOrder, PhasesRunInOrderWithinOneFrame) {
  test::Log log;
  test::PointerRig rig;
  SceneObject& btn = rig.rect("Button", {0, 0}, {200, 100});
  btn.addButton().onClick.push_back([&] { log.push_back("click"); });
  rig.press({0, 0});

  // Everything below comes due in the next frame.
  test::Probe& fresh = test::addProbe(rig.scene.createObject("Fresh"), log, "F");
  rig.scene.tweens().start({}, TweenSequence().appendInterval(test::kDt).onComplete([&] { log.push_back("tween"); }),
                           rig.scene.time());
  fresh.startRoutine(markAfter(test::kDt, log, "routine"));
  SceneObject& doomed = rig.scene.createObject("Doomed");
  test::addProbe(doomed, log, "D");
  rig.scene.destroy(&doomed);
  log.clear();

  rig.release({0, 0});
  EXPECT_THAT(log, ElementsAre("click", "F:start", "F:frame", "tween", "routine", "D:freed"));
}

}  // namespace
}  // namespace kh
