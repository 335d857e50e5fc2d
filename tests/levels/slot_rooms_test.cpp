// The pumpkin barn (level 39) on its real template, for what a walkthrough cannot set up:
// the door watches the pumpkins' colliders, not a count, so a barn whose pumpkins are all
// already off starts its door in the first frame, and one with a loose pumpkin never does.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_library.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

class PumpkinBarn : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    room = lib.instantiate("Prefabs/Level_39", *rig.canvas, &error);
    ASSERT_NE(room, nullptr) << error;
    pumpkins = room->findPath("Pumpkins");
    closeDoor = room->findPath("CloseDoor");
    openDoor = room->findPath("OpenDoor");
    ASSERT_TRUE(pumpkins && closeDoor && openDoor);
    ASSERT_EQ(pumpkins->childCount(), 4u);
  }
  // Switches off the colliders of the first `count` pumpkins, as a placement does.
  void placeFirst(size_t count) {
    for (size_t i = 0; i < count; ++i) pumpkins->child(i)->collider()->enabled = false;
  }

  PointerRig rig;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  SceneObject* room = nullptr;
  SceneObject* pumpkins = nullptr;
  SceneObject* closeDoor = nullptr;
  SceneObject* openDoor = nullptr;
};

TEST_F(PumpkinBarn, OpensFromTheFirstFrameWhenNoPumpkinIsLoose) {
  placeFirst(4);
  runFrames(rig.scene, 1);
  EXPECT_TRUE(closeDoor->activeSelf());  // the 0.1 s delay has begun
  runFrames(rig.scene, 7);
  EXPECT_FALSE(closeDoor->activeSelf());
  EXPECT_FALSE(pumpkins->activeSelf());
  EXPECT_TRUE(openDoor->activeSelf());
}

TEST_F(PumpkinBarn, StaysShutWhileOnePumpkinIsLoose) {
  placeFirst(3);
  runFrames(rig.scene, 60);
  EXPECT_TRUE(closeDoor->activeSelf());
  EXPECT_TRUE(pumpkins->activeSelf());
  EXPECT_FALSE(openDoor->activeSelf());
}

}  // namespace
}  // namespace kh::test
