// Pointer dispatch driven by a scripted pointer in screen pixels: clicks, what blocks them,
// toggles, input-field focus and keyboard edits, scroll drags, sliders, pointer events.
#include "platform/scene/pointer_dispatch.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "tests/support/scene_harness.h"

namespace kh {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives pointer dispatch through a scripted rig and checks what reaches the components. A test
// builds objects on the rig's canvas, sends presses, held steps, releases, taps, drags or text
// edits, then reads click counters, component state or lists filled by callbacks. Positions have
// their origin at the centre with y upward. GoogleTest constructs the fixture anew for each test,
// so scene and counters start fresh. Derived fixtures prepare a text field or a scroll view in
// their constructors, and the parameterised one alters a button before a single tap.
class PointerDispatchTest : public ::testing::Test {
 protected:
  test::PointerRig rig;
  int clicksA = 0, clicksB = 0;
};

TEST_F(PointerDispatchTest, ScreenCentreIsWorldOrigin) {
  Vec2 w = rig.scene.camera().screenToWorld({360, 640});
  EXPECT_FLOAT_EQ(w.x, 0);
  EXPECT_FLOAT_EQ(w.y, 0);
  // Screen y grows downward while world y grows upward, so pixel row 0 is half the visible height
  // above the origin: 10 / 2 = 5.
  Vec2 top = rig.scene.camera().screenToWorld({360, 0});
  EXPECT_FLOAT_EQ(top.y, 5) << "the camera sees 10 units of height";
}

TEST_F(PointerDispatchTest, ClickIsAPressAndReleaseOnTheSameButton) {
  rig.button("A", {0, 0}, clicksA);
  rig.button("B", {0, 300}, clicksB);

  rig.press({0, 0});
  EXPECT_EQ(clicksA, 0) << "the press alone does not click";
  rig.release({60, 20});  // moved a little, still on A
  EXPECT_EQ(clicksA, 1);

  // Three gestures that must not click: A to B, B to A with a held step between, and empty space
  // to A. Both ends of a gesture have to agree.
  rig.press({0, 0});
  rig.release({0, 300});
  rig.press({0, 300});
  rig.step({0, 0}, true);
  rig.release({0, 0});
  rig.press({0, -400});  // nothing there
  rig.release({0, 0});
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);

  // Only the targets at press and release decide, so crossing A while held neither cancels B's
  // click nor gives A one.
  rig.press({0, 300});
  rig.step({0, 0}, true);  // wanders off and comes back before release
  rig.release({0, 300});
  EXPECT_EQ(clicksB, 1);
}

TEST_F(PointerDispatchTest, ClickOnAChildOfTheButtonCountsAndHeldStateShowsDuringThePress) {
  SceneObject& btn = rig.button("A", {0, 0}, clicksA);
  // The label covers the press point, so the hit lands on the child and has to be passed up to the
  // button that owns it.
  rig.rect("Label", {0, 0}, {50, 50}, &btn);
  rig.press({0, 0});
  EXPECT_TRUE(btn.button()->pressed());
  rig.release({0, 0});
  EXPECT_FALSE(btn.button()->pressed());
  EXPECT_EQ(clicksA, 1);
}

struct BlockCase {
  const char* name;
  // Runs after the button exists and before the tap, so whatever it adds to the canvas comes later
  // in sibling order and covers the button.
  std::function<void(test::PointerRig&, SceneObject& button)> arrange;
  int clicks;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BlockCase; failures then show the case name instead of raw bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class PointerBlockTest : public PointerDispatchTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PointerBlockTest, TapReachesTheButtonOnlyWhenNothingStopsIt) {
  SceneObject& btn = rig.button("Btn", {0, 0}, clicksA);
  // The Removed case destroys the button here, so from this point on only the counter is read, not
  // btn.
  GetParam().arrange(rig, btn);
  rig.tap({0, 0});
  EXPECT_EQ(clicksA, GetParam().clicks);
}

// Each case states the clicks one tap should give. The names become test name suffixes, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pointer, PointerBlockTest,
    ::testing::Values(
        BlockCase{"Plain", [](test::PointerRig&, SceneObject&) {}, 1},
        BlockCase{"PictureDrawnOver", [](test::PointerRig& r, SceneObject&) { r.rect("Picture", {0, 0}, {300, 300}); },
                  0},
        BlockCase{"PictureDrawnOverWithoutRaycast",
                  [](test::PointerRig& r, SceneObject&) {
                    // The picture still covers the button, but the pointer passes through it; with
                    // the default setting the same picture blocks the tap.
                    r.rect("Picture", {0, 0}, {300, 300}).image()->setRaycastTarget(false);
                  },
                  1},
        BlockCase{"PictureDrawnUnder",
                  [](test::PointerRig& r, SceneObject&) { r.rect("Picture", {0, 0}, {300, 300}).setSiblingIndex(0); },
                  1},
        BlockCase{"PictureMovedOverBySiblingIndex",
                  [](test::PointerRig& r, SceneObject& b) {
                    r.rect("Picture", {0, 0}, {300, 300});
                    // It is the button that moves to the end of the sibling order, above the
                    // picture, so the tap reaches it again.
                    b.setAsLastSibling();
                  },
                  1},
        BlockCase{"NotInteractable", [](test::PointerRig&, SceneObject& b) { b.button()->setInteractable(false); }, 0},
        BlockCase{"ButtonDisabled", [](test::PointerRig&, SceneObject& b) { b.button()->setEnabled(false); }, 0},
        BlockCase{"Hidden", [](test::PointerRig&, SceneObject& b) { b.setActive(false); }, 0},
        BlockCase{"ParentHidden", [](test::PointerRig& r, SceneObject&) { r.canvas->setActive(false); }, 0},
        BlockCase{"Removed", [](test::PointerRig& r, SceneObject& b) { r.scene.destroy(&b); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerDispatchTest, SwitchedOffButtonShowsNoPressAndWorksOnceSwitchedOn) {
  SceneObject& btn = rig.button("Btn", {0, 0}, clicksA);
  btn.button()->setEnabled(false);
  rig.press({0, 0});
  EXPECT_FALSE(btn.button()->pressed()) << "a switched-off button shows no press";
  // The release comes before the button is enabled, so the one click counted below must stem
  // entirely from the later tap.
  rig.release({0, 0});
  btn.button()->setEnabled(true);
  rig.tap({0, 0});
  EXPECT_EQ(clicksA, 1);
}

TEST_F(PointerDispatchTest, TapFlipsAToggleAndRaisesValueChanged) {
  SceneObject& t = rig.rect("Toggle", {0, 0}, {100, 100});
  Toggle& toggle = t.addToggle();
  std::vector<bool> seen;
  // Records the state after each flip. The toggle starts on, so two taps give false then true, and
  // the third, on a non-interactable toggle, adds nothing.
  toggle.onValueChanged.push_back([&](Toggle& x) { seen.push_back(x.isOn()); });
  rig.tap({0, 0});
  rig.tap({0, 0});
  toggle.setInteractable(false);
  rig.tap({0, 0});
  EXPECT_THAT(seen, ElementsAre(false, true));
  EXPECT_TRUE(toggle.isOn());
}

class PointerFieldTest : public PointerDispatchTest {
 protected:
  // The field spans y -50 to 50, which leaves the button at y 400 clear of it as a target for
  // ending an edit. Each ended edit appends the field's text to ends.
  PointerFieldTest() {
    fieldObj = &rig.rect("Field", {0, 0}, {400, 100});
    field = &fieldObj->addInputField();
    field->onEndEdit.push_back([this](InputField& f) { ends.push_back(f.text()); });
    rig.button("Elsewhere", {0, 400}, clicksA);
  }
  // The text goes to the rig without naming a field, so it changes this one only while it has
  // focus.
  void type(const std::string& s) { rig.edit({TextEdit::Insert, s}); }
  SceneObject* fieldObj;
  InputField* field;
  std::vector<std::string> ends;
};

TEST_F(PointerFieldTest, TapFocusesOnlyWhenInteractable) {
  field->setInteractable(false);
  rig.tap({0, 0});
  EXPECT_FALSE(field->focused());
  type("5");
  EXPECT_EQ(field->text(), "");
  field->setInteractable(true);
  rig.tap({0, 0});
  EXPECT_TRUE(field->focused());
  EXPECT_EQ(rig.scene.pointer().focusedField(), fieldObj);
  type("5");
  EXPECT_EQ(field->text(), "5");
}

TEST_F(PointerFieldTest, KeyboardEditsChangeTheTextAndSubmitEndsTheEditOnce) {
  rig.tap({0, 0});
  type("4");
  type("9");
  rig.edit({TextEdit::Backspace, ""});
  type("5");
  EXPECT_EQ(field->text(), "45");
  EXPECT_THAT(ends, IsEmpty());
  // Queued directly so that all three edits arrive in one frame. The first submit stores 45 and
  // drops focus, which leaves the 7 and the second submit without a target.
  rig.input.next.edits = {{TextEdit::Submit, ""}, {TextEdit::Insert, "7"}, {TextEdit::Submit, ""}};
  rig.scene.frame(test::kDt);
  EXPECT_THAT(ends, ElementsAre("45")) << "edits after the submit have no field";
  EXPECT_FALSE(field->focused());
  rig.tap({0, 400});
  type("1");
  EXPECT_THAT(ends, ElementsAre("45"));
  EXPECT_EQ(field->text(), "45");

  rig.tap({0, 0});
  rig.edit({TextEdit::Clear, ""});
  EXPECT_EQ(field->text(), "");
  rig.edit({TextEdit::Submit, ""});
  EXPECT_THAT(ends, ElementsAre("45", "")) << "an empty entry ends its edit too";
}

TEST_F(PointerFieldTest, TapElsewhereEndsTheEdit) {
  rig.tap({0, 0});
  type("58");
  rig.tap({0, 0});  // tapping the field again keeps editing
  EXPECT_THAT(ends, IsEmpty());
  rig.tap({0, 400});
  EXPECT_THAT(ends, ElementsAre("58"));
  EXPECT_EQ(clicksA, 1) << "the tap that ends the edit still clicks what it hits";
  // Focuses the field again without typing: the edit still ends with 58, so an unchanged text is
  // reported too.
  rig.tap({0, 0});
  rig.tap({0, -500});  // empty space
  EXPECT_THAT(ends, ElementsAre("58", "58"));
  EXPECT_FALSE(field->focused());
}

TEST_F(PointerFieldTest, HidingAFocusedFieldDropsItsFocus) {
  rig.tap({0, 0});
  fieldObj->setActive(false);
  EXPECT_FALSE(field->focused());
  // Typed while hidden, and the 2 below after showing again: both are lost, because becoming
  // visible does not bring focus back. Hiding also raises no end-edit callback.
  type("1");
  fieldObj->setActive(true);
  type("2");
  EXPECT_EQ(field->text(), "");
  EXPECT_THAT(ends, IsEmpty());
  rig.tap({0, 0});
  type("3");
  EXPECT_EQ(field->text(), "3");
}

TEST_F(PointerFieldTest, OddTypedTextIsCleaned) {
  field->setCharacterLimit(2);
  rig.tap({0, 0});
  // The literal is split because a 5 straight after \x01 would be read as part of the hex escape.
  // The control character, the stray byte and the newline are dropped, leaving 5; of the next 85
  // only the 8 fits the limit of 2.
  type("\x01" "5\xFF\n");
  type("85");
  EXPECT_EQ(field->text(), "58");
}

// A vertical list: a 400x600 view with 1000 px of content holding a button.
class PointerScrollTest : public PointerDispatchTest {
 protected:
  PointerScrollTest() {
    view = &rig.rect("View", {0, 0}, {400, 600});
    view->image()->setColor({1, 1, 1, 0});
    content = &rig.scene.createObject("Content", view);
    content->setSize({400, 1000});
    // Centre -200 plus half of 1000 gives 300, the top of the 600 px view. The content can travel
    // 1000 - 600 = 400 px, from y -200 to 200.
    content->setLocalPosition({0, -200, 0});  // top edge at the view's top
    view->addScrollView().setContent(content);
    rig.button("Item", {0, 200}, clicksA, content);  // at canvas y 0
  }
  SceneObject* view;
  SceneObject* content;
};

TEST_F(PointerScrollTest, DragScrollsTheContentAndDoesNotClick) {
  // The button moves along with the content, so press and release both land on it; it is the drag
  // that suppresses the click.
  rig.drag({0, 0}, {0, 150});
  EXPECT_NEAR(content->localPosition().y, -50, 0.5f);
  EXPECT_EQ(clicksA, 0);
  rig.drag({0, 150}, {0, 100});  // starts on the moved button, drags back a little
  // The content follows the pointer from the moment the move passes the drag threshold.
  EXPECT_GE(content->localPosition().y, -100 - 0.5f);
  // The drag asks for 50 px down, from -50 to -100, and may fall short by at most the threshold.
  EXPECT_LE(content->localPosition().y, -100 + PointerDispatch::kDragThresholdPixels + 0.5f);
  EXPECT_EQ(clicksA, 0);
  float y = content->localPosition().y;
  rig.tap({0, y + 200});
  EXPECT_EQ(clicksA, 1) << "the button moved with the content";
}

TEST_F(PointerScrollTest, DragStopsAtTheEndsOfTheContent) {
  // The pointer moves 530 px, more than the content can follow, so it stops at -200 + 400 = 200;
  // the reverse drag stops at -200 in the same way.
  rig.drag({0, -250}, {0, 280}, 20);
  EXPECT_NEAR(content->localPosition().y, 200, 0.5f) << "400 px of travel at most";
  rig.drag({0, 250}, {0, -280}, 20);
  EXPECT_NEAR(content->localPosition().y, -200, 0.5f);
}

TEST_F(PointerScrollTest, ContentOutsideTheViewCannotBeHit) {
  SceneObject& below = rig.rect("Below", {0, -700}, {200, 100}, content);  // content y -700 -> canvas -900
  below.addButton().onClick.push_back([this] { ++clicksB; });
  content->setLocalPosition({0, 0, 0});  // now at canvas y -700: outside the 600 px view
  // The view spans y -300 to 300, so a button at -700 is cut off by it and must not react even
  // when tapped at its own position.
  rig.tap({0, -700});
  EXPECT_EQ(clicksB, 0);
}

TEST_F(PointerDispatchTest, SliderFollowsThePointerAndStaysInRange) {
  SceneObject& s = rig.rect("Slider", {0, 0}, {400, 40});
  Slider& slider = s.addSlider();
  std::vector<float> values;
  slider.onValueChanged.push_back([&](Slider& x) { values.push_back(x.value()); });
  rig.press({-100, 0});
  // The 400 px slider runs from x -200 to 200, so x -100 gives (-100 + 200) / 400 = 0.25 and x 100
  // gives 0.75. Beyond the ends the held slider keeps following, clamped to 0 or 1.
  EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
  rig.step({100, 0}, true);
  EXPECT_NEAR(slider.value(), 0.75f, 1e-3f);
  rig.step({900, 0}, true);
  EXPECT_FLOAT_EQ(slider.value(), 1);
  rig.step({-900, 0}, true);
  EXPECT_FLOAT_EQ(slider.value(), 0);
  rig.release({-900, 0});
  // Checks the values handed to callbacks as well, so an unclamped one cannot slip out before the
  // final value is corrected.
  for (float v : values) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
  }
  slider.setInteractable(false);
  rig.drag({0, 0}, {100, 0});
  EXPECT_FLOAT_EQ(slider.value(), 0);
}

TEST_F(PointerDispatchTest, PointerEventsGoDownEnterThenUpToThePressedObject) {
  std::vector<std::string> log;
  // The callbacks outlive this call, so they copy name and hold a reference only to log, which
  // lives until the test ends.
  auto relay = [&](const std::string& name, Vec2 at) {
    SceneObject& o = rig.rect(name, at, {100, 100});
    PointerEvents& pe = o.addPointerEvents();
    pe.onDown.push_back([&log, name] { log.push_back(name + ":down"); });
    pe.onEnter.push_back([&log, name] { log.push_back(name + ":enter"); });
    pe.onUp.push_back([&log, name] { log.push_back(name + ":up"); });
  };
  relay("G1", {-200, 0});
  relay("G2", {200, 0});
  rig.press({-200, 0});
  rig.step({0, 0}, true);
  rig.step({200, 0}, true);
  rig.release({200, 0});
  // Arriving on G1 raises enter before down. G2 is entered with the pointer already held, so it
  // gets no down, and the release goes to G1 although the pointer is over G2.
  EXPECT_THAT(log, ElementsAre("G1:enter", "G1:down", "G2:enter", "G1:up"));
}

}  // namespace
}  // namespace kh
