// The drop-zone rooms on their real templates: each listens to its zone's Complete only
// while it is shown, so hiding, removing and reopening a room never leaves a stale or a
// doubled subscriber behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "levels/zones/l14_intersect.h"
#include "levels/zones/l15_intersect.h"
#include "levels/zones/l17_intersect.h"
#include "levels/zones/l19_intersect.h"
#include "levels/zones/l22_intersect.h"
#include "levels/zones/l23_intersect.h"
#include "levels/zones/l25_intersect.h"
#include "platform/content/content_library.h"
#include "platform/scene/scene.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

// Complete is reached through a different class for each level, so the count is wrapped in a
// callable that lets one loop check them all.
struct Room {
  int level;
  std::function<size_t()> subscribers;
};

// Complete is static and outlives any one room, so a subscriber left behind would still be
// counted. The checks ask for exactly 1 or 0, which catches a doubled subscriber as well as a
// missing one.
TEST(DropZoneRooms, SubscribeWhileShownOnly) {
  const Room rooms[] = {
      {14, [] { return L14_Intersect::Complete.subscriberCount(); }},
      {15, [] { return L15_Intersect::Complete.subscriberCount(); }},
      {17, [] { return L17_Intersect::Complete.subscriberCount(); }},
      {19, [] { return L19_Intersect::Complete.subscriberCount(); }},
      {22, [] { return L22_Intersect::Complete.subscriberCount(); }},
      {23, [] { return L23_Intersect::Complete.subscriberCount(); }},
      {25, [] { return L25_Intersect::Complete.subscriberCount(); }},
  };
  Scene scene;
  ScriptedInput input;
  scene.setInputSource(&input);
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  SceneObject& canvas = scene.createObject("Canvas");
  for (const Room& r : rooms) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    std::string error;
    SceneObject* room = lib.instantiate("Prefabs/Level_" + std::to_string(r.level), canvas, &error);
    ASSERT_NE(room, nullptr) << error;
    runFrames(scene, 1);
    EXPECT_EQ(r.subscribers(), 1u);
    // No frame runs between the switch and the check, so the count must already change within
    // setActive.
    room->setActive(false);
    EXPECT_EQ(r.subscribers(), 0u);
    room->setActive(true);
    EXPECT_EQ(r.subscribers(), 1u);
    // The room is destroyed while shown, so its removal alone has to bring the count from 1 to 0.
    scene.destroy(room);
    runFrames(scene, 1);
    EXPECT_EQ(r.subscribers(), 0u);
    // A second copy of the same room: a leftover from the first would make the count 2.
    room = lib.instantiate("Prefabs/Level_" + std::to_string(r.level), canvas, &error);
    ASSERT_NE(room, nullptr) << error;
    runFrames(scene, 1);
    EXPECT_EQ(r.subscribers(), 1u);
    scene.destroy(room);
    runFrames(scene, 1);
  }
}

}  // namespace
}  // namespace kh::test
