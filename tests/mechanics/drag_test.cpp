// Tests of the two drag controllers through real pointer input, physics and tweens: what
// a press picks, where a let-go object returns to (and its z), that a success while the
// button is held ends the drag at once, that only the target's record counts, and the
// origin-return drag's lock-on-release, guarded return and drawing order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "mechanics/origin_return_drag.h"
#include "mechanics/overlap_zone.h"
#include "mechanics/pointer_drag.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "tests/support/scene_harness.h"

namespace {

using kh::PointerDrag;
using kh::OriginReturnDrag;
using kh::Vec2;
using kh::Vec3;

constexpr float kPx = 10.0f / 1280;  // world units per canvas pixel

class KeyZone : public kh::RecordOnStayZone<KeyZone> {};

// The room behaviour that runs a controller from its onFrame, as a level does.
class Room : public kh::SceneBehaviour {
 public:
  std::function<void()> each;
  void onFrame() override {
    if (each) each();
  }
};

::testing::AssertionResult near(Vec3 got, Vec2 canvasPx) {
  Vec2 want = canvasPx * kPx;
  if (std::abs(got.x - want.x) < 1e-3f && std::abs(got.y - want.y) < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << got.x / kPx << ", " << got.y / kPx << ") px, want (" << canvasPx.x
                                       << ", " << canvasPx.y << ")";
}

// A key on the left with its record zone, a door on the right, a vase in between.
struct DragRoom : ::testing::Test {
  kh::test::PointerRig rig;
  Room* room = nullptr;
  kh::SceneObject* key = nullptr;
  kh::SceneObject* door = nullptr;
  kh::SceneObject* vase = nullptr;
  int successes = 0;
  std::string touched;

  DragRoom() {
    room = static_cast<Room*>(&rig.canvas->addBehaviour(std::make_unique<Room>()));
    door = &collider("CloseDoor", {250, 0}, {200, 300});
    vase = &collider("Vase", {0, 300}, {120, 120});
    key = &collider("Key", {-250, 0}, {150, 100});
    key->collider()->isTrigger = true;
    key->addBehaviour(std::make_unique<KeyZone>());
  }
  kh::SceneObject& collider(const std::string& name, Vec2 at, Vec2 size) {
    kh::SceneObject& o = rig.rect(name, at, size);
    o.addCollider().size = size;
    return o;
  }
  PointerDrag::Config keyToDoor() {
    PointerDrag::Config c;
    c.canPick = PointerDrag::named("Key");
    c.zoneRecord = &KeyZone::intersect;
    c.accepts = PointerDrag::touchedNamed("CloseDoor");
    c.onSuccess = [this](kh::SceneObject&, kh::SceneObject& t) {
      ++successes;
      touched = t.name();
    };
    return c;
  }
  void run(PointerDrag& drag) {
    room->each = [&drag] { drag.frame(); };
  }
  // Held pointer moved in steps of at most 20 px.
  void carry(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    int n = std::max(1, static_cast<int>(d.length() / 20));
    for (int i = 1; i <= n; ++i) rig.press(from + d * (static_cast<float>(i) / n));
  }
  // Frames with the button up and the pointer where it was.
  void wait(double s) { kh::test::runFrames(rig.scene, static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(DragRoom, PressOnNothingOrAnotherNamePicksNothing) {
  PointerDrag drag(*room, keyToDoor());
  run(drag);
  for (Vec2 pressAt : {Vec2{-250, -300}, Vec2{0, 300}}) {  // empty floor, then the vase
    rig.press(pressAt);
    carry(pressAt, {-250, 0});  // sliding onto the key while held does not take it
    carry({-250, 0}, {100, 0});
    rig.release({100, 0});
    EXPECT_FALSE(drag.move);
    EXPECT_TRUE(near(key->position(), {-250, 0}));
    EXPECT_TRUE(near(vase->position(), {0, 300}));
  }
}

TEST_F(DragRoom, TapPicksAndSnapsBackToWhereItStood) {
  PointerDrag drag(*room, keyToDoor());
  run(drag);
  rig.press({-200, 30});  // off the key's centre
  EXPECT_TRUE(drag.move);
  EXPECT_TRUE(near(key->position(), {-200, 30})) << "it follows in the frame of the press";
  rig.release({-200, 30});
  EXPECT_FALSE(drag.move);
  wait(0.12);
  EXPECT_TRUE(near(key->position(), {-250, 0}));
}

TEST_F(DragRoom, SuccessWhileHeldEndsTheDragAndTheReleaseDoesNothing) {
  PointerDrag drag(*room, keyToDoor());
  run(drag);
  rig.press({-250, 0});
  carry({-250, 0}, {120, 0});
  ASSERT_EQ(successes, 1) << "the door was reached while the button is held";
  EXPECT_EQ(touched, "CloseDoor");
  EXPECT_FALSE(drag.move);
  const Vec3 left = key->position();
  EXPECT_LT(left.x, 120 * kPx) << "taken in the first frame the zone named the door";
  carry({120, 0}, {200, -200});
  EXPECT_TRUE(near(key->position(), {left.x / kPx, left.y / kPx})) << "it no longer follows";
  rig.release({200, -200});
  wait(0.3);
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(near(key->position(), {left.x / kPx, left.y / kPx})) << "no snap-back after a success";
}

// The target test comes before the follow: a key already lying on the door is taken in the
// frame of the press, before it could jump to the pointer.
TEST_F(DragRoom, PressOnAKeyAlreadyOnTheDoorSucceedsInThatFrameWithoutMoving) {
  key->setLocalPosition({120, 0, 0});
  PointerDrag drag(*room, keyToDoor());
  run(drag);
  kh::test::runFrames(rig.scene, 2);
  ASSERT_EQ(successes, 0) << "nothing is carried yet";
  rig.press({90, 30});
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(near(key->position(), {120, 0}));
}

TEST_F(DragRoom, ZIsZeroWhileCarriedAndComesBackWithTheSnapBack) {
  key->setLocalPosition({-250, 0, 7});
  const float z = key->position().z;
  ASSERT_NE(z, 0.0f);
  PointerDrag drag(*room, keyToDoor());
  run(drag);
  rig.press({-250, 0});
  carry({-250, 0}, {-250, -200});
  EXPECT_EQ(key->position().z, 0.0f);
  rig.release({-250, -200});
  wait(0.12);
  EXPECT_FLOAT_EQ(key->position().z, z);
  EXPECT_TRUE(near(key->position(), {-250, 0}));
}

// Over the door and another object at once: only a frame whose record names the door counts.
TEST_F(DragRoom, SuccessWaitsForTheRecordToNameTheTarget) {
  kh::ObjRef record;
  PointerDrag::Config c = keyToDoor();
  c.zoneRecord = &record;
  PointerDrag drag(*room, c);
  run(drag);
  rig.press({-250, 0});
  record = vase->ref();
  carry({-250, 0}, {-200, 0});
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(drag.move);
  record = door->ref();
  rig.press({-190, 0});
  EXPECT_EQ(successes, 1);
  record = {};
  EXPECT_FALSE(drag.move);
}

// With touchedBy the zone test asks what the carried object touches: the shared record
// naming the door (written by some other zone) counts for nothing.
TEST_F(DragRoom, TouchedByReplacesTheSharedRecord) {
  kh::ObjRef record, carriedTouches;
  PointerDrag::Config c = keyToDoor();
  c.zoneRecord = &record;
  c.touchedBy = [&](kh::SceneObject& carried) { return &carried == key ? carriedTouches.get() : nullptr; };
  PointerDrag drag(*room, c);
  run(drag);
  record = door->ref();
  rig.press({-250, 0});
  carry({-250, 0}, {-200, 0});
  EXPECT_EQ(successes, 0);
  carriedTouches = door->ref();
  rig.press({-190, 0});
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(touched, "CloseDoor");
}

// Levels 32 and 34: the door is found under the carried key, and a let-go key slides back
// with its collider off, so it cannot be taken on the way.
TEST_F(DragRoom, PointerTargetSeesUnderTheKeyAndGuardedReturnCannotBePicked) {
  PointerDrag::Config c = keyToDoor();
  c.target = PointerDrag::TargetTest::Pointer;
  c.zoneRecord = nullptr;
  c.ignoreCarriedInQuery = true;
  c.release = PointerDrag::Release::GuardedSnapBack;
  PointerDrag drag(*room, c);
  run(drag);

  rig.press({-250, 0});
  carry({-250, 0}, {-250, -250});
  rig.release({-250, -250});
  EXPECT_FALSE(key->collider()->enabled);
  wait(0.1);
  Vec3 midway = key->position();
  rig.press({midway.x / kPx, midway.y / kPx});  // press on the flying key
  EXPECT_FALSE(drag.move);
  rig.release({600, 600});
  wait(0.3);
  EXPECT_TRUE(key->collider()->enabled);
  EXPECT_TRUE(near(key->position(), {-250, 0}));

  rig.press({-250, 0});
  ASSERT_TRUE(drag.move);
  carry({-250, 0}, {160, 0});  // the pointer itself must reach the door
  EXPECT_EQ(successes, 1);
}

// Form A: a key whose start is taken at wake, a door found under the carried key.
struct FormARoom : DragRoom {
  int locked = 0;
  kh::ObjRef keyField;
  OriginReturnDrag::Config formA() {
    keyField = key->ref();
    OriginReturnDrag::Config c;
    c.form = OriginReturnDrag::Form::A;
    c.draggable = &keyField;
    c.draggableName = "Key";
    c.pointerTargetName = "CloseDoor";
    c.onPointerTarget = [this](kh::SceneObject&) { ++locked; };
    return c;
  }
};

TEST_F(FormARoom, ReleaseOverTheDoorInTheFrameThePointerReachesItLocks) {
  OriginReturnDrag drag(*room, formA());
  drag.takeOrigin();
  room->each = [&drag] { drag.frame(); };
  rig.press({-250, 0});
  carry({-250, 0}, {0, 0});
  ASSERT_EQ(locked, 0);
  rig.release({250, 0});  // jumps onto the door and lets go in the same frame
  EXPECT_EQ(locked, 1);
  EXPECT_FALSE(drag.move);
  EXPECT_FALSE(key->collider()->enabled);
  wait(0.4);
  EXPECT_TRUE(near(key->position(), {0, 0})) << "a locked key is not sent home";
}

TEST_F(FormARoom, ReturnGoesToTheWakePositionAndAPressOnTheWayDoesNothing) {
  OriginReturnDrag drag(*room, formA());
  drag.takeOrigin();
  room->each = [&drag] { drag.frame(); };
  key->setPosition({-250 * kPx, -300 * kPx, 0});  // moved after wake: the origin stays
  rig.press({-250, -300});
  carry({-250, -300}, {-100, -300});
  rig.release({-100, -300});
  wait(0.15);
  Vec3 midway = key->position();
  rig.press({midway.x / kPx, midway.y / kPx});
  EXPECT_FALSE(drag.move) << "its collider is off while it flies home";
  rig.release({600, 600});
  wait(0.3);
  EXPECT_TRUE(near(key->position(), {-250, 0}));
  EXPECT_TRUE(key->collider()->enabled);
  rig.press({-250, 0});
  EXPECT_TRUE(drag.move);
}

// Form B2: any press runs the pick; only the key goes home; an extra pickable stays put.
TEST_F(FormARoom, FormB2DrawsTheCarriedOnTopAndSendsOnlyTheKeyHome) {
  kh::SceneObject& glass = collider("ZoomGlass", {-250, -300}, {120, 120});
  kh::ObjRef glassField = glass.ref();
  OriginReturnDrag::Config c = formA();
  c.form = OriginReturnDrag::Form::B2;
  c.pointerTargetName.clear();
  c.extraPicks = {{"ZoomGlass", &glassField}};
  OriginReturnDrag drag(*room, c);
  drag.takeOrigin();
  room->each = [&drag] { drag.frame(); };

  const int keyIndex = key->siblingIndex();
  rig.tap({0, 300});  // on the vase: nothing taken, order unchanged
  EXPECT_FALSE(drag.move);
  EXPECT_EQ(key->siblingIndex(), keyIndex);

  rig.press({-250, 0});
  EXPECT_EQ(key->siblingIndex(), static_cast<int>(rig.canvas->childCount()) - 1);
  carry({-250, 0}, {-50, 0});
  rig.release({-50, 0});
  wait(0.35);
  EXPECT_TRUE(near(key->position(), {-250, 0}));

  rig.press({-250, -300});
  carry({-250, -300}, {-50, -300});
  rig.release({-50, -300});
  wait(0.35);
  EXPECT_TRUE(near(glass.position(), {-50, -300})) << "the glass stays where it was let go";
}

}  // namespace
