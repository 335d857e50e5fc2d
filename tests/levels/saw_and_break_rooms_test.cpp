// The saw rooms and the pot room on their real templates, for what a walkthrough cannot
// count: the saw cuts once even when pressed again during the cut, and the pot room logs
// exactly one line for each frame the pointer rests on a collider.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

class SawAndBreakRoom : public ::testing::Test {
 protected:
  SceneObject& open(int level) {
    std::string error;
    room = lib.instantiate("Prefabs/Level_" + std::to_string(level), *rig.canvas, &error);
    EXPECT_NE(room, nullptr) << error;
    runFrames(rig.scene, 1);  // onStart
    return *room;
  }
  SceneObject* find(const std::string& path) { return room ? room->findPath(path) : nullptr; }
  void call(const std::string& handler, SceneObject* arg) {
    ASSERT_TRUE(BehaviourRegistry::global().call(*room->behaviours()[0], handler, HandlerArg::object(arg)));
  }
  static Vec2 at(const SceneObject& o) { return {o.localPosition().x, o.localPosition().y}; }

  PointerRig rig;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  SceneObject* room = nullptr;
};

// Pressed again while it saws, the saw is neither picked nor set off a second time: it
// ends 20 left of and 20 above where it met the chain, and the door opens once.
TEST_F(SawAndBreakRoom, TheSawCutsOnceEvenWhenPressedAgainDuringTheCut) {
  for (int level : {37, 56, 62}) {
    SCOPED_TRACE(level);
    open(level);
    SceneObject* saw = find("Saw");
    SceneObject* chain = find("Chain");
    SceneObject* closeDoor = find("CloseDoor");
    ASSERT_TRUE(saw && chain && closeDoor);
    call("HidePlace", find("Hide"));
    ASSERT_TRUE(saw->activeSelf());

    const Vec2 met = at(*chain);
    rig.press(at(*saw));
    rig.press(met);
    rig.press(met);
    rig.press(met);  // the zone has reported the chain: the cut has begun
    rig.release(met);
    // Press on the saw mid-cut and drag away.
    runFrames(rig.scene, 6);
    rig.press(at(*saw));
    rig.press({met.x + 150, met.y - 200});
    rig.release({met.x + 150, met.y - 200});
    runFrames(rig.scene, 40);  // past the cut, the door delay, and any second cut
    EXPECT_FALSE(saw->activeSelf());
    EXPECT_NEAR(at(*saw).x, met.x - 20, 0.01);
    EXPECT_NEAR(at(*saw).y, met.y + 20, 0.01);
    EXPECT_FALSE(closeDoor->activeSelf());
    rig.scene.destroy(room);
    runFrames(rig.scene, 1);
  }
}

TEST_F(SawAndBreakRoom, PotRoomLogsOneLineForEachFrameOverACollider) {
  open(40);
  SceneObject* door = find("CloseDoor");
  ASSERT_TRUE(door);
  DebugLog& log = DebugLog::global();

  rig.step({190, 450}, false);  // bare wall above the tile panel
  uint64_t before = log.total();
  for (int i = 0; i < 3; ++i) rig.step({190, 450}, false);
  EXPECT_EQ(log.total(), before);

  before = log.total();
  for (int i = 0; i < 5; ++i) rig.step(at(*door), false);  // resting on the door, nothing pressed
  ASSERT_EQ(log.total(), before + 5);
  for (size_t i = log.lines().size() - 5; i < log.lines().size(); ++i) EXPECT_EQ(log.lines()[i], "CloseDoor");

  call("OnClick_Pot", find("Pot_6"));
  SceneObject* key = find("Key");
  ASSERT_TRUE(key && key->activeSelf());
  before = log.total();
  rig.step(at(*key), true);  // pressing the key: its name, once for the frame
  EXPECT_EQ(log.total(), before + 1);
  EXPECT_EQ(log.lines().back(), "Key");
}

}  // namespace
}  // namespace kh::test
