// Removal: hooks at once, handles read none at once, memory freed at the end of the frame,
// and nothing a removed instance started (routines, tweens, timers) acts afterwards, even
// when a fresh instance is made in the same frame (restart, next level).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/scene/widget_ref.h"
#include "tests/support/scene_harness.h"

namespace kh {
namespace {

using test::addProbe;
using test::Probe;
using test::linesOf;
using test::Log;
using test::runFrames;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a Scene through creation, hiding, removal and whole frames while behaviours append lines
// such as "P:disable" to a shared log, then compares those lines with the expected hooks. Probe
// objects show which hooks run and can act from inside one. For delayed work, Host makes a child
// carrying Busy when enabled and removes it when disabled, so hiding and showing the host is a
// restart. Where setup lines would get in the way, a test clears the log before the step it
// measures.
class SceneRemovalTest : public ::testing::Test {
 protected:
  // Declared before the scene so that it is destroyed after it: tearing a scene down still runs
  // hooks and frees probes, and those write here.
  Log log;
  Scene scene;
};

TEST_F(SceneRemovalTest, RemovalRunsDisableThenDestroyAtOnceAndHandlesReadNone) {
  SceneObject& parent = scene.createObject("Parent");
  SceneObject& child = scene.createObject("Child", &parent);
  child.addImage();
  addProbe(parent, log, "P");
  Probe& childProbe = addProbe(child, log, "C");
  runFrames(scene, 1);
  log.clear();

  // Handles of each kind are taken before the removal, and the image is checked to be live, so
  // reading none afterwards can only come from the removal.
  ObjRef parentRef = parent.ref(), childRef = child.ref();
  ImageRef image(child.ref());
  BehaviourRef behaviourRef = childProbe.ref();
  ASSERT_TRUE(image);

  scene.destroy(&parent);
  // Each object's lines are filtered by prefix, so the order within one object is fixed while the
  // order between parent and child is left open.
  EXPECT_THAT(linesOf(log, "P:"), ElementsAre("P:disable", "P:destroy"));
  EXPECT_THAT(linesOf(log, "C:"), ElementsAre("C:disable", "C:destroy"));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(image);
  EXPECT_FALSE(behaviourRef);
  EXPECT_EQ(scene.find("Parent"), nullptr);
  EXPECT_EQ(scene.root().findChild("Parent"), nullptr);

  log.clear();
  scene.destroy(&parent);  // still in memory until the frame ends: a second removal is a no-op
  EXPECT_THAT(log, IsEmpty());
  runFrames(scene, 1);
  EXPECT_THAT(log, ElementsAre("C:freed", "P:freed")) << "freed at the end of the frame, with no hooks";
  runFrames(scene, 2);
  // Still the two freed lines after two more frames, so nothing is freed twice and no hook comes
  // late.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SceneRemovalTest, BehaviourRemovingItsOwnObjectInsideOnFrameIsSafe) {
  SceneObject& o = scene.createObject("Self");
  addProbe(o, log, "A", [&](Probe& p) { p.onFrameDo = [&] { scene.destroy(&o); }; });
  addProbe(o, log, "B");  // runs after A on the same object: must not get that frame
  runFrames(scene, 1);
  EXPECT_THAT(linesOf(log, "A:"), ElementsAre("A:wake", "A:enable", "A:start", "A:frame", "A:disable",
                                              "A:destroy", "A:freed"));
  // B has its start but no frame: starts on this object run before the first frame hook, and A's
  // frame hook removes the object before B's turn.
  EXPECT_THAT(linesOf(log, "B:"), ElementsAre("B:wake", "B:enable", "B:start", "B:disable", "B:destroy",
                                              "B:freed"));
  runFrames(scene, 2);
  // 7 lines from A and 6 from B; the two further frames add none.
  EXPECT_EQ(log.size(), 13u);
}

TEST_F(SceneRemovalTest, HiddenObjectGetsOnlyOnDestroyAndOnlyIfItEverWoke) {
  SceneObject& woke = scene.createObject("Woke");
  addProbe(woke, log, "W");
  // The probe woke when it was added to a shown object, and hiding it already ran its disable.
  // Removal therefore owes it only the destroy.
  woke.setActive(false);
  SceneObject& never = scene.createObject("Never");
  never.setActive(false);
  // Added while the object is hidden, so it never wakes, and a behaviour that never woke gets no
  // destroy.
  addProbe(never, log, "N");
  log.clear();

  scene.destroy(&woke);
  scene.destroy(&never);
  EXPECT_THAT(log, ElementsAre("W:destroy"));
}

TEST_F(SceneRemovalTest, RemovalHooksThatRemoveMoreObjectsAreSafe) {
  SceneObject& parent = scene.createObject("Parent");
  SceneObject& a = scene.createObject("A", &parent);
  SceneObject& b = scene.createObject("B", &parent);
  SceneObject& other = scene.createObject("Other");
  addProbe(a, log, "A", [&](Probe& p) {
    p.onDisableDo = [&] { scene.destroy(&b); };      // a sibling, mid-removal
    // The parent's removal reaches A again while A is still being removed. A's hooks must
    // nevertheless run once each.
    p.onDestroyDo = [&] { scene.destroy(&parent); };  // the object being removed
  });
  addProbe(b, log, "B");
  addProbe(other, log, "O", [&](Probe& p) { p.onDestroyDo = [&] { scene.destroy(&other); }; });
  log.clear();

  scene.destroy(&a);
  scene.destroy(&other);
  EXPECT_THAT(linesOf(log, "A:"), ElementsAre("A:disable", "A:destroy"));
  EXPECT_THAT(linesOf(log, "B:"), ElementsAre("B:disable", "B:destroy"));
  EXPECT_THAT(linesOf(log, "O:"), ElementsAre("O:disable", "O:destroy"));
  // The test itself removes only A and Other; Parent is gone because A's destroy hook removed it.
  EXPECT_EQ(scene.root().childCount(), 0u);
  runFrames(scene, 1);
  EXPECT_EQ(linesOf(log, "A:freed").size() + linesOf(log, "B:freed").size() + linesOf(log, "O:freed").size(), 3u);
}

TEST_F(SceneRemovalTest, SceneTeardownRunsRemovalHooks) {
  {
    // The inner block ends this scene before the log is read. No frame runs in it, so the expected
    // lines hold no start.
    Scene local;
    addProbe(local.createObject("X"), log, "X");
  }
  EXPECT_THAT(log, ElementsAre("X:wake", "X:enable", "X:disable", "X:destroy", "X:freed"));
}

// A level-like behaviour that starts every kind of delayed work on its first frame.
class Busy : public SceneBehaviour {
 public:
  Busy(Log& log, std::string id) : log_(log), id_(std::move(id)) {}
  // The delays differ so that the marks come in a known order: routine at 0.2 s, timer at 0.3 s,
  // then the tween's callback and completion at 0.5 s.
  void onStart() override {
    startRoutine(later());
    // The callbacks hold a bare this, as the timer does. If one ran after the object was freed it
    // would touch dead memory, so removal has to cancel them.
    play(TweenSequence()
             .append(Tween::moveLocal(object(), {5, 0, 0}, 0.5))
             .appendCallback([this] { mark("tweenCallback"); })
             .onComplete([this] { mark("tweenComplete"); }));
    after(0.3, [this] { mark("timer"); });
  }

 private:
  Routine later() {
    co_await wait(0.2);
    mark("routine");
  }
  void mark(const char* what) { log_.push_back(id_ + ":" + what); }
  Log& log_;
  std::string id_;
};

// The host makes a fresh instance whenever it is shown and removes it whenever it is hidden.
class Host : public SceneBehaviour {
 public:
  explicit Host(Log& log) : log_(log) {}
  // Runs as soon as the behaviour is added to a shown object, so level is set before any frame.
  // The counter goes up before the name is built: the first instance is Level_1 and logs as L1,
  // the next is Level_2 and L2.
  void onEnable() override {
    SceneObject& lvl = scene().createObject("Level_" + std::to_string(++made), &object());
    lvl.addBehaviour(std::make_unique<Busy>(log_, "L" + std::to_string(made)));
    level = lvl.ref();
  }
  void onDisable() override { scene().destroy(level.get()); }
  ObjRef level;
  int made = 0;

 private:
  Log& log_;
};

TEST_F(SceneRemovalTest, NothingARemovedInstanceStartedActsAfterRemoval) {
  SceneObject& hostObj = scene.createObject("Host");
  auto& host = static_cast<Host&>(hostObj.addBehaviour(std::make_unique<Host>(log)));
  // Long enough for Busy to start and move its object, but short of the 0.2 s routine: the log
  // must be empty at the end, and that covers these frames too.
  runFrames(scene, 5);
  SceneObject* first = host.level.get();
  ASSERT_NE(first, nullptr);
  float xAtRemoval = first->localPosition().x;
  // Proves the tween was under way; otherwise the test could pass with nothing to cancel.
  ASSERT_GT(xAtRemoval, 0.0f);

  hostObj.setActive(false);
  // Outlasts the longest delay of 0.5 s. The restart test finishes all of L2's work within the
  // same number of frames.
  runFrames(scene, 60);
  EXPECT_THAT(log, IsEmpty()) << "no routine wait, tween callback, on-complete or timer of L1";
}

TEST_F(SceneRemovalTest, RestartInOneFrameRunsOnlyTheFreshInstancesWork) {
  SceneObject& hostObj = scene.createObject("Host");
  auto& host = static_cast<Host&>(hostObj.addBehaviour(std::make_unique<Host>(log)));
  SceneObject& restartBtn = scene.createObject("Restart");
  int frame = 0;
  addProbe(restartBtn, log, "R", [&](Probe& p) {
    p.onFrameDo = [&] {
      // Acts on the fifth frame alone, when L1's work has been started but none of it has come
      // due.
      if (++frame != 5) return;
      hostObj.setActive(false);  // old instance removed...
      hostObj.setActive(true);   // ...and the new one made, in the same hook
    };
  });
  log.clear();
  runFrames(scene, 60);

  EXPECT_EQ(host.made, 2);
  EXPECT_THAT(linesOf(log, "L1:"), IsEmpty());
  // In order of delay: 0.2, 0.3, then 0.5 s twice, with the appended callback ahead of the
  // completion.
  EXPECT_THAT(linesOf(log, "L2:"), ElementsAre("L2:routine", "L2:timer", "L2:tweenCallback", "L2:tweenComplete"));
  ASSERT_TRUE(host.level);
  EXPECT_EQ(host.level->name(), "Level_2");
  EXPECT_FLOAT_EQ(host.level->localPosition().x, 5.0f);
  // The old level has left the host's children, leaving just the new one.
  EXPECT_EQ(hostObj.childCount(), 1u);
}

}  // namespace
}  // namespace kh
