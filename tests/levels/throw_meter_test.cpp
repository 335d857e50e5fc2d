// The strength tester of room 7 on its real template: the needle swings while the hammer
// is held and turns at the ends; a release on the hammer throws, and the throw is judged
// on the power it was let go with (0.9 and up opens the door, less empties tower and
// meter); a release away from the hammer throws nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_library.h"
#include "platform/scene/scene.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

// From a release: result at 1.5 s, close-up shut at 1.8 s, door open at 1.9 s.
constexpr int kThrowToDoor = 120;  // 2 s of frames

class ThrowMeterRoom : public ::testing::Test {
 protected:
  void SetUp() override { open(); }

  // A fresh room, its strength tester opened by a tap as a player does.
  void open() {
    if (room) {
      rig.scene.destroy(room);
      runFrames(rig.scene, 1);
    }
    std::string error;
    room = lib.instantiate("Prefabs/Level_7", *rig.canvas, &error);
    ASSERT_NE(room, nullptr) << error;
    runFrames(rig.scene, 1);
    rig.tap(at(*find("Striker")));
    ASSERT_TRUE(find("Logic")->activeSelf());
    hammer = find("Logic/Hammer");
    meter = find("Logic/PowerMeter")->slider();
    bar = find("Logic/PowerBar")->image();
    ASSERT_TRUE(hammer && meter && bar);
  }

  SceneObject* find(const std::string& path) { return room->findPath(path); }
  // Room and close-up sit at the canvas origin: a local position is a canvas pixel.
  static Vec2 at(const SceneObject& o) { return {o.localPosition().x, o.localPosition().y}; }
  Vec2 hammerAt() const { return at(*hammer); }
  Vec2 away() const { return {0, 300}; }  // the strongman's picture: no collider
  void hold(int frames) {
    for (int i = 0; i < frames; ++i) rig.press(hammerAt());
  }
  // The pointer comes down away from the hammer and is let go on it: the throw goes at
  // exactly the meter's value, with no frame of swing before it.
  void throwAt(float value) {
    rig.press(away());
    meter->setValue(value);
    rig.release(hammerAt());
  }
  bool doorOpen() { return find("OpenDoor")->activeSelf() && !find("CloseDoor")->activeSelf(); }

  PointerRig rig;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  SceneObject* room = nullptr;
  SceneObject* hammer = nullptr;
  Slider* meter = nullptr;
  Image* bar = nullptr;
};

TEST_F(ThrowMeterRoom, AThrowOpensTheDoorFromNineTenthsOfFullPower) {
  struct Case { const char* name; float thrown; int heldFrames; bool opens; };
  // heldFrames > 0: the value is reached by holding from empty, as a player does.
  for (const Case& c : {Case{"0.89", 0.89f, 0, false}, Case{"0.9", 0.9f, 0, true}, Case{"0.95", 0.95f, 0, true},
                        Case{"53 frames", 0, 53, false}, Case{"54 frames", 0, 54, true}}) {
    SCOPED_TRACE(c.name);
    open();
    if (c.heldFrames > 0) {
      hold(c.heldFrames);
      rig.release(hammerAt());
    } else {
      throwAt(c.thrown);
    }
    const float thrown = c.heldFrames > 0 ? c.heldFrames / 60.0f : c.thrown;
    runFrames(rig.scene, 60);  // the bar is full 1 s after the release
    EXPECT_NEAR(bar->fillAmount(), thrown, 1e-4);
    runFrames(rig.scene, kThrowToDoor - 60);
    EXPECT_EQ(doorOpen(), c.opens);
    EXPECT_EQ(find("Logic")->activeSelf(), !c.opens);
    EXPECT_EQ(find("Striker")->button()->enabled(), !c.opens);
    if (!c.opens) {
      EXPECT_EQ(bar->fillAmount(), 0);
      EXPECT_EQ(meter->value(), 0);
    }
  }
}

TEST_F(ThrowMeterRoom, TheNeedleSwingsAtOneUnitASecondAndTurnsAtTheEnds) {
  hold(60);
  EXPECT_NEAR(meter->value(), 1, 1e-4);
  hold(30);
  EXPECT_NEAR(meter->value(), 0.5, 1e-4);  // turned at the top, falling
  hold(30);
  EXPECT_NEAR(meter->value(), 0, 1e-4);  // a full swing up and down in 2 s
  hold(6);
  EXPECT_NEAR(meter->value(), 0.1, 1e-4);  // turned at the bottom, rising
  // Away from the hammer the needle keeps its place, held or not.
  for (int i = 0; i < 30; ++i) rig.press(away());
  rig.release(away());
  EXPECT_NEAR(meter->value(), 0.1, 1e-4);
}

TEST_F(ThrowMeterRoom, AReleaseAwayFromTheHammerThrowsNothing) {
  hold(57);
  for (int i = 0; i < 5; ++i) rig.press(away());
  rig.release(away());
  runFrames(rig.scene, kThrowToDoor);
  EXPECT_EQ(bar->fillAmount(), 0);
  EXPECT_NEAR(meter->value(), 0.95, 1e-4);
  EXPECT_FALSE(doorOpen());
  EXPECT_EQ(find("Logic/Thrower")->image()->sprite()->name, "THROW-01");
}

TEST_F(ThrowMeterRoom, EachOfTwoThrowsReachesTheResultOfItsOwnPower) {
  // A weak throw, and 0.3 s later a strong one: the weak one empties the meter at its
  // result, and the strong one still opens the door at its own.
  throwAt(0.5f);
  runFrames(rig.scene, 18);
  throwAt(0.95f);
  runFrames(rig.scene, 90 - 18 + 1);  // just past the first result
  EXPECT_EQ(meter->value(), 0);
  EXPECT_FALSE(doorOpen());
  runFrames(rig.scene, kThrowToDoor - 90 + 18);
  EXPECT_TRUE(doorOpen());
}

TEST_F(ThrowMeterRoom, HoldingDuringAStrongThrowDoesNotSpoilIt) {
  throwAt(0.95f);
  hold(60);  // the needle swings on while the first throw is under way
  rig.release(away());
  runFrames(rig.scene, kThrowToDoor - 61);
  EXPECT_TRUE(doorOpen());
}

}  // namespace
}  // namespace kh::test
