// Timed routines: the frame on which a wait ends (deterministic walkthroughs count on it),
// the run up to the first wait, and routines that stop or remove their own owner.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <vector>

#include "tests/support/scene_harness.h"

namespace kh {
namespace {

using test::runFrames;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Records the scene's frame count at each step of its routines.
class Stepper : public SceneBehaviour {
 public:
  std::vector<uint64_t> marks;
  std::vector<double> waits;
  bool startOnFrame = false;
  uint64_t startedAt = 0;

  void onFrame() override {
    if (!startOnFrame) return;
    startOnFrame = false;
    startedAt = scene().frameCount();
    startRoutine(waitEach());
  }
  Routine waitEach() {
    marks.push_back(scene().frameCount());  // runs at once, up to the first wait
    for (double w : waits) {
      co_await wait(w);
      marks.push_back(scene().frameCount());
    }
  }
  // `out` lives outside the behaviour, which may be freed while the routine is waiting.
  Routine hideSelfThenMark(std::vector<int>& out) {
    co_await wait(0.1);
    object().setActive(false);
    out.push_back(1);  // the rest of this step still runs
    co_await wait(0.1);
    out.push_back(2);  // never: the routine ended with the hide
  }
  Routine removeOwnerThenMark(std::vector<int>& out) {
    co_await wait(0.1);
    scene().destroy(&object());
    out.push_back(object().isDestroyed() ? 1 : -1);  // the owner is still in memory this frame
    co_await wait(0.1);
    out.push_back(2);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Stepper& addStepper() {
    obj = &scene.createObject("Owner");
    return static_cast<Stepper&>(obj->addBehaviour(std::make_unique<Stepper>()));
  }
  Scene scene;
  SceneObject* obj = nullptr;
};

struct WaitCase {
  const char* name;
  std::vector<double> waits;
  std::vector<uint64_t> framesAfterStart;  // one per wait
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, WaitEndsOnTheFirstFrameItsTimeHasPassed) {
  const WaitCase& c = GetParam();
  for (bool fromOnFrame : {false, true}) {
    SCOPED_TRACE(fromOnFrame ? "started in onFrame" : "started between frames");
    Stepper& s = addStepper();
    s.waits = c.waits;
    runFrames(scene, 3);
    if (fromOnFrame) {
      s.startOnFrame = true;
      runFrames(scene, 1);
    } else {
      s.startedAt = scene.frameCount();
      s.startRoutine(s.waitEach());
    }
    ASSERT_THAT(s.marks, ElementsAre(s.startedAt)) << "runs at once up to its first wait";
    runFrames(scene, 70);
    std::vector<uint64_t> expected{s.startedAt};
    for (uint64_t f : c.framesAfterStart) expected.push_back(s.startedAt + f);
    EXPECT_THAT(s.marks, ElementsAreArray(expected));
    scene.destroy(obj);
  }
}

INSTANTIATE_TEST_SUITE_P(Routine, RoutineWaitTest,
                         ::testing::Values(WaitCase{"Tenth", {0.1}, {6}}, WaitCase{"Half", {0.5}, {30}},
                                           WaitCase{"OneFrame", {1.0 / 60}, {1}}, WaitCase{"Zero", {0.0}, {1}},
                                           WaitCase{"TwoWaits", {0.3, 0.1}, {18, 24}},
                                           WaitCase{"LongSecondWait", {0.2, 0.5}, {12, 42}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RoutineThatHidesItsOwnObjectStopsWithoutCrashing) {
  Stepper& s = addStepper();
  std::vector<int> out;
  s.startRoutine(s.hideSelfThenMark(out));
  runFrames(scene, 10);
  EXPECT_THAT(out, ElementsAre(1));
  EXPECT_FALSE(obj->activeSelf());
  obj->setActive(true);
  runFrames(scene, 20);
  EXPECT_THAT(out, ElementsAre(1)) << "showing again does not resume it";
  EXPECT_EQ(scene.routines().size(), 0u);
}

TEST_F(RoutineTest, RoutineThatRemovesItsOwnerStopsWithoutCrashing) {
  Stepper& s = addStepper();
  std::vector<int> out;
  s.startRoutine(s.removeOwnerThenMark(out));
  runFrames(scene, 30);
  EXPECT_THAT(out, ElementsAre(1));
  EXPECT_EQ(scene.root().childCount(), 0u);
  EXPECT_EQ(scene.routines().size(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWhenTheirOwnerIsHidden) {
  Stepper& s = addStepper();
  s.waits = {0.5};
  s.startRoutine(s.waitEach());
  runFrames(scene, 10);
  obj->setActive(false);
  runFrames(scene, 30);
  obj->setActive(true);
  runFrames(scene, 40);
  EXPECT_EQ(s.marks.size(), 1u) << "the wait never ends";

  SceneObject& parent = scene.createObject("Parent");
  obj->setParent(&parent);
  s.startRoutine(s.waitEach());
  parent.setActive(false);  // hiding an ancestor ends it too
  parent.setActive(true);
  runFrames(scene, 40);
  EXPECT_EQ(s.marks.size(), 2u);
}

TEST_F(RoutineTest, HiddenBehaviourStartsNothing) {
  Stepper& s = addStepper();
  s.waits = {0.1};
  obj->setActive(false);
  EXPECT_EQ(s.startRoutine(s.waitEach()), 0u);
  EXPECT_THAT(s.marks, IsEmpty());
}

// Starts a routine from onWake: the object is shown by then, so the routine runs.
class WakeStarter : public SceneBehaviour {
 public:
  int steps = 0;
  void onWake() override { startRoutine(run()); }
  Routine run() {
    ++steps;
    co_await wait(0.1);
    ++steps;
  }
};

TEST_F(RoutineTest, RoutineStartedInOnWakeRuns) {
  SceneObject& o = scene.createObject("W");
  auto& w = static_cast<WakeStarter&>(o.addBehaviour(std::make_unique<WakeStarter>()));
  EXPECT_EQ(w.steps, 1);
  runFrames(scene, 6);
  EXPECT_EQ(w.steps, 2);
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideARoutineEndsItAfterTheCurrentStep) {
  Stepper& s = addStepper();
  struct Local {
    static Routine stopper(Stepper& st) {
      co_await wait(0.1);
      st.stopAllRoutines();
      st.marks.push_back(7);
      co_await wait(0.1);
      st.marks.push_back(8);
    }
  };
  s.waits = {1.0};
  s.startRoutine(s.waitEach());
  s.startRoutine(Local::stopper(s));
  runFrames(scene, 90);
  EXPECT_THAT(s.marks, ElementsAre(0u, 7u));
}

}  // namespace
}  // namespace kh
