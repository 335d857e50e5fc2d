// Copying an object's subtree in code.
#include <gtest/gtest.h>

#include "platform/scene/clone.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "platform/physics/physics.h"

namespace kh {
namespace {

// Clones an object with a child and widgets under the same scene root, then checks the copied
// state, where its references point, and that later changes stay on one side.
TEST(SceneClone, CopiesTheSubtreeWithItsWidgetsAndPointsInnerReferencesAtTheCopy) {
  Scene scene;
  SceneObject& ball = scene.createObject("FireBall");
  ball.setActive(false);
  ball.setLocalPosition({10, 20, 0});
  ball.setSize({40, 40});
  ball.addImage().setColor({1, 0.5f, 0, 1});
  ball.addCollider().isTrigger = true;
  SceneObject& check = scene.createObject("Check", &ball);
  Toggle& t = ball.addToggle();
  // The toggle refers to a child inside the cloned subtree, so the copy's toggle must refer to the
  // copied child, not to this one.
  t.graphic = check.ref();
  int clicks = 0;
  ball.addButton().onClick.push_back([&] { ++clicks; });

  SceneObject& copy = cloneObject(ball, scene.root());
  EXPECT_EQ(copy.name(), "FireBall");
  EXPECT_FALSE(copy.activeSelf());  // flags are copied as they are
  EXPECT_EQ(copy.localPosition(), (Vec3{10, 20, 0}));
  ASSERT_NE(copy.image(), nullptr);
  EXPECT_EQ(&copy.image()->object(), &copy);
  EXPECT_FLOAT_EQ(copy.image()->color().g, 0.5f);
  ASSERT_NE(copy.collider(), nullptr);
  EXPECT_TRUE(copy.collider()->isTrigger);
  ASSERT_EQ(copy.childCount(), 1u);
  EXPECT_EQ(copy.toggle()->graphic.get(), copy.child(0));
  copy.button()->click();
  // The listener is copied along with its capture by reference, so clicking the copy raises this
  // test's own counter.
  EXPECT_EQ(clicks, 1);

  // The copy is its own object: changing it leaves the original alone.
  copy.setActive(true);
  copy.image()->setColor({0, 0, 1, 1});
  EXPECT_FALSE(ball.activeSelf());
  EXPECT_FLOAT_EQ(ball.image()->color().b, 0.0f);
  EXPECT_TRUE(copy.activeInHierarchy());
}

}  // namespace
}  // namespace kh
