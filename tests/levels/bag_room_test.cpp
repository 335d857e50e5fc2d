// The bag and number-wheel room on its real template, for what a walkthrough cannot set up
// or see: every wheel's turn from 9 back to 0, the bag opening at whichever tap completes
// the code, a sixth wheel that is never read, a wheel showing no digit, the glass kept in
// sight, and a restarted or re-shown room that starts clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/zones/l18_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

constexpr float kPx = 10.0f / 1280;  // world units per canvas pixel

class BagRoom : public ::testing::Test {
 protected:
  void SetUp() override { DebugLog::global().setEcho(false); }
  void TearDown() override { DebugLog::global().setEcho(true); }

  // Makes the room under `parent` (the canvas when none).
  SceneObject* load(SceneObject* parent = nullptr) {
    std::string error;
    room = lib.instantiate("Prefabs/Level_18", parent ? *parent : *rig.canvas, &error);
    EXPECT_NE(room, nullptr) << error;
    return room;
  }
  SceneObject* at(const char* path) const { return room->findPath(path); }
  SceneObject* wheel(int i) const { return at(("LockScreen/NumberGroup/Wheel_" + std::to_string(i)).c_str()); }
  std::string digits() const {
    std::string out;
    for (int i = 0; i < 5; ++i) out += wheel(i)->image()->sprite()->name.substr(0, 1);
    return out;
  }
  void call(const char* handler) {
    ASSERT_TRUE(BehaviourRegistry::global().call(*room->behaviours()[0], handler, HandlerArg::none())) << handler;
  }
  // A real tap at the middle of an object.
  void tap(const SceneObject& o) {
    Vec3 w = o.position();
    rig.tap({w.x / kPx, w.y / kPx});
  }
  bool bagOpen() const {
    return !at("LockScreen")->activeSelf() && at("Key")->activeSelf() && at("Bag")->image()->sprite()->name == "open-bag";
  }

  PointerRig rig;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  SceneObject* room = nullptr;
};

TEST_F(BagRoom, EachTapTurnsAWheelOneOnFromNineBackToZero) {
  ASSERT_TRUE(load());
  call("OnClick_Bag");
  runFrames(rig.scene, 1);
  ASSERT_EQ(digits(), "59102");
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("wheel " + std::to_string(i));
    const int start = digits()[i] - '0';
    for (int k = 1; k <= 10; ++k) {
      tap(*wheel(i));
      EXPECT_EQ(digits()[i] - '0', (start + k) % 10) << "after " << k << " taps";
    }
  }
  EXPECT_EQ(digits(), "59102") << "ten taps bring every wheel back";
  EXPECT_FALSE(bagOpen());
}

TEST_F(BagRoom, TheBagOpensAtTheTapThatCompletesTheCodeInAnyOrder) {
  // Taps needed from 5 9 1 0 2 to 7 2 6 4 4, per wheel: 2, 3, 5, 4, 2.
  const std::vector<std::vector<int>> orders = {
      {0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4},
      {4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1, 0, 0},
      {2, 0, 3, 1, 4, 2, 0, 3, 1, 4, 2, 3, 1, 2, 3, 2},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE("order starting with wheel " + std::to_string(order[0]));
    ASSERT_TRUE(load());
    call("OnClick_Bag");
    for (size_t k = 0; k < order.size(); ++k) {
      EXPECT_FALSE(bagOpen()) << "open before tap " << k + 1;
      wheel(order[k])->button()->click();
    }
    EXPECT_EQ(digits(), "72644");
    EXPECT_TRUE(bagOpen());
    rig.scene.destroy(room);
    runFrames(rig.scene, 1);
  }
}

TEST_F(BagRoom, OnlyTheFirstFiveWheelsAreReadAndAWheelWithoutADigitTurnsToZero) {
  // A sixth wheel, added before the room is shown, is turned by its taps but never read.
  SceneObject& hidden = rig.scene.createObject("Hidden", rig.canvas);
  hidden.setActive(false);
  ASSERT_TRUE(load(&hidden));
  SceneObject& sixth = rig.scene.createObject("Wheel_5", at("LockScreen/NumberGroup"));
  sixth.addImage().setSprite(lib.sprite("EXPORTING/18/ZOOMpasslock/8_number"));
  sixth.addButton();
  hidden.setActive(true);
  call("OnClick_Bag");
  sixth.button()->click();
  EXPECT_EQ(sixth.image()->sprite()->name, "9_number");

  // The first wheel shows a picture that names no digit: its next tap turns it to 0.
  wheel(0)->image()->setSprite(lib.sprite("Levels/Level18/Key"));
  wheel(0)->button()->click();
  EXPECT_EQ(wheel(0)->image()->sprite()->name, "0_number");

  for (int k = 0; k < 7; ++k) wheel(0)->button()->click();
  for (int w : {1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3}) wheel(w)->button()->click();
  EXPECT_FALSE(bagOpen()) << "four wheels right";
  wheel(4)->button()->click();
  EXPECT_FALSE(bagOpen());
  wheel(4)->button()->click();
  EXPECT_TRUE(bagOpen()) << "the sixth wheel shows 9 and is not read";
}

TEST_F(BagRoom, TheGlassLetGoStaysWhereItFellButNeverUnderTheBanner) {
  ASSERT_TRUE(load());
  runFrames(rig.scene, 1);
  SceneObject* glass = at("ZoomGlass");
  rig.drag({200, 362}, {-100, -200});
  EXPECT_EQ(glass->localPosition().y, 362.0f) << "in the dark the glass cannot be taken";
  tap(*at("Switch"));
  rig.drag({200, 362}, {-100, -200});
  EXPECT_FLOAT_EQ(glass->localPosition().x, -100);
  EXPECT_FLOAT_EQ(glass->localPosition().y, -200);
  rig.drag({-100, -200}, {-355, -630});
  EXPECT_FLOAT_EQ(glass->localPosition().x, -270) << "kept whole inside the room";
  EXPECT_FLOAT_EQ(glass->localPosition().y, -450) << "kept above the banner strip";
  EXPECT_TRUE(glass->activeSelf());
  rig.drag({-270, -450}, {150, -105});
  EXPECT_FALSE(glass->activeSelf());
  EXPECT_TRUE(at("Paper/ShowPassword")->activeSelf());
}

TEST_F(BagRoom, ARestartedOrReshownRoomStartsCleanWithOneSubscriber) {
  ASSERT_TRUE(load());
  runFrames(rig.scene, 1);
  EXPECT_EQ(L18_Intersect::Complete.subscriberCount(), 1u);
  const std::string templateDigits = digits();
  call("SwitchOn");
  call("OnClick_Bag");
  wheel(0)->button()->click();
  wheel(3)->button()->click();

  // Hidden and shown again: still one subscriber, and a tap still turns a wheel once.
  room->setActive(false);
  EXPECT_EQ(L18_Intersect::Complete.subscriberCount(), 0u);
  room->setActive(true);
  EXPECT_EQ(L18_Intersect::Complete.subscriberCount(), 1u);
  const char before = digits()[1];
  wheel(1)->button()->click();
  EXPECT_EQ(digits()[1], before == '9' ? '0' : static_cast<char>(before + 1));

  // Restarted: a fresh dark room, the template digits, and only the new room listens.
  SceneObject* old = room;
  rig.scene.destroy(old);
  runFrames(rig.scene, 1);
  EXPECT_EQ(L18_Intersect::Complete.subscriberCount(), 0u);
  ASSERT_TRUE(load());
  runFrames(rig.scene, 1);
  EXPECT_EQ(L18_Intersect::Complete.subscriberCount(), 1u);
  EXPECT_TRUE(at("Dark")->activeSelf());
  EXPECT_FALSE(at("Ray")->activeSelf());
  EXPECT_FALSE(at("ZoomGlass")->collider()->enabled);
  EXPECT_FALSE(at("Bag")->button()->enabled());
  EXPECT_FALSE(at("LockScreen")->activeSelf());
  EXPECT_EQ(digits(), templateDigits);
  L18_Intersect::Complete.raise();
  EXPECT_TRUE(at("CloseDoor/KeyAnimate")->activeSelf());
  runFrames(rig.scene, 58);
  EXPECT_TRUE(at("CloseDoor")->activeSelf()) << "0.97 s after the key reached the lock";
  runFrames(rig.scene, 3);
  EXPECT_FALSE(at("CloseDoor")->activeSelf()) << "the door opens 1.0 s after the key reaches the lock";
  rig.scene.destroy(room);
  runFrames(rig.scene, 1);
}

}  // namespace
}  // namespace kh::test
