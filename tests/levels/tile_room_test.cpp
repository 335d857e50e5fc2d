// Level 2's picture puzzle: how the drawn order lays the tiles out, what a slide does, when
// the puzzle counts as solved, and the room played through the real shell from its start
// to leading on, with its moves worked out from the tiles as they were drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/drag_one_off/tile_puzzle.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/core/random.h"
#include "platform/scene/scene.h"
#include "app/walkthrough_runner.h"
#include "shell/game_host.h"
#include "tests/support/scene_harness.h"
#include "tests/support/tile_solver.h"

namespace kh::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesOf(const SceneObject& group) {
  std::vector<std::string> names;
  for (auto& c : group.children()) names.push_back(c->name());
  return names;
}

// The drawn order moves the child at each position in turn to the drawn position, so
// later moves shift what earlier ones placed; the children then take the places in order.
TEST(TileLayout, ReordersChildByChildAndPutsEachOnItsPlace) {
  struct Case {
    std::vector<int32_t> order;
    std::vector<std::string> laid;
  };
  const Case cases[] = {
      {{2, 4, 1, 3}, {"2", "4", "1", "3"}},
      {{1, 2, 3, 4}, {"2", "3", "4", "1"}},  // "1" is pushed along every step; 4 is past the last
      {{3, 1, 4, 2}, {"2", "3", "4", "1"}},
  };
  for (const Case& c : cases) {
    Scene scene;
    SceneObject& group = scene.createObject("Group");
    for (int k = 1; k <= 4; ++k) scene.createObject(std::to_string(k), &group).setPosition({k * 10.0f, 0, 0});
    std::vector<Vec3> places = tile_puzzle::placesOf(group);
    tile_puzzle::layOut(group, c.order, places);
    EXPECT_EQ(namesOf(group), c.laid);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(group.child(i)->position().x, places[i].x) << i;
  }
}

class TileRoom : public ::testing::Test {
 protected:
  // Opens the room with the random source seeded; `places` are the tiles' authored places,
  // read before the room wakes and shuffles them.
  void open(uint64_t seed) {
    if (room) close();
    holder = &rig.scene.createObject("Holder", rig.canvas);
    holder->setActive(false);
    std::string error;
    room = lib.instantiate("Prefabs/Level_2", *holder, &error);
    ASSERT_NE(room, nullptr) << error;
    group = room->findPath("PuzzleGroup");
    ASSERT_NE(group, nullptr);
    places = tile_puzzle::placesOf(*group);
    Random::global().seed(seed);
    holder->setActive(true);
    runFrames(rig.scene, 1);
  }
  void close() {
    rig.scene.destroy(holder);
    runFrames(rig.scene, 1);
    room = nullptr;
  }
  SceneObject* tile(const std::string& name) { return group->findChild(name); }
  // Canvas pixels of an object (the canvas sits at the world origin).
  static Vec2 px(const SceneObject& o) { return {o.position().x * 128, o.position().y * 128}; }
  void slide(const std::string& from, const std::string& to) {
    SceneObject* a = room->findPath(from);
    SceneObject* b = room->findPath(to);
    ASSERT_TRUE(a && b);
    rig.drag(px(*a), px(*b), 12);
  }
  struct Snapshot {
    std::vector<std::string> order;
    std::vector<Vec2> at;
    bool operator==(const Snapshot&) const = default;
    friend void PrintTo(const Snapshot& s, std::ostream* os) {
      for (size_t i = 0; i < s.order.size(); ++i) *os << s.order[i] << "@" << s.at[i].x << "," << s.at[i].y << " ";
      *os << "door@" << s.at.back().x << "," << s.at.back().y;
    }
  };
  Snapshot snapshot() {
    Snapshot s{namesOf(*group), {}};
    for (auto& c : group->children()) s.at.push_back(px(*c));
    s.at.push_back(px(*room->findPath("CloseDoor")));
    return s;
  }
  // Puts the tiles in order by hand, as a draw never does.
  void layInOrder() {
    for (size_t k = 1; k <= group->childCount(); ++k) tile(std::to_string(k))->setSiblingIndex(static_cast<int>(k - 1));
    for (size_t i = 0; i < group->childCount(); ++i) group->child(i)->setPosition(places[i]);
  }

  PointerRig rig;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  SceneObject* holder = nullptr;
  SceneObject* room = nullptr;
  SceneObject* group = nullptr;
  std::vector<Vec3> places;
};

TEST_F(TileRoom, EverySeedLaysTwelveDistinctTilesOnTheAuthoredPlacesRepeatably) {
  std::set<std::vector<std::string>> layouts;
  for (uint64_t seed : {1u, 2u, 7u, 42u, 1234u, 99999u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    open(seed);
    ASSERT_EQ(group->childCount(), 12u);
    std::set<std::string> names;
    std::set<size_t> taken;
    for (size_t i = 0; i < 12; ++i) {
      const SceneObject& t = *group->child(i);
      names.insert(t.name());
      auto place = std::find_if(places.begin(), places.end(), [&](const Vec3& p) {
        return std::abs(p.x - t.position().x) < 1e-4f && std::abs(p.y - t.position().y) < 1e-4f;
      });
      ASSERT_NE(place, places.end()) << t.name() << " is on no place";
      EXPECT_EQ(static_cast<size_t>(place - places.begin()), i) << t.name() << " stands on another tile's place";
      taken.insert(place - places.begin());
    }
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(taken.size(), 12u);
    EXPECT_FALSE(tile_puzzle::inOrder(*group));
    layouts.insert(namesOf(*group));
    std::vector<std::string> first = namesOf(*group);
    open(seed);  // the same seed, the same layout
    EXPECT_EQ(namesOf(*group), first);
  }
  EXPECT_GT(layouts.size(), 1u) << "every seed drew the same layout";
}

// Only a tile pressed and slid onto the gap swaps, once; the gap pressed first, the door,
// a press on the bare wall after a tile was pressed earlier, and a slide while two tiles
// still move all leave everything where it is.
TEST_F(TileRoom, OnlyATilePressedAndSlidOntoTheGapSwaps) {
  open(7);
  const std::string other = group->child(0)->name() == "12" ? group->child(1)->name() : group->child(0)->name();
  const Snapshot before = snapshot();

  slide("PuzzleGroup/12", "PuzzleGroup/" + other);
  runFrames(rig.scene, 20);
  EXPECT_EQ(snapshot(), before) << "the gap was carried";

  slide("CloseDoor", "PuzzleGroup/12");
  runFrames(rig.scene, 20);
  EXPECT_EQ(snapshot(), before) << "the door was swapped into the puzzle";

  rig.tap(px(*tile(other)));  // pressed and let go: not carried into the next slide
  rig.drag({330, 560}, px(*tile("12")), 12);  // bare wall above the card
  runFrames(rig.scene, 20);
  EXPECT_EQ(snapshot(), before) << "a tile pressed earlier swapped";

  const Vec2 tileAt = px(*tile(other)), gapAt = px(*tile("12"));
  const int tileIndex = tile(other)->siblingIndex(), gapIndex = tile("12")->siblingIndex();
  std::string third;
  for (auto& c : group->children())
    if (c->name() != other && c->name() != "12") third = c->name();
  const Vec2 thirdAt = px(*tile(third));
  rig.press(tileAt);
  rig.press(gapAt);
  EXPECT_EQ(tile(other)->siblingIndex(), gapIndex);
  EXPECT_EQ(tile("12")->siblingIndex(), tileIndex);
  rig.release(gapAt);
  // While the two slide (0.2 s) a press is not taken: a third tile pressed now and held
  // where the gap arrives is not carried onto it.
  rig.press(thirdAt);
  for (int i = 0; i < 20; ++i) rig.press(tileAt);
  rig.release(tileAt);
  runFrames(rig.scene, 5);
  EXPECT_NEAR(px(*tile(other)).x, gapAt.x, 0.01f);
  EXPECT_NEAR(px(*tile(other)).y, gapAt.y, 0.01f);
  EXPECT_NEAR(px(*tile("12")).x, tileAt.x, 0.01f);
  EXPECT_NEAR(px(*tile("12")).y, tileAt.y, 0.01f);
  EXPECT_NEAR(px(*tile(third)).x, thirdAt.x, 0.01f);
  EXPECT_NEAR(px(*tile(third)).y, thirdAt.y, 0.01f);
}

// Nothing checks the order until a swap ends: tiles laid in order stay unsolved until a
// swap is made and undone; then the finished picture shows and the door opens 0.5 s later.
TEST_F(TileRoom, TilesInOrderCountOnlyAfterASwap) {
  open(7);
  layInOrder();
  runFrames(rig.scene, 30);
  SceneObject* done = room->findPath("PuzzleDone");
  SceneObject* openDoor = room->findPath("OpenDoor");
  ASSERT_TRUE(done && openDoor);
  EXPECT_FALSE(done->activeSelf());

  slide("PuzzleGroup/11", "PuzzleGroup/12");
  runFrames(rig.scene, 15);
  EXPECT_FALSE(done->activeSelf());
  slide("PuzzleGroup/11", "PuzzleGroup/12");
  for (int i = 0; i < 15 && !done->activeSelf(); ++i) runFrames(rig.scene, 1);  // the swap back ends
  EXPECT_TRUE(done->activeSelf());
  EXPECT_FALSE(group->activeSelf());
  runFrames(rig.scene, 28);  // 0.47 s
  EXPECT_FALSE(openDoor->activeSelf());
  runFrames(rig.scene, 3);
  EXPECT_TRUE(openDoor->activeSelf());
}

// The room through the real shell: its walkthrough's wrong paths change no tile, then the
// moves worked out from the live layout solve it, and the open door leads on to level 3.
TEST(TileRoomWalkthrough, PlaysFromItsStartToLeadingOnWithAFixedSeed) {
  DebugLog::global().setEcho(false);
  const fs::path data = fs::path(::testing::TempDir()) / "keyhole_tile_room";
  fs::remove_all(data);
  GameHost::Options options;
  options.dataDir = data;
  options.seed = 7;
  GameHost host(options);
  ASSERT_EQ(host.launchError(), "");
  host.startLevel(2);
  std::ostringstream out;
  WalkthroughRunner runner(host, out);
  runner.setEcho(false);

  const std::vector<std::string> drawn = tileLayout(host);
  ASSERT_EQ(drawn.size(), 12u);
  ASSERT_EQ(runner.runFile(fs::path(KEYHOLE_TEST_FIXTURES) / ".." / "walkthroughs" / "level_2.walk"), 0) << out.str();
  EXPECT_EQ(tileLayout(host), drawn) << "the wrong paths moved a tile";
  const std::string moves = solveTilePuzzle(host);
  EXPECT_EQ(runner.runText(moves + "tap NextButton\nexpect level 3\nexpect store DONE_LEVEL 1\n", "solved"), 0)
      << moves << out.str();
  fs::remove_all(data);
  DebugLog::global().setEcho(true);
}

}  // namespace
}  // namespace kh::test
