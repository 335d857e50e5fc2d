// A room's real template on a pointer rig, for unit tests of a room's rules: load(level)
// builds "Prefabs/Level_<level>" from the game's content and runs its first frame.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_library.h"
#include "platform/scene/scene_object.h"
#include "tests/support/scene_harness.h"

namespace kh::test {

class RoomTest : public ::testing::Test {
 protected:
  void load(const std::string& level) {
    std::string error;
    room = lib.instantiate("Prefabs/Level_" + level, *rig.canvas, &error);
    ASSERT_NE(room, nullptr) << error;
    closeDoor = room->findPath("CloseDoor");
    ASSERT_NE(closeDoor, nullptr);
    runFrames(rig.scene, 1);
  }

  PointerRig rig;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  SceneObject* room = nullptr;
  SceneObject* closeDoor = nullptr;
};

}  // namespace kh::test
