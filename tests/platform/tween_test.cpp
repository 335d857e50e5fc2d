// Tweens and sequences: targets reached on time, rotation modes, sequence timing, and
// tweens that are started, killed or orphaned while they run.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>

#include "tests/support/scene_harness.h"

namespace kh {
namespace {

using test::kDt;
using test::runFrames;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs tweens in a live scene and checks the animated object at chosen frames. The fixture builds
// a parent and a child, play() hands a sequence to the scene's tween runner with the scene's
// current time, and runFrames() moves that time on, so a step with a length advances only when a
// test asks for frames. A frame is a sixtieth of a second, so 0.1 s is 6 frames and 0.5 s is 30.
// Callbacks write to counters, logs or frame marks, which show what ran and in what order.
constexpr float kTol = 1e-4f;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    // The offset keeps world and parent space apart: a tween that mixed them up would end 1 off in
    // x and 2 off in y.
    parent = &scene.createObject("Parent");
    parent->setLocalPosition({1, 2, 0});
    obj = &scene.createObject("Obj", parent);
    // Fill tweens change the image's fill amount, so the object needs an image before one starts.
    obj->addImage();
  }
  TweenId play(TweenSequence seq) { return scene.tweens().start({}, std::move(seq), scene.time()); }
  // Wraps a lone tween in a one-step sequence, so both forms of play() take the same path.
  TweenId play(Tween t) { return play(TweenSequence().append(std::move(t))); }
  float rotZ() const { return obj->localEulerAngles().z; }

  Scene scene;
  // The scene creates both objects; obj must not be used once a test has passed it to
  // scene.destroy().
  SceneObject* parent;
  SceneObject* obj;
};

// Holds functions instead of a finished Tween, because the parameters are built before the fixture
// has made the object they act on.
struct PropertyCase {
  const char* name;
  std::function<Tween(SceneObject&)> make;
  std::function<float(SceneObject&)> read;  // the animated component
  float target;
};
// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the struct's raw bytes.
void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }

class TweenPropertyTest : public TweenTest, public ::testing::WithParamInterface<PropertyCase> {};

// Pins the end to a single frame: 15 + 14 frames must leave the value short of the target, and the
// 30th must reach it.
TEST_P(TweenPropertyTest, ReachesItsTargetExactlyWhenItsTimeIsUp) {
  const PropertyCase& c = GetParam();
  // Starts the tween at a scene time other than zero, so it has to count from its own start to end
  // on frame 30.
  runFrames(scene, 2);
  play(c.make(*obj));  // 0.5 s: 30 frames
  float start = c.read(*obj);
  runFrames(scene, 15);
  float mid = c.read(*obj);
  EXPECT_GT(std::fabs(mid - start), kTol) << "moves along the way";
  EXPECT_GT(std::fabs(mid - c.target), kTol);
  runFrames(scene, 14);
  EXPECT_GT(std::fabs(c.read(*obj) - c.target), kTol) << "not there one frame early";
  runFrames(scene, 1);
  EXPECT_NEAR(c.read(*obj), c.target, kTol);
  EXPECT_TRUE(scene.tweens().empty());
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenPropertyTest,
    ::testing::Values(
        PropertyCase{"Move", [](SceneObject& o) { return Tween::move(o, {4, 0, 0}, 0.5); },
                     [](SceneObject& o) { return o.position().x; }, 4},
        PropertyCase{"MoveWorldY", [](SceneObject& o) { return Tween::move(o, {0, -3, 0}, 0.5); },
                     [](SceneObject& o) { return o.position().y; }, -3},
        PropertyCase{"MoveLocal", [](SceneObject& o) { return Tween::moveLocal(o, {4, 0, 0}, 0.5); },
                     [](SceneObject& o) { return o.localPosition().x; }, 4},
        PropertyCase{"Rotate", [](SceneObject& o) { return Tween::rotate(o, {0, 0, 90}, 0.5); },
                     [](SceneObject& o) { return o.eulerAngles().z; }, 90},
        PropertyCase{"RotateLocal", [](SceneObject& o) { return Tween::rotateLocal(o, {0, 0, 45}, 0.5); },
                     [](SceneObject& o) { return o.localEulerAngles().z; }, 45},
        PropertyCase{"Scale", [](SceneObject& o) { return Tween::scale(o, {3, 3, 1}, 0.5); },
                     [](SceneObject& o) { return o.localScale().x; }, 3},
        PropertyCase{"Fill", [](SceneObject& o) { return Tween::fill(o, 0, 0.5); },
                     [](SceneObject& o) { return o.image()->fillAmount(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With the parent at (1, 2), world (4, 4) is local (3, 2), while local (4, 4) is world (5, 6).
// Each half reads the space its tween was not given.
TEST_F(TweenTest, MoveTargetsWorldOrParentSpace) {
  play(Tween::move(*obj, {4, 4, 0}, 0.1));
  runFrames(scene, 6);
  EXPECT_NEAR(obj->localPosition().x, 3, kTol);
  EXPECT_NEAR(obj->localPosition().y, 2, kTol);
  play(Tween::moveLocal(*obj, {4, 4, 0}, 0.1));
  runFrames(scene, 6);
  EXPECT_NEAR(obj->position().x, 5, kTol);
  EXPECT_NEAR(obj->position().y, 6, kTol);
}

TEST_F(TweenTest, ZeroLengthTweenSetsAtOnce) {
  int done = 0;
  play(TweenSequence().append(Tween::moveLocal(*obj, {7, 0, 0}, 0)).append(Tween::fill(*obj, 0.25f, 0)).onComplete([&] {
    ++done;
  }));
  // No frame has run since play(), so both steps and the completion callback must have been
  // carried out inside the call.
  EXPECT_FLOAT_EQ(obj->localPosition().x, 7);
  EXPECT_FLOAT_EQ(obj->image()->fillAmount(), 0.25f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(scene.tweens().empty());
}

// From 350 to 20 the short way is 30 degrees forward, so the readings climb to 360, wrap to 0 and
// go on to 20. A reading between 20 and 350 means it went the long way.
TEST_F(TweenTest, ShortestRotationGoesForwardThroughZero) {
  obj->setLocalEulerAngles({0, 0, 350});
  play(Tween::rotateLocal(*obj, {0, 0, 20}, 0.5));
  for (int i = 0; i < 29; ++i) {
    runFrames(scene, 1);
    float z = rotZ();
    EXPECT_TRUE(z >= 350 - kTol || z <= 20 + kTol) << "frame " << i << ": " << z;
  }
  runFrames(scene, 1);
  EXPECT_NEAR(rotZ(), 20, kTol);
}

TEST_F(TweenTest, DirectRotationRunsTheAngleAsAPlainNumber) {
  obj->setLocalEulerAngles({0, 0, 350});
  play(Tween::rotateLocal(*obj, {0, 0, 20}, 0.5, RotateMode::Direct));
  runFrames(scene, 15);
  // Halfway through, a falling angle lies between the two ends; the one-degree margins rule out a
  // value still resting at either of them.
  EXPECT_GT(rotZ(), 20 + 1) << "goes back through 330 degrees, not forward through 0";
  EXPECT_LT(rotZ(), 350 - 1);
  runFrames(scene, 15);
  EXPECT_NEAR(rotZ(), 20, kTol);
}

// Angles read back within one turn, so the end value alone can't tell 720 from 0. Adding up the
// steps of each frame shows both turns.
TEST_F(TweenTest, DirectRotationToSevenHundredTwentyMakesTwoTurns) {
  play(Tween::rotateLocal(*obj, {0, 0, 720}, 1.0, RotateMode::Direct));
  float turned = 0, last = rotZ();
  for (int i = 0; i < 60; ++i) {
    runFrames(scene, 1);
    float d = rotZ() - last;  // per-frame steps are well under half a turn
    // Undoes the wrap at 360: going from 355 to 7 gives -348, which becomes a step of 12.
    if (d < -180) d += 360;
    if (d > 180) d -= 360;
    EXPECT_GE(d, -kTol) << "never turns back";
    turned += d;
    last = rotZ();
  }
  // The tolerance is wider than kTol because the sum gathers rounding from 60 steps.
  EXPECT_NEAR(turned, 720, 0.01);
  EXPECT_NEAR(rotZ(), 0, kTol);
}

// Both modes turn the same 90 degrees here, since 360 - 270 is also the shortest way. The end must
// read as 0, not 360, in either mode.
TEST_F(TweenTest, QuarterTurnFromTwoSeventyReadsAsZero) {
  for (RotateMode mode : {RotateMode::Shortest, RotateMode::Direct}) {
    obj->setLocalEulerAngles({0, 0, 270});
    play(Tween::rotateLocal(*obj, {0, 0, 360}, 0.2, mode));
    runFrames(scene, 6);
    EXPECT_GT(rotZ(), 270) << "a quarter turn forward";
    runFrames(scene, 6);
    EXPECT_NEAR(rotZ(), 0, kTol);
    EXPECT_NEAR(obj->eulerAngles().z, 0, kTol);
  }
}

// The steps add up to 6, 12 and 6 frames, so the marks fall on frames 6, 18 and 24. A step that
// began a frame late would shift every mark after it.
TEST_F(TweenTest, SequenceRunsStepsInOrderAndKeepsTime) {
  std::vector<uint64_t> marks;
  auto mark = [&] { marks.push_back(scene.frameCount()); };
  play(TweenSequence()
           .append(Tween::moveLocal(*obj, {1, 0, 0}, 0.1))
           .appendCallback(mark)
           .appendInterval(0.2)
           .appendCallback(mark)
           .append(Tween::scale(*obj, {2, 2, 1}, 0.1))
           .onComplete(mark));
  runFrames(scene, 6);
  EXPECT_NEAR(obj->localPosition().x, 1, kTol);
  EXPECT_THAT(marks, ElementsAre(6u));
  runFrames(scene, 12);
  EXPECT_THAT(marks, ElementsAre(6u, 18u));
  EXPECT_FLOAT_EQ(obj->localScale().x, 1) << "the scale starts only after the interval";
  runFrames(scene, 6);
  EXPECT_THAT(marks, ElementsAre(6u, 18u, 24u));
  EXPECT_NEAR(obj->localScale().x, 2, kTol);
}

// The three end after 30, 15 and 24 frames and change different properties, so none may hold up or
// overwrite another.
TEST_F(TweenTest, SeveralSequencesOnOneObjectRunTogether) {
  int done = 0;
  play(TweenSequence().append(Tween::moveLocal(*obj, {3, 0, 0}, 0.5)).onComplete([&] { ++done; }));
  play(TweenSequence().append(Tween::fill(*obj, 0, 0.25)).onComplete([&] { ++done; }));
  play(TweenSequence().appendInterval(0.1).append(Tween::scale(*obj, {0, 0, 1}, 0.3)).onComplete([&] { ++done; }));
  runFrames(scene, 15);
  EXPECT_NEAR(obj->image()->fillAmount(), 0, kTol);
  EXPECT_GT(obj->localPosition().x, 0);
  runFrames(scene, 15);
  EXPECT_NEAR(obj->localPosition().x, 3, kTol);
  EXPECT_NEAR(obj->localScale().x, 0, kTol);
  EXPECT_EQ(done, 3);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  std::vector<std::string> log;
  TweenId victim = play(TweenSequence().appendInterval(0.5).onComplete([&] { log.push_back("victim"); }));
  // Declared before play() because the callback captures it by reference. The interval in front of
  // that callback lets the assignment finish before the id is read.
  TweenId self = 0;
  self = play(TweenSequence()
                  .appendInterval(0.1)
                  .appendCallback([&] {
                    log.push_back("first");
                    scene.tweens().kill(victim);
                    // Started on frame 6 from inside a callback, this ends around frame 12, before
                    // "second" on frame 18.
                    play(TweenSequence().append(Tween::moveLocal(*obj, {2, 0, 0}, 0.1)).onComplete([&] {
                      log.push_back("started");
                    }));
                  })
                  .appendInterval(0.2)
                  .appendCallback([&] {
                    log.push_back("second");
                    scene.tweens().kill(self);  // its own sequence: nothing after this runs
                  })
                  .appendCallback([&] { log.push_back("after kill"); })
                  .onComplete([&] { log.push_back("complete"); }));
  // Runs well past frame 30, where the victim would have logged its end had the kill failed.
  runFrames(scene, 60);
  EXPECT_THAT(log, ElementsAre("first", "started", "second"));
  EXPECT_NEAR(obj->localPosition().x, 2, kTol);
  EXPECT_TRUE(scene.tweens().empty());
}

TEST_F(TweenTest, KilledTweenRunsNoCallbackAndStops) {
  int calls = 0;
  TweenId id = play(TweenSequence().append(Tween::moveLocal(*obj, {4, 0, 0}, 0.5)).appendCallback([&] { ++calls; }).onComplete([&] {
    ++calls;
  }));
  runFrames(scene, 10);
  // The position reached after 10 of 30 frames must stay: a kill neither finishes the move nor
  // takes it back.
  float x = obj->localPosition().x;
  scene.tweens().kill(id);
  runFrames(scene, 40);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(obj->localPosition().x, x);
}

TEST_F(TweenTest, TweenOnARemovedTargetEndsSilently) {
  SceneObject& other = scene.createObject("Other");
  int calls = 0;
  // Removed during its tween, and removed before a later tween of the sequence begins.
  play(TweenSequence().append(Tween::moveLocal(*obj, {4, 0, 0}, 0.5)).onComplete([&] { ++calls; }));
  play(TweenSequence()
           .appendInterval(0.5)
           .append(Tween::moveLocal(other, {1, 0, 0}, 0.1))
           .appendCallback([&] { ++calls; })
           .onComplete([&] { ++calls; }));
  // Frame 12 is inside the first tween and inside the second sequence's interval. The 60 frames
  // after it pass both planned ends, at frames 30 and 36.
  runFrames(scene, 12);
  scene.destroy(obj);
  scene.destroy(&other);
  runFrames(scene, 60);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(scene.tweens().empty());
}

TEST_F(TweenTest, OwnedTimerEndsWithItsBehaviour) {
  auto& b = obj->addBehaviour(std::make_unique<SceneBehaviour>());
  int fired = 0;
  b.after(0.2, [&] { ++fired; });
  SceneObject& keeper = scene.createObject("Keeper");
  auto& k = keeper.addBehaviour(std::make_unique<SceneBehaviour>());
  // Adds 10 where the other adds 1, so a total of 10 shows that this timer fired and the destroyed
  // object's did not; 11 would mean both did.
  k.after(0.2, [&] { fired += 10; });
  runFrames(scene, 6);
  scene.destroy(obj);
  runFrames(scene, 30);
  EXPECT_EQ(fired, 10);
}

}  // namespace
}  // namespace kh
