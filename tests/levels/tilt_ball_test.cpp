// The tilt and shake rooms on their real templates: the tilt step takes x and y of the
// reading only, the close-up rooms roll nothing while the close-up is hidden, the shake
// threshold sits at a squared length of 5, and a restarted room holds one subscription.
#include <gtest/gtest.h>

#include <string>

#include "levels/zones/l3_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/scene/scene.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

class TiltRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.setInputSource(&input);
    canvas = &scene.createObject("Canvas");
    canvas->setLocalScale({10.0f / 1280, 10.0f / 1280, 1});
  }

  SceneObject& open(int level) {
    std::string error;
    room = lib.instantiate("Prefabs/Level_" + std::to_string(level), *canvas, &error);
    EXPECT_NE(room, nullptr) << error;
    runFrames(scene, 1);  // onStart
    return *room;
  }
  // Below the room by path, shown or not.
  SceneObject* find(const std::string& path) { return room ? room->findPath(path) : nullptr; }
  void call(const std::string& handler) {
    ASSERT_TRUE(BehaviourRegistry::global().call(*room->behaviours()[0], handler, HandlerArg::none()));
  }
  void tilt(Vec3 a) { input.next.acceleration = a; }

  Scene scene;
  ScriptedInput input;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  SceneObject* canvas = nullptr;
  SceneObject* room = nullptr;
};

TEST_F(TiltRoom, VelocityFollowsXAndYOfTheReadingOnly) {
  open(35);
  SceneObject* ball = find("Puzzle");
  ASSERT_TRUE(ball && ball->rigidBody());
  struct Case { Vec3 reading; Vec2 velocity; };
  for (const Case& c : {Case{{0, 0, -1}, {0, 0}}, Case{{0.5f, 0, -1}, {20, 0}}, Case{{0.5f, 0, 3}, {20, 0}},
                        Case{{-0.25f, 0.75f, 0}, {-10, 30}}}) {
    tilt(c.reading);
    runFrames(scene, 1);  // onFrame runs after the frame's physics: the level's value stands
    EXPECT_FLOAT_EQ(ball->rigidBody()->velocity.x, c.velocity.x);
    EXPECT_FLOAT_EQ(ball->rigidBody()->velocity.y, c.velocity.y);
  }
}

TEST_F(TiltRoom, CloseUpRoomsRollOnlyWhileTheCloseUpIsShown) {
  for (int level : {3, 13, 66}) {
    SCOPED_TRACE(level);
    open(level);
    SceneObject* ball = find("ZoomScreen/Board");
    ASSERT_TRUE(ball && ball->rigidBody());
    tilt({0.5f, 0, -1});
    runFrames(scene, 5);
    EXPECT_FLOAT_EQ(ball->rigidBody()->velocity.x, 0);
    call("OpenZoomScreen");
    runFrames(scene, 1);
    EXPECT_FLOAT_EQ(ball->rigidBody()->velocity.x, 20);
    tilt({0, 0, -1});
    scene.destroy(room);
    runFrames(scene, 1);
  }
}

TEST_F(TiltRoom, ACloseUpLeftWhileTiltedStartsAgainAtRestInTheMiddle) {
  for (int level : {3, 66}) {
    SCOPED_TRACE(level);
    open(level);
    SceneObject* ball = find("ZoomScreen/Board");
    ASSERT_TRUE(ball && ball->rigidBody());
    call("OpenZoomScreen");
    tilt({0.4f, 0.3f, -1});
    runFrames(scene, 6);
    ASSERT_GT(ball->position().x, 1e-3f);  // it rolled
    // Closed while still tilted: level 3 by its close control, level 66 by hiding it.
    if (level == 3) call("OnClick_Close");
    else find("ZoomScreen")->setActive(false);
    tilt({0, 0, -1});
    runFrames(scene, 3);
    call("OpenZoomScreen");
    runFrames(scene, 3);
    EXPECT_NEAR(ball->position().x, 0, 1e-4f);
    EXPECT_NEAR(ball->position().y, 0, 1e-4f);
    scene.destroy(room);
    runFrames(scene, 1);
  }
}

TEST_F(TiltRoom, ShakeOpensTheDoorFromASquaredLengthOfFive) {
  struct Case { Vec3 reading; bool opens; };
  for (const Case& c : {Case{{2, 0.9987f, 0}, false}, Case{{2, 1, 0}, true}, Case{{1.2f, 1.2f, -1.4f}, false},
                        Case{{2.6f, 0.4f, -1}, true}}) {
    SCOPED_TRACE(c.reading.x);
    open(29);
    tilt(c.reading);
    runFrames(scene, 1);
    tilt({0, 0, -1});
    runFrames(scene, 12);  // the door's 0.1 s
    ASSERT_TRUE(find("OpenDoor") && find("CloseDoor"));
    EXPECT_EQ(find("OpenDoor")->activeSelf(), c.opens);
    EXPECT_EQ(find("CloseDoor")->activeSelf(), !c.opens);
    scene.destroy(room);
    runFrames(scene, 1);
  }
}

TEST_F(TiltRoom, ARestartedRoomHoldsOneSubscription) {
  open(3);
  EXPECT_EQ(L3_Intersect::Complete.subscriberCount(), 1u);
  scene.destroy(room);
  runFrames(scene, 1);
  EXPECT_EQ(L3_Intersect::Complete.subscriberCount(), 0u);
  open(3);
  EXPECT_EQ(L3_Intersect::Complete.subscriberCount(), 1u);
}

}  // namespace
}  // namespace kh::test
