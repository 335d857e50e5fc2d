// Tests of the overlap zones through the physics layer: notify zones raise once per entry
// of the right name only, record zones follow the last stay and clear on any exit, the
// filtered zone logs every name and records only its two, and a room's subscription and
// its zone's record do not outlive the room (a restarted room starts clean).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "levels/zones/l100_intersect.h"
#include "levels/zones/l23_intersect.h"
#include "levels/zones/l43_intersect.h"
#include "mechanics/overlap_zone.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "tests/support/scene_harness.h"

namespace {

using kh::test::runFrames;

class BoardZone : public kh::NotifyZone<BoardZone, "Board"> {};
class StayZone : public kh::RecordOnStayZone<StayZone> {};

// A room of colliders in canvas pixels, like a level under the shell's canvas.
struct ZoneRoom : ::testing::Test {
  kh::Scene scene;
  kh::SceneObject* canvas = &scene.createObject("Canvas");
  ZoneRoom() { canvas->setLocalScale({10.0f / 1280, 10.0f / 1280, 1}); }

  kh::SceneObject& box(const std::string& name, kh::Vec2 at, bool trigger = false) {
    kh::SceneObject& o = scene.createObject(name, canvas);
    o.setLocalPosition({at.x, at.y, 0});
    o.setSize({100, 100});
    o.addCollider().isTrigger = trigger;
    return o;
  }
  static void moveTo(kh::SceneObject& o, kh::Vec2 at) { o.setLocalPosition({at.x, at.y, 0}); }
};

TEST_F(ZoneRoom, NotifyRaisesOncePerEntryOfTheAwaitedNameOnly) {
  int raised = 0;
  kh::Subscription<kh::GameEvent> sub(BoardZone::Complete, BoardZone::Complete.subscribe([&] { ++raised; }));
  kh::SceneObject& goal = box("Goal", {0, 0}, true);
  goal.addBehaviour(std::make_unique<BoardZone>());
  kh::SceneObject& ball = box("Ball", {400, 0});

  moveTo(ball, {0, 0});
  runFrames(scene, 3);
  EXPECT_EQ(raised, 0) << "another name raises nothing";

  ball.setName("Board");
  moveTo(ball, {400, 0});
  runFrames(scene, 2);
  moveTo(ball, {0, 0});
  runFrames(scene, 5);
  EXPECT_EQ(raised, 1) << "one raise for the entry, none for the stays";
  moveTo(ball, {400, 0});
  runFrames(scene, 2);
  moveTo(ball, {10, 0});
  runFrames(scene, 2);
  EXPECT_EQ(raised, 2) << "leaving and entering again raises again";
}

TEST_F(ZoneRoom, NotifyWithObjectPassesTheReachedZone) {
  kh::SceneObject* reached = nullptr;
  kh::Subscription<kh::GameEventObj> sub(
      L23_Intersect::Complete, L23_Intersect::Complete.subscribe([&](kh::SceneObject* z) { reached = z; }));
  kh::SceneObject& left = box("ZoneLeft", {-300, 0}, true);
  left.addBehaviour(std::make_unique<L23_Intersect>());
  kh::SceneObject& right = box("ZoneRight", {300, 0}, true);
  right.addBehaviour(std::make_unique<L23_Intersect>());
  box("michisBox", {300, 0});
  runFrames(scene, 2);
  EXPECT_EQ(reached, &right);
}

TEST_F(ZoneRoom, RecordFollowsTheLastStayAndAnyExitClearsIt) {
  kh::SceneObject& key = box("Key", {0, 0}, true);
  key.addBehaviour(std::make_unique<StayZone>());
  kh::SceneObject& door = box("CloseDoor", {400, 0});
  kh::SceneObject& vase = box("Vase", {-400, 0});
  runFrames(scene, 2);
  EXPECT_FALSE(StayZone::intersect) << "nothing overlaps yet";

  moveTo(door, {40, 0});
  moveTo(vase, {-40, 0});
  runFrames(scene, 2);
  ASSERT_TRUE(StayZone::intersect);
  const std::string first = StayZone::intersect->name();
  EXPECT_TRUE(first == "CloseDoor" || first == "Vase");

  // The exit of either one clears the record until the next step records the one left.
  kh::SceneObject& leaving = first == "Vase" ? door : vase;
  kh::SceneObject& staying = first == "Vase" ? vase : door;
  moveTo(leaving, {600, 300});
  scene.frame(kh::test::kDt);
  EXPECT_FALSE(StayZone::intersect) << "cleared by " << leaving.name() << "'s exit";
  scene.frame(kh::test::kDt);
  ASSERT_TRUE(StayZone::intersect);
  EXPECT_EQ(StayZone::intersect.get(), &staying);
}

TEST_F(ZoneRoom, FilteredRecordLogsEveryNameAndRecordsOnlyLockOrCloseDoor) {
  kh::DebugLog::global().setEcho(false);
  const auto before = kh::DebugLog::global().total();
  kh::SceneObject& axe = box("Axe", {0, 0}, true);
  axe.addBehaviour(std::make_unique<L43_Intersect>());
  kh::SceneObject& shelf = box("Shelf", {40, 0});
  runFrames(scene, 3);  // an enter, then two stays
  EXPECT_FALSE(L43_Intersect::intersect) << "another name is never recorded";
  EXPECT_EQ(kh::DebugLog::global().total() - before, 2u) << "one line per stay";
  EXPECT_EQ(kh::DebugLog::global().lines().back(), "Shelf");

  kh::SceneObject& lock = box("Lock", {-40, 0});
  runFrames(scene, 2);
  ASSERT_TRUE(L43_Intersect::intersect);
  EXPECT_EQ(L43_Intersect::intersect->name(), "Lock");
  moveTo(shelf, {600, 0});  // the exit of an object it never recorded still clears
  scene.frame(kh::test::kDt);
  EXPECT_FALSE(L43_Intersect::intersect);
  scene.frame(kh::test::kDt);
  EXPECT_EQ(L43_Intersect::intersect.get(), &lock);
  kh::DebugLog::global().setEcho(true);
}

// A key room made the way a template makes it: the level script on the root, the key with
// its record zone, the door. Restarting it (remove, make anew) leaves one subscriber and
// no stale record.
TEST_F(ZoneRoom, RestartedRoomStartsWithOneSubscriberAndNoRecord) {
  const kh::BehaviourClass* level = kh::BehaviourRegistry::global().find("Level100");
  ASSERT_NE(level, nullptr);
  const size_t others = L100_Intersect::Complete.subscriberCount();

  auto makeRoom = [&] {
    kh::SceneObject& room = scene.createObject("Level_100", canvas);
    kh::SceneObject& key = scene.createObject("Key", &room);
    key.setSize({100, 100});
    key.addCollider().isTrigger = true;
    key.addBehaviour(std::make_unique<L100_Intersect>());
    kh::SceneObject& door = scene.createObject("CloseDoor", &room);
    door.setSize({100, 100});
    door.addCollider();
    room.addBehaviour(level->create());
    return &room;
  };

  kh::SceneObject* first = makeRoom();
  runFrames(scene, 2);
  EXPECT_EQ(L100_Intersect::Complete.subscriberCount(), others + 1);
  ASSERT_TRUE(L100_Intersect::intersect) << "the key lies on the door";

  scene.destroy(first);
  EXPECT_EQ(L100_Intersect::Complete.subscriberCount(), others) << "the removed room unsubscribed";
  EXPECT_FALSE(L100_Intersect::intersect);

  makeRoom();
  runFrames(scene, 1);
  EXPECT_EQ(L100_Intersect::Complete.subscriberCount(), others + 1) << "the new room is the only new subscriber";
}

// The record is cleared by the zone's removal even when what it named lives on.
TEST_F(ZoneRoom, DestroyedZoneClearsItsClassRecord) {
  kh::SceneObject& key = box("Key", {0, 0}, true);
  key.addBehaviour(std::make_unique<StayZone>());
  box("CloseDoor", {40, 0});
  runFrames(scene, 2);
  ASSERT_TRUE(StayZone::intersect);
  scene.destroy(&key);
  EXPECT_FALSE(StayZone::intersect);
}

TEST_F(ZoneRoom, HiddenZoneForgetsItsRecord) {
  // A carried item put away (hidden) while it touched its place: the next item must not
  // find that place recorded.
  kh::SceneObject& egg = box("Egg", {0, 0}, true);
  egg.addBehaviour(std::make_unique<StayZone>());
  box("EggCup", {40, 0});
  runFrames(scene, 2);
  ASSERT_TRUE(StayZone::intersect);
  egg.setActive(false);
  EXPECT_FALSE(StayZone::intersect);
  runFrames(scene, 2);
  EXPECT_FALSE(StayZone::intersect);
}

}  // namespace
