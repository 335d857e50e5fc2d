// Tests of the physics layer: trigger overlap hooks and their order, colliders that follow
// their objects through a scaled canvas, disabling, hiding and removal in the middle of a
// report, the topmost point query, and a dynamic ball stopped by a wall.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/debug_log.h"
#include "platform/physics/physics.h"
#include "platform/physics/tree_order.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace kh {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Log = std::vector<std::string>;

constexpr double kDt = 1.0 / 60.0;
constexpr float kPx = 10.0f / 1280;  // world units per canvas pixel

// Writes "Self:hook:Other" for each zone hook; the stay hook can also run an action.
class ZoneProbe : public SceneBehaviour {
 public:
  explicit ZoneProbe(Log& log) : log_(log) {}
  std::function<void(SceneObject& other)> onStayDo;
  void onZoneEnter(SceneObject& other) override { write("enter", other); }
  void onZoneStay(SceneObject& other) override {
    write("stay", other);
    if (onStayDo) onStayDo(other);
  }
  void onZoneExit(SceneObject& other) override { write("exit", other); }

 private:
  void write(const char* hook, SceneObject& other) { log_.push_back(object().name() + ":" + hook + ":" + other.name()); }
  Log& log_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    canvas = &scene.createObject("Canvas");
    canvas->setLocalScale({kPx, kPx, 1});
  }
  // A box collider of `size` canvas pixels at canvas pixel `at`.
  SceneObject& box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false, SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent ? parent : canvas);
    o.setLocalPosition({at.x, at.y, 0});
    o.setSize(size);
    Collider& c = o.addCollider();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  ZoneProbe& probe(SceneObject& o) {
    return static_cast<ZoneProbe&>(o.addBehaviour(std::make_unique<ZoneProbe>(log)));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.frame(kDt);
  }
  // Log lines of the next frame only.
  Log nextFrame() {
    log.clear();
    frames(1);
    return log;
  }
  SceneObject* at(Vec2 px, const SceneObject* ignore = nullptr) {
    return scene.physics().pointQuery({px.x * kPx, px.y * kPx}, ignore);
  }

  Log log;
  Scene scene;
  SceneObject* canvas = nullptr;
};

TEST_F(PhysicsTest, TwoObjectsInAZoneEnterStayAndOneExitsWhileTheOtherStays) {
  SceneObject& zone = box("Zone", {0, 0}, {400, 400}, true);
  SceneObject& a = box("A", {-100, 0}, {100, 100});
  box("B", {100, 0}, {100, 100}, true);  // trigger meets trigger: one report, not two
  probe(zone);
  probe(a);

  EXPECT_THAT(nextFrame(), ElementsAre("Zone:enter:A", "A:enter:Zone", "Zone:enter:B"));
  EXPECT_THAT(nextFrame(), ElementsAre("Zone:stay:A", "A:stay:Zone", "Zone:stay:B"));

  a.setPosition({-600 * kPx, 0, 0});
  // Stays come before exits, so a record of "what overlaps" ends the step empty.
  EXPECT_THAT(nextFrame(), ElementsAre("Zone:stay:B", "Zone:exit:A", "A:exit:Zone"));
  EXPECT_THAT(nextFrame(), ElementsAre("Zone:stay:B"));

  a.setPosition({-100 * kPx, 0, 0});
  EXPECT_THAT(nextFrame(), ElementsAre("Zone:enter:A", "A:enter:Zone", "Zone:stay:B"));
}

TEST_F(PhysicsTest, OverlapNeedsTheShapesThemselvesToMeet) {
  // Box2D keeps a skin of about 2.5 canvas pixels round polygons; overlaps must not count it.
  struct Case {
    const char* what;
    bool circle;
    float gapPx;
    bool overlaps;
  };
  for (const Case& c : {Case{"boxes 2 px apart", false, 2, false}, Case{"boxes 2 px into each other", false, -2, true},
                        Case{"circle 2 px from a box", true, 2, false}, Case{"circle 2 px into a box", true, -2, true}}) {
    SCOPED_TRACE(c.what);
    Log seen;  // before the scene: its teardown still reports exits
    Scene s;
    SceneObject& zone = s.createObject("Zone");
    Collider& zc = zone.addCollider();
    zc.size = {1, 1};
    zc.isTrigger = true;
    SceneObject& other = s.createObject("Other");
    Collider& oc = other.addCollider();
    if (c.circle) {
      oc.shape = Collider::Shape::Circle;
      oc.radius = 0.5f;
    } else {
      oc.size = {1, 1};
    }
    other.setPosition({1 + c.gapPx * kPx, 0, 0});
    zone.addBehaviour(std::make_unique<ZoneProbe>(seen));
    s.frame(kDt);
    EXPECT_EQ(!seen.empty(), c.overlaps);
  }
}

TEST_F(PhysicsTest, MovedAndRescaledObjectsAreFoundWhereTheyNowAre) {
  SceneObject& key = box("Key", {0, 0}, {100, 100});
  SceneObject& holder = scene.createObject("Holder", canvas);
  SceneObject& coin = box("Coin", {0, 0}, {100, 100}, false, &holder);
  holder.setLocalPosition({0, -400, 0});
  frames(1);
  ASSERT_EQ(at({0, 0}), &key);
  ASSERT_EQ(at({0, -400}), &coin);

  key.setPosition({300 * kPx, 200 * kPx, 0});  // no step between the move and the query
  EXPECT_EQ(at({0, 0}), nullptr);
  EXPECT_EQ(at({300, 200}), &key);

  holder.setLocalPosition({-300, -400, 0});  // a parent's move carries the child's collider
  EXPECT_EQ(at({0, -400}), nullptr);
  EXPECT_EQ(at({-300, -400}), &coin);

  key.setLocalScale({3, 3, 1});  // 300 px wide now
  EXPECT_EQ(at({440, 200}), &key);
  key.setLocalScale({1, 1, 1});
  EXPECT_EQ(at({440, 200}), nullptr);
}

TEST_F(PhysicsTest, CollidersTakeWorldSizeThroughTheScaledCanvas) {
  struct Case {
    const char* what;
    std::function<void(SceneObject&, Collider&)> setup;
    Vec2 inside, outside;  // canvas pixels
  };
  const Case cases[] = {
      {"box 128 px is one world unit", [](SceneObject&, Collider& c) { c.size = {128, 128}; }, {60, 60}, {70, 0}},
      {"offset moves the centre", [](SceneObject&, Collider& c) { c.size = {128, 128}; c.offset = {200, 0}; },
       {260, 0}, {0, 0}},
      {"circle radius 64 px",
       [](SceneObject&, Collider& c) { c.shape = Collider::Shape::Circle; c.radius = 64; }, {0, 62}, {46, 46}},
      {"rotation turns the box",
       [](SceneObject& o, Collider& c) { c.size = {256, 64}; o.setLocalEulerAngles({0, 0, 90}); }, {0, 120}, {120, 0}},
      {"own scale grows the box", [](SceneObject& o, Collider& c) { c.size = {128, 128}; o.setLocalScale({2, 2, 1}); },
       {120, 0}, {140, 0}},
      {"a mirror flips the offset",
       [](SceneObject& o, Collider& c) { c.size = {128, 128}; c.offset = {200, 0}; o.setLocalScale({-1, 1, 1}); },
       {-200, 0}, {200, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    SceneObject& canvasRoot = s.createObject("Canvas");
    canvasRoot.setLocalScale({kPx, kPx, 1});
    SceneObject& thing = s.createObject("Thing", &canvasRoot);
    c.setup(thing, thing.addCollider());
    EXPECT_EQ(s.physics().pointQuery(c.inside * kPx), &thing);
    EXPECT_EQ(s.physics().pointQuery(c.outside * kPx), nullptr);
  }
}

TEST_F(PhysicsTest, DisabledColliderOrHiddenObjectExitsAndIsNotFound) {
  struct Case {
    const char* what;
    std::function<void(SceneObject&)> takeOut, putBack;
    Log exits;
  };
  const Case cases[] = {
      // The key's own behaviours are still live, so its zone hears the exit too and clears its record.
      {"collider disabled", [](SceneObject& k) { k.collider()->enabled = false; },
       [](SceneObject& k) { k.collider()->enabled = true; }, {"Zone:exit:Key", "Key:exit:Zone"}},
      {"object hidden", [](SceneObject& k) { k.setActive(false); }, [](SceneObject& k) { k.setActive(true); },
       {"Zone:exit:Key"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log seen;
    Scene s;
    SceneObject& zone = s.createObject("Zone");
    Collider& zc = zone.addCollider();
    zc.size = {2, 2};
    zc.isTrigger = true;
    zone.addBehaviour(std::make_unique<ZoneProbe>(seen));
    SceneObject& key = s.createObject("Key");
    key.addCollider().size = {2, 2};
    key.setPosition({1.5f, 0, 0});  // half over the zone; x = 2 is the key's alone
    key.addBehaviour(std::make_unique<ZoneProbe>(seen));
    s.frame(kDt);
    ASSERT_EQ(s.physics().pointQuery({2, 0}), &key);

    c.takeOut(key);
    seen.clear();
    s.frame(kDt);
    EXPECT_EQ(seen, c.exits);
    EXPECT_EQ(s.physics().pointQuery({2, 0}), nullptr);
    seen.clear();
    key.setPosition({-1.5f, 0, 0});  // moved while out: it must come back where it now is
    s.frame(kDt);
    EXPECT_THAT(seen, IsEmpty());

    c.putBack(key);
    s.frame(kDt);
    EXPECT_THAT(seen, ElementsAre("Zone:enter:Key", "Key:enter:Zone"));
    EXPECT_EQ(s.physics().pointQuery({-2, 0}), &key);
    EXPECT_EQ(s.physics().pointQuery({2, 0}), nullptr);
  }
}

TEST_F(PhysicsTest, RemovingOrHidingInAStayHookIsSafeAndTheGoneSideHearsNoMore) {
  // Zone (trigger) holds Key and Lid. In its first stay, one side takes a side away.
  enum class Actor { Zone, Key };
  struct Case {
    const char* what;
    Actor actor;
    std::function<void(Scene&, SceneObject& zone, SceneObject& key)> act;
    Log firstStep, later;
  };
  const Case cases[] = {
      {"zone removes the key", Actor::Zone, [](Scene& s, SceneObject&, SceneObject& key) { s.destroy(&key); },
       {"Zone:stay:Key", "Zone:exit:Key", "Zone:stay:Lid", "Lid:stay:Zone"}, {"Zone:stay:Lid", "Lid:stay:Zone"}},
      {"zone removes itself", Actor::Zone, [](Scene& s, SceneObject& zone, SceneObject&) { s.destroy(&zone); },
       {"Zone:stay:Key", "Key:exit:Zone", "Lid:exit:Zone"}, {}},
      // The zone's later stay with Lid must not go out once the zone is hidden.
      {"key hides the zone", Actor::Key, [](Scene&, SceneObject& zone, SceneObject&) { zone.setActive(false); },
       {"Zone:stay:Key", "Key:stay:Zone", "Key:exit:Zone", "Lid:exit:Zone"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    Scene s;
    SceneObject& zone = s.createObject("Zone");
    Collider& zc = zone.addCollider();
    zc.size = {4, 4};
    zc.isTrigger = true;
    SceneObject& key = s.createObject("Key");
    key.addCollider().size = {1, 1};
    key.setPosition({-1, 0, 0});
    SceneObject& lid = s.createObject("Lid");
    lid.addCollider().size = {1, 1};
    lid.setPosition({1, 0, 0});
    ZoneProbe& zoneProbe = probe(zone);
    ZoneProbe& keyProbe = probe(key);
    probe(lid);
    s.frame(kDt);  // enters

    bool done = false;
    const char* partner = c.actor == Actor::Zone ? "Key" : "Zone";
    (c.actor == Actor::Zone ? zoneProbe : keyProbe).onStayDo = [&, partner](SceneObject& other) {
      if (done || other.name() != partner) return;
      done = true;
      c.act(s, zone, key);
    };
    log.clear();
    s.frame(kDt);
    EXPECT_EQ(log, c.firstStep);
    for (int i = 0; i < 2; ++i) {
      log.clear();
      s.frame(kDt);
      EXPECT_EQ(log, c.later);
    }
    EXPECT_EQ(s.physics().trackedCount(), 2u);
  }
}

TEST_F(PhysicsTest, DrawingOrderIsThePreOrderWalk) {
  // Walk: Back, Back/Shelf, Back/Shelf/Cup, Back/Lamp, Front.
  SceneObject& back = scene.createObject("Back", canvas);
  SceneObject& shelf = scene.createObject("Shelf", &back);
  SceneObject& cup = scene.createObject("Cup", &shelf);
  SceneObject& lamp = scene.createObject("Lamp", &back);
  SceneObject& front = scene.createObject("Front", canvas);
  struct Case {
    const SceneObject* a;
    const SceneObject* b;
    bool after;
  };
  for (const Case& c : {Case{&shelf, &back, true}, Case{&back, &shelf, false}, Case{&cup, &back, true},
                        Case{&back, &cup, false}, Case{&lamp, &cup, true}, Case{&cup, &lamp, false},
                        Case{&front, &cup, true}, Case{&cup, &front, false}, Case{&lamp, &lamp, false}}) {
    SCOPED_TRACE(c.a->name() + " vs " + c.b->name());
    EXPECT_EQ(drawnAfter(*c.a, *c.b), c.after);
  }
}

TEST_F(PhysicsTest, PointQueryReturnsTheTopmostAndLooksUnderTheIgnoredSubtree) {
  // Drawing order: Door, Lock (Door's child), Key, KeyTag (Key's child); all contain (0, 0).
  SceneObject& door = box("Door", {0, 0}, {400, 400});
  SceneObject& lock = box("Lock", {0, 0}, {100, 100}, false, &door);
  SceneObject& key = box("Key", {0, 0}, {150, 150});
  SceneObject& tag = box("KeyTag", {0, 0}, {50, 50}, true, &key);
  frames(1);

  struct Case {
    const SceneObject* ignore;
    const SceneObject* found;
  };
  for (const Case& c : {Case{nullptr, &tag}, Case{&key, &lock}, Case{&tag, &key}, Case{&door, &tag}}) {
    SCOPED_TRACE(c.ignore ? c.ignore->name() : "nothing ignored");
    EXPECT_EQ(at({0, 0}, c.ignore), c.found);
  }
  EXPECT_EQ(at({180, 180}), &door);  // only the door reaches here

  door.setAsLastSibling();  // now the door and its lock are drawn over the key
  EXPECT_EQ(at({0, 0}), &lock);
  lock.collider()->enabled = false;
  EXPECT_EQ(at({0, 0}), &door);
}

TEST_F(PhysicsTest, DynamicBallIsStoppedBySolidWallsAndItsObjectFollows) {
  struct Case {
    const char* what;
    RigidBody::Type type;
    bool wallIsTrigger;
    float endX, endVx;  // world units after one second at 3 units/s
    bool movingAtEnd;
  };
  // The wall's face is at x = 1.75; the ball's radius is 0.25.
  const Case cases[] = {
      {"dynamic ball against a solid wall", RigidBody::Type::Dynamic, false, 1.5f, 0, false},
      {"dynamic ball through a trigger", RigidBody::Type::Dynamic, true, 3, 3, true},
      {"kinematic body ignores walls", RigidBody::Type::Kinematic, false, 3, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    SceneObject& room = s.createObject("Canvas");
    room.setLocalScale({kPx, kPx, 1});
    SceneObject& wall = s.createObject("Wall", &room);
    wall.setLocalPosition({256, 0, 0});
    Collider& wc = wall.addCollider();
    wc.size = {64, 1280};
    wc.isTrigger = c.wallIsTrigger;
    SceneObject& ball = s.createObject("Ball", &room);
    Collider& bc = ball.addCollider();
    bc.shape = Collider::Shape::Circle;
    bc.radius = 32;
    RigidBody& rb = ball.addRigidBody();  // added after the collider: the body changes type
    rb.type = c.type;

    for (int i = 0; i < 60; ++i) {
      rb.velocity = {3, 0};  // as a tilt level sets it every frame
      s.frame(kDt);
    }
    EXPECT_NEAR(ball.position().x, c.endX, 0.03f);
    EXPECT_NEAR(ball.position().y, 0, 1e-4f);
    EXPECT_NEAR(rb.velocity.x, c.endVx, 0.05f);
    // A frame too short for a physics step changes nothing, yet a rolling body still rolls.
    s.frame(kDt / 4);
    EXPECT_EQ(s.physics().bodiesMoving(), c.movingAtEnd);

    // The game puts the ball back: the body goes with its object.
    ball.setPosition({0, 0, 0});
    rb.velocity = {0, 0};
    s.frame(kDt);
    EXPECT_FALSE(s.physics().bodiesMoving()) << "at rest";
    rb.velocity = {3, 0};
    EXPECT_TRUE(s.physics().bodiesMoving()) << "a new velocity, not stepped yet";
    s.frame(kDt);
    EXPECT_NEAR(ball.position().x, 3 * kDt, 1e-3f) << "one step at the new velocity";
    EXPECT_TRUE(s.physics().bodiesMoving());
    rb.velocity = {0, 0};
    s.frame(kDt);
    EXPECT_FALSE(s.physics().bodiesMoving());
  }
}

TEST_F(PhysicsTest, BadColliderIsLeftOutWithALogLineAndReturnsWhenFixed) {
  struct Case {
    const char* what;
    std::function<void(SceneObject&)> breakIt, fixIt;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"zero width", [](SceneObject& o) { o.collider()->size = {0, 100}; },
       [](SceneObject& o) { o.collider()->size = {100, 100}; }},
      {"broken position", [nan](SceneObject& o) { o.setLocalPosition({nan, 0, 0}); },
       [](SceneObject& o) { o.setLocalPosition({0, 0, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DebugLog::global().setEcho(false);
    DebugLog::global().clear();
    Log seen;
    Scene s;
    SceneObject& zone = s.createObject("Zone");
    Collider& zc = zone.addCollider();
    zc.size = {1, 1};
    zc.isTrigger = true;
    zone.addBehaviour(std::make_unique<ZoneProbe>(seen));
    SceneObject& odd = s.createObject("Odd");
    odd.addCollider();
    c.breakIt(odd);
    s.frame(kDt);
    s.frame(kDt);
    EXPECT_EQ(s.physics().pointQuery({10, 10}), nullptr);
    EXPECT_THAT(seen, IsEmpty());
    ASSERT_EQ(DebugLog::global().lines().size(), 1u);  // once, not at every step
    EXPECT_THAT(DebugLog::global().lines()[0], HasSubstr("Odd"));

    c.fixIt(odd);
    s.frame(kDt);
    EXPECT_THAT(seen, ElementsAre("Zone:enter:Odd"));
    EXPECT_EQ(s.physics().pointQuery({10, 10}), &odd);
    DebugLog::global().clear();
    DebugLog::global().setEcho(true);
  }
}

}  // namespace
}  // namespace kh
