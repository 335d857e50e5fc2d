// Where a let-go object lands: the place whose rectangle, grown by a thumb's reach, holds the
// drop point; the nearest of two in reach; none outside; the room's own test and hidden
// places respected; a scaled group measured in its places' own pixels.
#include <gtest/gtest.h>

#include "mechanics/drop_place.h"
#include "platform/scene/scene.h"

namespace kh {
namespace {

struct TwoPlaces {
  Scene scene;
  SceneObject* group = nullptr;
  SceneObject* left = nullptr;
  SceneObject* right = nullptr;

  TwoPlaces() {
    group = &scene.createObject("Places");
    left = &scene.createObject("Left", group);
    right = &scene.createObject("Right", group);
    left->setSize({100, 100});
    right->setSize({100, 100});
    right->setLocalPosition({130, 0, 0});
  }

  SceneObject* at(Vec2 p, const std::function<bool(const SceneObject&)>& takes = [](const SceneObject&) { return true; }) {
    return placeUnder({group}, p, takes);
  }
};

TEST(DropPlace, ThePlaceUnderThePointWithinAThumbsReachOfItsEdge) {
  TwoPlaces t;
  struct Case {
    Vec2 point;
    SceneObject* TwoPlaces::*want;
  };
  const Case cases[] = {
      {{0, 0}, &TwoPlaces::left},      // the middle
      {{0, 40}, &TwoPlaces::left},     // inside, near the top
      {{0, 70}, &TwoPlaces::left},     // 20 px above the top: still a hit
      {{130, -65}, &TwoPlaces::right}, // 15 px below the other's bottom
      {{60, 0}, &TwoPlaces::left},     // in reach of both, nearer the left one's middle
      {{72, 0}, &TwoPlaces::right},    // in reach of both, nearer the right one's middle
  };
  for (const Case& c : cases) EXPECT_EQ(t.at(c.point), t.*c.want) << c.point.x << "," << c.point.y;
  EXPECT_EQ(t.at({0, 80}), nullptr);     // 30 px above the top: too far
  EXPECT_EQ(t.at({-80, 0}), nullptr);    // beside it, 30 px out
}

TEST(DropPlace, SkipsPlacesTheRoomRefusesAndHiddenOnes) {
  TwoPlaces t;
  EXPECT_EQ(t.at({60, 0}, [&](const SceneObject& p) { return &p != t.left; }), t.right);
  EXPECT_EQ(t.at({0, 0}, [&](const SceneObject& p) { return &p != t.left; }), nullptr);
  t.left->setActive(false);
  EXPECT_EQ(t.at({60, 0}), t.right);
  EXPECT_EQ(placeUnder({nullptr, t.group}, {130, 0}, [](const SceneObject&) { return true; }), t.right);
}

TEST(DropPlace, AScaledGroupIsMeasuredInItsPlacesOwnPixels) {
  TwoPlaces t;
  t.group->setLocalScale({2, 2, 1});
  EXPECT_EQ(t.at({0, 130}), t.left);     // 15 of its own pixels above the top
  EXPECT_EQ(t.at({0, 160}), nullptr);    // 30 of its own pixels above the top
  EXPECT_EQ(t.at({260, 0}), t.right);
}

}  // namespace
}  // namespace kh
