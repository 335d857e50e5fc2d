// Hook order when objects are shown, hidden and added: the shell's screen switches rely on
// onWake/onEnable and onDisable having run by the time setActive returns.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "tests/support/scene_harness.h"

namespace kh {
namespace {

using test::addProbe;
using test::Log;
using test::runFrames;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Holder (hidden) > A > A1, and B, hidden on its own.
class SceneLifecycleTest : public ::testing::Test {
 protected:
  // Holder is hidden before anything is put under it, so probes a test attaches stay silent until
  // that test shows holder.
  void SetUp() override {
    holder = &scene.createObject("Holder");
    holder->setActive(false);
    a = &scene.createObject("A", holder);
    a1 = &scene.createObject("A1", a);
    b = &scene.createObject("B", holder);
    b->setActive(false);
  }
  // Declared before scene on purpose: members are destroyed in reverse order, so the log outlives
  // whatever the scene's probes write during teardown.
  Log log;
  Scene scene;
  SceneObject *holder, *a, *a1, *b;
};

// The walk is depth-first, and each object gets wake and enable back to back before its children
// get theirs. B stays out because its own flag is off.
TEST_F(SceneLifecycleTest, ShowWakesThenEnablesParentBeforeChildrenBeforeReturning) {
  addProbe(*holder, log, "H");
  addProbe(*a, log, "A");
  addProbe(*a1, log, "A1");
  addProbe(*b, log, "B");
  EXPECT_THAT(log, IsEmpty()) << "nothing under a hidden object wakes";

  holder->setActive(true);
  EXPECT_THAT(log, ElementsAre("H:wake", "H:enable", "A:wake", "A:enable", "A1:wake", "A1:enable"));
  EXPECT_FALSE(b->activeInHierarchy());

  log.clear();
  holder->setActive(true);  // already shown: no second round
  EXPECT_THAT(log, IsEmpty());

  holder->setActive(false);
  // All three must be disabled, but the order among them is left open.
  EXPECT_THAT(log, UnorderedElementsAre("H:disable", "A:disable", "A1:disable"));
  EXPECT_FALSE(a1->activeInHierarchy());
  EXPECT_TRUE(a1->activeSelf()) << "hiding a parent leaves the children's own flags";

  log.clear();
  holder->setActive(true);
  EXPECT_THAT(log, ElementsAre("H:enable", "A:enable", "A1:enable")) << "onWake only on the first activation";

  log.clear();
  // B sat out both shows of holder, so its first wake comes only now, when its own flag was the
  // last thing hiding it.
  b->setActive(true);
  EXPECT_THAT(log, ElementsAre("B:wake", "B:enable"));
}

TEST_F(SceneLifecycleTest, ChildHiddenOnItsOwnStaysHiddenThroughParentShowAndHide) {
  addProbe(*b, log, "B");
  holder->setActive(true);
  holder->setActive(false);
  holder->setActive(true);
  // Two frames give a deferred onStart or onFrame the chance to show up in the log.
  runFrames(scene, 2);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(SceneLifecycleTest, StartRunsOnceInTheFrameLoopBeforeTheFirstFrame) {
  addProbe(*a, log, "A");
  holder->setActive(true);
  EXPECT_THAT(test::linesOf(log, "A:start"), IsEmpty()) << "onStart waits for the frame loop";
  runFrames(scene, 2);
  EXPECT_THAT(log, ElementsAre("A:wake", "A:enable", "A:start", "A:frame", "A:frame"));

  log.clear();
  // A hide and show between frames repeats disable and enable, but the start is already spent.
  holder->setActive(false);
  holder->setActive(true);
  runFrames(scene, 1);
  EXPECT_THAT(log, ElementsAre("A:disable", "A:enable", "A:frame"));
}

TEST_F(SceneLifecycleTest, HiddenBeforeItsFirstFrameStartsOnlyOnceShownAgain) {
  addProbe(*a, log, "A");
  holder->setActive(true);
  holder->setActive(false);
  // The start still owed from the first show must neither run while hidden nor get lost; it comes
  // with the first frame after the next show.
  runFrames(scene, 2);
  EXPECT_THAT(test::linesOf(log, "A:start"), IsEmpty());
  EXPECT_THAT(test::linesOf(log, "A:frame"), IsEmpty());
  holder->setActive(true);
  runFrames(scene, 1);
  EXPECT_THAT(test::linesOf(log, "A:start"), ElementsAre("A:start"));
  EXPECT_THAT(test::linesOf(log, "A:frame"), ElementsAre("A:frame"));
}

TEST_F(SceneLifecycleTest, ObjectAddedUnderAShownParentWakesAtOnce) {
  holder->setActive(true);
  auto detached = scene.createDetached("Late");
  auto child = scene.createDetached("LateChild");
  addProbe(*child, log, "C");
  detached->adoptChild(std::move(child));
  addProbe(*detached, log, "L");
  EXPECT_THAT(log, IsEmpty()) << "a detached subtree is not shown";

  // The move gives the subtree away, so the test goes on through the returned reference. L is
  // logged before C although C's probe was added first: the order follows the tree.
  SceneObject& late = a->adoptChild(std::move(detached));
  EXPECT_THAT(log, ElementsAre("L:wake", "L:enable", "C:wake", "C:enable"));
  EXPECT_TRUE(late.activeInHierarchy());

  log.clear();
  addProbe(late, log, "L2");
  EXPECT_THAT(log, ElementsAre("L2:wake", "L2:enable")) << "a behaviour added to a shown object wakes at once";

  log.clear();
  auto hiddenOne = scene.createDetached("Hidden");
  addProbe(*hiddenOne, log, "X");
  // Holder is shown here, but b's own flag is still off, which is enough to keep the adopted
  // object asleep.
  b->adoptChild(std::move(hiddenOne));  // b is hidden
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(SceneLifecycleTest, HookThatHidesOrRemovesObjectsOfTheSubtreeDuringTheShowIsSafe) {
  SceneObject& c = scene.createObject("C", holder);
  ObjRef a1Ref = a1->ref();
  // This hook changes the tree in the middle of the show, after H is enabled and before A, A1 or C
  // had their turn.
  addProbe(*holder, log, "H", [&](test::Probe& p) {
    p.onEnableDo = [&] {
      a->setActive(false);   // hides A and with it A1
      scene.destroy(&c);     // removes a later sibling before its turn
    };
  });
  addProbe(*a, log, "A");
  addProbe(*a1, log, "A1");
  addProbe(c, log, "C");

  holder->setActive(true);
  EXPECT_THAT(log, ElementsAre("H:wake", "H:enable")) << "hidden or removed objects get no hooks";
  EXPECT_FALSE(a1->activeInHierarchy());
  EXPECT_TRUE(a1Ref);
  runFrames(scene, 1);
  // C was never enabled, so it logs no disable, only its freeing at the end of the frame.
  EXPECT_THAT(log, ElementsAre("H:wake", "H:enable", "H:start", "H:frame", "C:freed"));

  log.clear();
  a->setActive(true);
  // The interrupted show did not use up their onWake, so both get the full pair now.
  EXPECT_THAT(log, ElementsAre("A:wake", "A:enable", "A1:wake", "A1:enable"));
}

TEST_F(SceneLifecycleTest, ChildHookThatHidesTheParentStopsTheRestOfTheShow) {
  SceneObject& later = scene.createObject("Later", holder);
  addProbe(*a, log, "A", [&](test::Probe& p) { p.onEnableDo = [&] { holder->setActive(false); }; });
  addProbe(*a1, log, "A1");
  addProbe(later, log, "Later");

  holder->setActive(true);
  // A was already enabled when its hook hid holder, so it alone gets a disable. A1 and Later were
  // not reached and log nothing.
  EXPECT_THAT(log, ElementsAre("A:wake", "A:enable", "A:disable"));
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_FALSE(later.activeInHierarchy());
}

TEST_F(SceneLifecycleTest, WakeThatHidesItsOwnObjectSkipsEnable) {
  addProbe(*a, log, "A", [&](test::Probe& p) { p.onWakeDo = [&] { a->setActive(false); }; });
  addProbe(*a1, log, "A1");
  holder->setActive(true);
  // No disable either, since the enable it would pair with never ran.
  EXPECT_THAT(log, ElementsAre("A:wake"));
  log.clear();
  a->setActive(true);
  // A has spent its onWake and gets only the enable it missed; A1 was never reached, so it gets
  // both.
  EXPECT_THAT(log, ElementsAre("A:enable", "A1:wake", "A1:enable"));
}

}  // namespace
}  // namespace kh
