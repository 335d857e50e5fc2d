// The scratch and tile rooms on their real templates, for rules a walkthrough shows only in
// part: level 4 counts rubbing in frames with the button held over the mud and steps its
// picture every tenth frame; level 88's tiles cycle through their four pictures, the test
// runs only after a tap, and a tile with an unreadable tag starts again at the first picture.
// Level 16's cards pair by the number in their names; a name that is no number pairs with nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "tests/support/room_test.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

class NumberRoom : public RoomTest {
 protected:
  SceneObject* find(const std::string& path) {
    SceneObject* o = room->findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  static std::string spriteOf(const SceneObject& o) {
    return o.image() && o.image()->sprite() ? o.image()->sprite()->name : "";
  }
};

// Canvas pixels: the mud on the iron door, and the boiler beside it.
constexpr Vec2 kOnMud{115, 150};
constexpr Vec2 kOffMud{-235, -120};

TEST_F(NumberRoom, MudCountsHeldFramesOverItAndStepsEveryTenth) {
  load("4");
  SceneObject* dirt = find("CloseDoor/Dirt");
  SceneObject* lock = find("CloseDoor/Lock");
  ASSERT_TRUE(dirt && lock);
  auto rub = [&](Vec2 at, bool held, int frames) {
    for (int i = 0; i < frames; ++i) rig.step(at, held);
  };

  rub(kOnMud, false, 30);  // over the mud, not pressed
  EXPECT_EQ(spriteOf(*dirt), "00");
  rub(kOnMud, true, 9);
  EXPECT_EQ(spriteOf(*dirt), "00");
  rub(kOnMud, true, 1);
  EXPECT_EQ(spriteOf(*dirt), "01");
  EXPECT_EQ(dirt->image()->sprite()->resourcePath, "EXPORTING/04/Scratch/01");
  rub(kOffMud, true, 40);  // slipped off, still held: the count waits at 10
  rub(kOnMud, true, 9);
  EXPECT_EQ(spriteOf(*dirt), "01");
  rub(kOnMud, true, 1);
  EXPECT_EQ(spriteOf(*dirt), "02");
  rub(kOnMud, false, 1);
  rub(kOnMud, true, 29);  // a second stroke: 49 frames
  EXPECT_EQ(spriteOf(*dirt), "04");
  EXPECT_FALSE(lock->activeSelf());
  rub(kOnMud, true, 10);
  EXPECT_EQ(spriteOf(*dirt), "05");
  EXPECT_FALSE(lock->activeSelf());
  rub(kOnMud, true, 1);
  EXPECT_EQ(spriteOf(*dirt), "06");
  EXPECT_TRUE(lock->activeSelf());
  EXPECT_TRUE(lock->button()->interactable());
  rub(kOnMud, true, 120);  // the keypad is free: rubbing has no more effect
  EXPECT_EQ(spriteOf(*dirt), "06");
  EXPECT_TRUE(closeDoor->activeSelf());
}

TEST_F(NumberRoom, ATileStepsThroughItsFourPicturesAndWraps) {
  load("88");
  SceneObject* tile = find("Tiles/Tile_1");
  ASSERT_TRUE(tile);
  tile->setTag("0");
  const char* shown[] = {"Tile_Sun", "Tile_Cloud", "Tile_Rain", "Tile_Snow", "Tile_Sun"};
  const char* tags[] = {"1", "2", "3", "4", "1"};
  for (int i = 0; i < 5; ++i) {
    tile->button()->click();
    EXPECT_EQ(spriteOf(*tile), shown[i]) << "tap " << i + 1;
    EXPECT_EQ(tile->tag(), tags[i]) << "tap " << i + 1;
  }
}

TEST_F(NumberRoom, TilesRightFromTheStartOpenNothingUntilATapMakesThemRight) {
  load("88");
  const char* pictures[] = {"Tile_Sun", "Tile_Cloud", "Tile_Rain", "Tile_Snow"};
  for (int i = 0; i < 4; ++i) {
    SceneObject* tile = find("Tiles/Tile_" + std::to_string(i + 1));
    ASSERT_TRUE(tile);
    tile->setTag(std::to_string(i + 1));
    tile->image()->setSprite(lib.sprite(std::string("Levels/Level88/") + pictures[i]));
  }
  runFrames(rig.scene, 30);
  EXPECT_TRUE(closeDoor->activeSelf());
  // Each tap changes the tapped tile: three taps leave it wrong, the fourth brings it round.
  SceneObject* first = find("Tiles/Tile_1");
  for (int tap = 1; tap <= 3; ++tap) {
    first->button()->click();
    runFrames(rig.scene, 10);
    EXPECT_TRUE(closeDoor->activeSelf()) << "tap " << tap;
  }
  first->button()->click();
  EXPECT_FALSE(find("Tiles/Tile_4")->button()->enabled());
  runFrames(rig.scene, 10);
  EXPECT_FALSE(closeDoor->activeSelf());
}

TEST_F(NumberRoom, ATileWithAnUnreadableTagStartsAtTheFirstPicture) {
  DebugLog::global().setEcho(false);
  load("88");
  SceneObject* tile = find("Tiles/Tile_2");
  ASSERT_TRUE(tile);
  for (const char* bad : {"7", "-1", "two", ""}) {
    tile->setTag(bad);
    tile->button()->click();
    EXPECT_EQ(spriteOf(*tile), "Tile_Sun") << "tag \"" << bad << "\"";
    EXPECT_EQ(tile->tag(), "1") << "tag \"" << bad << "\"";
  }
  DebugLog::global().setEcho(true);
}

TEST_F(NumberRoom, CardsNamedWithoutANumberPairWithNothing) {
  DebugLog::global().setEcho(false);
  load("16");
  SceneObject* a = find("Table/Slot_1/7");
  SceneObject* b = find("Table/Slot_7/7");
  ASSERT_TRUE(a && b);
  a->setName("seven");
  b->setName("seven");
  a->button()->click();
  b->button()->click();
  EXPECT_TRUE(a->image()->enabled());
  EXPECT_TRUE(b->image()->enabled());
  EXPECT_TRUE(a->button()->enabled());
  DebugLog::global().setEcho(true);
}

}  // namespace
}  // namespace kh::test
