// The archery room (level 27): the rule that decides a hit, the spread the landing point is
// drawn from, and, on the real template, a second shot loosed while the first is in flight.
#include <gtest/gtest.h>

#include <string>

#include "levels/tap_animate/archery_shot.h"
#include "platform/content/content_library.h"
#include "platform/core/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

using tap_animate::ArrowShot;

TEST(ArcheryShot, OnlyALandingInTheGoldSquareHits) {
  struct Case {
    ArrowShot shot;
    bool hits;
  };
  const Case cases[] = {
      {{0, 0}, true},     {{10, -10}, true},  {{-10, 10}, true},  {{10, 10}, true},  {{-10, -10}, true},
      {{11, 0}, false},   {{-11, 0}, false},  {{0, 11}, false},   {{0, -11}, false}, {{10, 11}, false},
      {{-30, -30}, false}, {{29, 29}, false}, {{3, -19}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tap_animate::hitsGold(c.shot), c.hits) << "a = " << c.shot.a << ", b = " << c.shot.b;
}

// Every possible shot is drawn as it counts: a hit's tip well inside the drawn gold, a miss's
// tip clear of it on the axis that missed.
TEST(ArcheryShot, EveryHitIsDrawnInTheGoldAndEveryMissOutsideIt) {
  for (int a = tap_animate::kShotSpreadMin; a < tap_animate::kShotSpreadEnd; ++a)
    for (int b = tap_animate::kShotSpreadMin; b < tap_animate::kShotSpreadEnd; ++b) {
      const float x = std::abs(tap_animate::landingOffset(a)), y = std::abs(tap_animate::landingOffset(b));
      const float inside = tap_animate::kDrawnGoldHalfWidth - 2, outside = tap_animate::kDrawnGoldHalfWidth + 2;
      if (tap_animate::hitsGold({a, b}))
        EXPECT_TRUE(x <= inside && y <= inside) << a << ", " << b;
      else
        EXPECT_TRUE(x >= outside || y >= outside) << a << ", " << b;
      EXPECT_LE(std::max(x, y), 31.0f) << "off the target's red: " << a << ", " << b;
    }
}

TEST(ArcheryShot, OffsetsAreDrawnFromMinusThirtyUpToButNotIncludingThirty) {
  Random random(27);
  int lowest = 0, highest = 0, hits = 0;
  const int shots = 20000;
  for (int i = 0; i < shots; ++i) {
    ArrowShot s = tap_animate::drawShot(random);
    for (int v : {s.a, s.b}) {
      ASSERT_GE(v, -30);
      ASSERT_LE(v, 29);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    hits += tap_animate::hitsGold(s);
  }
  EXPECT_EQ(lowest, -30);
  EXPECT_EQ(highest, 29);
  // (21/60)^2 of the shots, about 2450: far from none and far from all.
  EXPECT_GT(hits, shots / 20);
  EXPECT_LT(hits, shots / 5);
}

// Seed 498 draws a miss, (-6, -22), then a hit, (6, -10). The hit's flag is raised when it is
// drawn, so the door opens as soon as the first shot is over, with the arrow where the second
// one sent it.
TEST(ArcheryRoom, ASecondShotInFlightHasItsOwnDrawAndOpensTheDoor) {
  PointerRig rig;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  std::string error;
  SceneObject* room = lib.instantiate("Prefabs/Level_27", *rig.canvas, &error);
  ASSERT_NE(room, nullptr) << error;
  runFrames(rig.scene, 1);
  SceneObject* bow = room->findPath("Bow");
  SceneObject* arrow = room->findPath("Arrow");
  SceneObject* held = room->findPath("BowReady");
  SceneObject* flying = room->findPath("Range/ArrowReady");
  SceneObject* closeDoor = room->findPath("CloseDoor");
  ASSERT_TRUE(bow && arrow && held && flying && closeDoor && bow->button() && arrow->button() && held->button());
  bow->button()->click();
  arrow->button()->click();

  Random::global().seed(498);
  held->button()->click();
  runFrames(rig.scene, 12);
  held->button()->click();  // the arrow is still being drawn
  runFrames(rig.scene, 60);
  EXPECT_NEAR(flying->localPosition().x, 110 + tap_animate::landingOffset(6), 0.01f);
  EXPECT_NEAR(flying->localPosition().y, 170 + tap_animate::landingOffset(-10), 0.01f);
  EXPECT_TRUE(closeDoor->activeSelf());
  runFrames(rig.scene, 14);  // 1.3 s after the first press, and the door's 0.1 s
  EXPECT_FALSE(closeDoor->activeSelf());
  EXPECT_TRUE(room->findPath("OpenDoor")->activeSelf());
  EXPECT_TRUE(flying->activeSelf());
  EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
}  // namespace kh::test
