// The compass cabin (level 93) on its real template, for what a walkthrough cannot set up:
// only "Item_1" to "Item_4" turn and count, so a needle under any other name loses its button
// without turning, and the door stays shut after all four taps.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_library.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

TEST(CompassCabin, AWronglyNamedNeedleNeitherTurnsNorCounts) {
  PointerRig rig;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  std::string error;
  SceneObject* room = lib.instantiate("Prefabs/Level_93", *rig.canvas, &error);
  ASSERT_NE(room, nullptr) << error;
  SceneObject* closeDoor = room->findPath("CloseDoor");
  SceneObject* stray = room->findPath("Item_4");
  ASSERT_TRUE(closeDoor && stray && stray->button());
  stray->setName("Item_5");
  runFrames(rig.scene, 1);

  for (const char* name : {"Item_1", "Item_2", "Item_3", "Item_5"}) {
    SceneObject* needle = room->findPath(name);
    ASSERT_TRUE(needle && needle->button()) << name;
    needle->button()->click();
  }
  runFrames(rig.scene, 60);

  EXPECT_FALSE(stray->button()->enabled());
  EXPECT_NEAR(stray->eulerAngles().z, 0.0f, 0.01f);
  EXPECT_NEAR(room->findPath("Item_1")->eulerAngles().z, 90.0f, 0.01f);
  EXPECT_TRUE(closeDoor->activeSelf());
}

}  // namespace
}  // namespace kh::test
