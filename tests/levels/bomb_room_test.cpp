// Level 33 on its real template, for what a walkthrough cannot set up: the bomb and the
// matches share one zone record, yet an object lying still on the bomb's place speaks for
// neither of them. Carried elsewhere, the other one does nothing; carried onto the place,
// over the still one, it counts.
#include <gtest/gtest.h>

#include <string>

#include "levels/zones/l33_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

class BombRoom : public ::testing::Test {
 protected:
  void open() {
    std::string error;
    room = lib.instantiate("Prefabs/Level_33", *rig.canvas, &error);
    ASSERT_NE(room, nullptr) << error;
    runFrames(rig.scene, 1);
  }
  void close() {
    rig.scene.destroy(room);
    runFrames(rig.scene, 1);
  }
  SceneObject* find(const std::string& name) { return room->findPath(name); }
  static Vec2 px(const SceneObject& o) { return {o.position().x * 128, o.position().y * 128}; }

  PointerRig rig;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  SceneObject* room = nullptr;
};

TEST_F(BombRoom, AnObjectLyingStillOnThePlaceSpeaksForNeitherObject) {
  struct Case {
    const char* still;
    const char* carried;
  };
  for (const Case& c : {Case{"Machis", "MoveBomb"}, Case{"MoveBomb", "Machis"}}) {
    SCOPED_TRACE(std::string(c.carried) + " carried, " + c.still + " lying on the place");
    open();
    ASSERT_TRUE(BehaviourRegistry::global().call(*room->behaviours()[0], "OnClick_Hide",
                                                 HandlerArg::object(find("HidePlace"))));
    SceneObject* still = find(c.still);
    SceneObject* carried = find(c.carried);
    SceneObject* place = find("PlaceBomb");
    SceneObject* blast = find("Blast");
    ASSERT_TRUE(still && carried && place && blast && still->activeSelf() && carried->activeSelf());
    still->setPosition(place->position());
    runFrames(rig.scene, 2);
    ASSERT_EQ(L33_Intersect::intersect.get(), place) << "the still one should fill the shared record";

    // Carried away from the place: nothing is placed and nothing goes off.
    const Vec2 home = px(*carried), away{250, -150};
    rig.press(home);
    for (int i = 1; i <= 10; ++i) rig.press(home + (away - home) * (i / 10.0f));
    EXPECT_TRUE(carried->activeSelf());
    EXPECT_TRUE(still->activeSelf());
    EXPECT_TRUE(place->activeSelf());
    EXPECT_FALSE(place->image()->enabled());
    EXPECT_NEAR(blast->localScale().x, 0.001f, 1e-6f);
    rig.release(away);
    runFrames(rig.scene, 25);  // back home

    // Carried onto the place, where the still one lies too: it counts.
    rig.drag(px(*carried), px(*place), 12);
    runFrames(rig.scene, 2);
    EXPECT_FALSE(carried->activeSelf());
    if (std::string(c.carried) == "MoveBomb") {
      EXPECT_TRUE(place->image()->enabled());
    } else {
      EXPECT_FALSE(place->activeSelf());
      runFrames(rig.scene, 30);  // the blast, then the door's 0.1 s
      EXPECT_TRUE(find("OpenDoor")->activeSelf());
    }
    close();
  }
}

}  // namespace
}  // namespace kh::test
