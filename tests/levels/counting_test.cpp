// The counting rooms on their real templates, for what a walkthrough cannot set up or see:
// an overshooting column makes the pattern unreachable, a column outside 0 to 5 is ignored,
// a piece named with a negative number drops, and a field of the sums room is accepted
// only through its own operator.
#include <gtest/gtest.h>

#include <string>

#include "levels/counting/columns.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "tests/support/room_test.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

class CountingRoom : public RoomTest {
 protected:
  void call(const std::string& handler, const HandlerArg& arg) {
    ASSERT_TRUE(BehaviourRegistry::global().call(*room->behaviours()[0], handler, arg)) << handler;
  }
  void tapColumns(const std::string& buttonPrefix, const counting::ColumnCounts& taps) {
    for (size_t i = 0; i < taps.size(); ++i)
      for (int k = 0; k < taps[i]; ++k) room->findPath(buttonPrefix + std::to_string(i))->button()->click();
  }
};

TEST_F(CountingRoom, AnOvershotColumnLeavesThePatternUnreachable) {
  load("64");
  tapColumns("Pump_", {3, 4, 6, 6, 4, 2});
  runFrames(rig.scene, 30);
  EXPECT_TRUE(closeDoor->activeSelf());
  // The ball kept rising with the extra tap: three steps of 5.
  EXPECT_FLOAT_EQ(room->findPath("Stacks/Ball_0")->localPosition().y, 15.0f);
}

TEST_F(CountingRoom, ColumnsOutsideTheSixAreIgnored) {
  load("70");
  call("OnClick_PlusItems", HandlerArg::integer(-1));
  call("OnClick_PlusItems", HandlerArg::integer(6));
  tapColumns("Pot_", {2, 4, 6, 6, 4, 2});
  runFrames(rig.scene, 10);
  EXPECT_FALSE(closeDoor->activeSelf());
}

TEST_F(CountingRoom, PiecesShiftByTenTimesTheNumberInTheirName) {
  load("74");
  struct Case {
    const char* piece;
    const char* renamed;
    float shift;
  };
  const Case cases[] = {{"3", "3", 30}, {"2", "-2", -20}, {"7", "seven", 0}};
  for (const Case& c : cases) {
    SceneObject* piece = room->findPath(c.piece);
    ASSERT_NE(piece, nullptr) << c.piece;
    piece->setName(c.renamed);
    float before = piece->localPosition().y;
    piece->button()->click();
    EXPECT_FLOAT_EQ(piece->localPosition().y - before, c.shift) << c.renamed;
    EXPECT_FALSE(piece->button()->enabled()) << c.renamed;
  }
}

TEST_F(CountingRoom, ASumFieldIsAcceptedOnlyThroughItsOwnOperator) {
  load("72");
  InputField* plus = room->findPath("Slate/Plus")->inputField();
  InputField* minus = room->findPath("Slate/Minus")->inputField();
  plus->setText("9");
  minus->setText("8");
  call("OnClick_Edit", HandlerArg::text("-"));
  call("OnClick_Edit", HandlerArg::text("x"));
  EXPECT_TRUE(plus->interactable());
  EXPECT_FALSE(minus->interactable());
  runFrames(rig.scene, 30);
  EXPECT_TRUE(closeDoor->activeSelf());
}

}  // namespace
}  // namespace kh::test
