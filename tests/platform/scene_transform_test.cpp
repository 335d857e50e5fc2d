// Transforms and the tree: world and local space under scaled and rotated parents,
// reparenting, sibling order, and finding objects by name and path.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/scene/scene.h"

namespace kh {
namespace {

// Checks transforms and lookups against results worked out by hand. The fixture builds one moved,
// doubled and turned parent with a child below it, and the tests move these about or add objects
// beside them. A local point is scaled, then turned, then moved on its way to the world, and
// setting a world value runs the same steps backwards. Turning leaves small rounding errors, so
// positions and angles are compared within this tolerance, while tree order and object identity
// are compared exactly.
constexpr float kTol = 1e-4f;

void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, kTol);
  EXPECT_NEAR(got.y, want.y, kTol);
  EXPECT_NEAR(got.z, want.z, kTol);
}

class SceneTransformTest : public ::testing::Test {
 protected:
  // The scene owns both objects and the fixture only points at them, so a test must not destroy
  // them and go on using these pointers.
  SceneTransformTest() {
    // Parent at (2, 1), scaled 2, turned a quarter turn anticlockwise.
    parent = &scene.createObject("Parent");
    parent->setLocalPosition({2, 1, 0});
    parent->setLocalScale({2, 2, 1});
    parent->setLocalEulerAngles({0, 0, 90});
    child = &scene.createObject("Child", parent);
  }
  Scene scene;
  SceneObject* parent;
  SceneObject* child;
};

TEST_F(SceneTransformTest, WorldPositionUnderAScaledRotatedParent) {
  child->setLocalPosition({1, 0, 0.5f});
  expectNear(child->position(), {2, 3, 0.5f});  // (1,0) scaled to (2,0), turned to (0,2), moved by (2,1)
  child->setPosition({0, 1, 0});
  // Backwards from the world: (0,1) less (2,1) is (-2,0), a quarter turn clockwise gives (0,2),
  // and halving gives (0,1).
  expectNear(child->localPosition(), {0, 1, 0});
  expectNear(child->position(), {0, 1, 0});

  SceneObject& grandchild = scene.createObject("Grand", child);
  child->setLocalEulerAngles({0, 0, 90});
  grandchild.setLocalPosition({1, 0, 0});
  expectNear(grandchild.position(), {-2, 1, 0});  // half turn in all: (1,0) -> (-2,0) from the child
  EXPECT_NEAR(grandchild.eulerAngles().z, 180, kTol);
}

TEST_F(SceneTransformTest, EulerAnglesAreReportedInZeroToThreeSixty) {
  for (auto [set, read] : {std::pair{-90.f, 270.f}, {450.f, 90.f}, {360.f, 0.f}, {-720.f, 0.f}}) {
    child->setLocalEulerAngles({0, 0, set});
    EXPECT_NEAR(child->localEulerAngles().z, read, kTol) << set;
    // The exact bounds add to the tolerance above, which would accept a reading just below 0 where
    // 0 is wanted. 360 itself must read as 0.
    EXPECT_GE(child->localEulerAngles().z, 0);
    EXPECT_LT(child->localEulerAngles().z, 360);
  }
  child->setLocalEulerAngles({0, 0, 300});
  EXPECT_NEAR(child->eulerAngles().z, 30, kTol);  // 300 + the parent's 90
  child->setEulerAngles({0, 0, 0});
  // A world turn of 0 under a parent at 90 needs -90, which is reported as 270.
  EXPECT_NEAR(child->localEulerAngles().z, 270, kTol);
}

TEST_F(SceneTransformTest, SetParentKeepsTheWorldPlaceTurnAndSize) {
  child->setLocalPosition({1, 0, 0});
  child->setLocalEulerAngles({0, 0, 10});
  SceneObject& other = scene.createObject("Other");
  other.setLocalPosition({-3, 0, 0});
  other.setLocalScale({0.5f, 0.5f, 1});

  child->setParent(&other);
  EXPECT_EQ(child->parent(), &other);
  expectNear(child->position(), {2, 3, 0});
  // The local 10 plus the old parent's 90; the new parent is not turned.
  EXPECT_NEAR(child->eulerAngles().z, 100, kTol);
  expectNear(child->localScale(), {4, 4, 1});  // world size 2 under a parent of 0.5
  EXPECT_EQ(parent->childCount(), 0u);
  EXPECT_EQ(other.child(0), child);

  child->setParent(parent, false);  // keep the local values instead
  // The first move left the child at local (10,6): (2,3) less (-3,0) is (5,3), divided by 0.5.
  // With false those numbers stay and the world place changes instead.
  expectNear(child->localPosition(), {10, 6, 0});
}

TEST_F(SceneTransformTest, SetParentRefusesCyclesAndRemovedParents) {
  SceneObject& grand = scene.createObject("Grand", child);
  // Putting an object below its own descendant would cut both off from the root, so the call
  // leaves the tree as it was. The same goes for an object as its own parent.
  parent->setParent(&grand);
  EXPECT_EQ(parent->parent(), &scene.root());
  parent->setParent(parent);
  EXPECT_EQ(parent->parent(), &scene.root());

  SceneObject& gone = scene.createObject("Gone");
  scene.destroy(&gone);
  child->setParent(&gone);
  EXPECT_EQ(child->parent(), parent) << "moving under a removed object would lose it";
}

TEST_F(SceneTransformTest, SiblingIndexSetsTheDrawingOrder) {
  SceneObject& b = scene.createObject("B", parent);
  SceneObject& c = scene.createObject("C", parent);
  auto names = [&] {
    std::vector<std::string> n;
    for (auto& o : parent->children()) n.push_back(o->name());
    return n;
  };
  c.setSiblingIndex(0);
  EXPECT_THAT(names(), ::testing::ElementsAre("C", "Child", "B"));
  EXPECT_EQ(c.siblingIndex(), 0);
  c.setAsLastSibling();
  EXPECT_THAT(names(), ::testing::ElementsAre("Child", "B", "C"));
  b.setSiblingIndex(99);  // clamped to the end
  EXPECT_THAT(names(), ::testing::ElementsAre("Child", "C", "B"));
  // A negative index is clamped to 0, the front.
  b.setSiblingIndex(-5);
  EXPECT_THAT(names(), ::testing::ElementsAre("B", "Child", "C"));
}

TEST_F(SceneTransformTest, FindReturnsTheFirstShownObjectOfThatName) {
  SceneObject& hiddenBranch = scene.createObject("Branch");
  SceneObject& deep = scene.createObject("Door", &hiddenBranch);
  hiddenBranch.setActive(false);
  SceneObject& hiddenDoor = scene.createObject("Door");
  hiddenDoor.setActive(false);
  // Neither Door counts as shown: one is active itself but sits in a hidden branch, the other is
  // hidden directly.
  EXPECT_EQ(scene.find("Door"), nullptr);

  SceneObject& shown = scene.createObject("Door", child);
  EXPECT_EQ(scene.find("Door"), &shown);
  hiddenBranch.setActive(true);
  // The deep Door was made earlier, but Parent comes before Branch under the root, so age does not
  // decide.
  EXPECT_EQ(scene.find("Door"), &shown) << "tree order: Parent's subtree comes first";
  scene.destroy(&shown);
  // The removed object drops out of the search at once, without waiting for the frame to end.
  EXPECT_EQ(scene.find("Door"), &deep);
  EXPECT_EQ(scene.find("Root"), nullptr) << "the root is not a findable object";
  EXPECT_EQ(scene.find(""), nullptr);
}

TEST_F(SceneTransformTest, FindPathWalksNamesBelowAnObjectShownOrNot) {
  SceneObject& grand = scene.createObject("Grand", child);
  child->setActive(false);
  struct Case {
    const char* path;
    SceneObject* want;
  };
  // Each name matches a direct child only, so "Grand" is not found from Parent although it lies
  // deeper. A "." stands for the object itself.
  for (Case c : {Case{"Child", child}, Case{"Child/Grand", &grand}, Case{"Child/Missing", nullptr},
                 Case{"Missing/Grand", nullptr}, Case{"Grand", nullptr}, Case{"./Child", child}}) {
    EXPECT_EQ(parent->findPath(c.path), c.want) << c.path;
  }
  EXPECT_EQ(scene.root().findPath("Parent/Child/Grand"), &grand);
  // The path starts with Root, whereas findPath on the root starts below it, so the one cannot be
  // passed straight to the other.
  EXPECT_EQ(grand.path(), "Root/Parent/Child/Grand");
}

TEST_F(SceneTransformTest, ContainsWorldPointFollowsSizePivotAndTurn) {
  child->setSize({2, 1});  // in the child's own units: 4 x 2 in the world, turned upright
  expectNear(child->position(), {2, 1, 0});
  // The pivot is still central, so the upright box spans x 1 to 3 and y -1 to 3. 2.9 is just
  // inside and x 3.5 is outside.
  EXPECT_TRUE(child->containsWorldPoint({2, 2.9f}));
  EXPECT_FALSE(child->containsWorldPoint({3.5f, 1}));
  child->setPivot({0, 0});
  // With the pivot in the corner, the box grows from (2,1) up to y 5 and left to x 0, so x 2.5 now
  // misses.
  EXPECT_TRUE(child->containsWorldPoint({1.5f, 4.5f}));
  EXPECT_FALSE(child->containsWorldPoint({2.5f, 2}));
}

}  // namespace
}  // namespace kh
