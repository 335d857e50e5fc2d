// Widget state on its own (no pointer): text cleaning and limits of input fields, value
// ranges of sliders, fills and colours, toggles, scroll limits.
#include "platform/scene/widgets.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "platform/scene/scene.h"
#include "platform/scene/widget_ref.h"
#include "tests/support/scene_harness.h"

namespace kh {
namespace {

using ::testing::ElementsAre;

// Drives widgets through their own methods and checks the state they settle on. Each test gets a
// fresh scene, puts a widget on an object made by make(), feeds it values in and out of range, and
// reads the result back from the widget or from the object it drives, such as a slider's fill
// image or a toggle's graphic. Listeners record the values they are told of, which shows when an
// event is raised as well as what it carries. Only the animator test needs frames to run; the
// other changes take effect within the call.
class WidgetTest : public ::testing::Test {
 protected:
  SceneObject& make(const char* name) { return scene.createObject(name); }
  Scene scene;
};

struct CleanCase {
  const char* name;
  std::string in;
  std::string out;
};
// Failures then show the case's name instead of its bytes, many of which can't be printed.
void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.name; }

class WidgetTextCleaningTest : public WidgetTest, public ::testing::WithParamInterface<CleanCase> {};

// Sends the same text through both ways in, which must clean it alike.
TEST_P(WidgetTextCleaningTest, OddTextIsCleanedWhenSetOrTyped) {
  const CleanCase& c = GetParam();
  InputField& f = make("Field").addInputField();
  f.setText(c.in);
  EXPECT_EQ(f.text(), c.out) << "setText";
  // Emptied first because typing adds to what is there: "58" would otherwise end as "5858".
  f.setText("");
  // Typed text is ignored without focus, whereas setText() needs none.
  f.focus();
  f.insertText(c.in);
  EXPECT_EQ(f.text(), c.out) << "typed";
}

// Bad sequences vanish without a replacement character, and the valid text around them stays. Some
// literals are split, as in "\x9F" "5", because a hex escape takes in every hex digit that
// follows, so the 5 would become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Widget, WidgetTextCleaningTest,
    ::testing::Values(CleanCase{"Plain", "58", "58"},
                      CleanCase{"MultiByteKept", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x91", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x91"},
                      CleanCase{"ControlCharacters", "5\t8\n\r\x01\x7F", "58"},
                      CleanCase{"C1Controls", "4\xC2\x85\xC2\x9F" "5", "45"},
                      CleanCase{"StrayBytes", "\xFF" "1\x80" "1\xFE" "1", "111"},
                      CleanCase{"TruncatedSequence", "4\xE2\x82", "4"},
                      CleanCase{"OverlongNul", "4\xC0\x80" "5", "45"},
                      CleanCase{"OverlongSlash", "\xE0\x80\xAF" "5", "5"},
                      CleanCase{"Surrogate", "\xED\xA0\x80" "5", "5"},
                      CleanCase{"BeyondUnicode", "\xF4\x90\x80\x80\xF5\x80\x80\x80" "5", "5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts characters, not bytes: the first text is cut to three characters that take four bytes.
// After two backspaces one character is left, so only two of the three inserted ones fit.
TEST_F(WidgetTest, CharacterLimitCountsCodePointsAndHolds) {
  InputField& f = make("Field").addInputField();
  f.setCharacterLimit(3);
  f.setText("h\xC3\xA9llo");
  EXPECT_EQ(f.text(), "h\xC3\xA9l");
  f.focus();
  f.insertText("x");
  EXPECT_EQ(f.text(), "h\xC3\xA9l");
  f.backspace();
  f.backspace();
  EXPECT_EQ(f.text(), "h") << "backspace takes a whole character";
  f.insertText("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
  EXPECT_EQ(f.text(), "h\xE2\x82\xAC\xE2\x82\xAC");
  // Zero lifts the limit, so all five digits join the three characters already there.
  f.setCharacterLimit(0);
  f.insertText("12345");
  EXPECT_EQ(f.text(), "h\xE2\x82\xAC\xE2\x82\xAC" "12345");
}

// Focus decides everything here: without it, typing and ending the edit do nothing. Losing it
// through setInteractable(false) raises no end event, so the count stays 0 until endEdit() is
// called on a focused field.
TEST_F(WidgetTest, InputFieldEditsOnlyWhileFocusedAndEndsEditOnce) {
  InputField& f = make("Field").addInputField();
  int ends = 0;
  f.onEndEdit.push_back([&](InputField& x) {
    ++ends;
    // The focus must be gone before listeners run, so a listener sees the field as already
    // finished.
    EXPECT_FALSE(x.focused());
  });
  f.insertText("1");
  f.endEdit();
  EXPECT_EQ(f.text(), "");
  EXPECT_EQ(ends, 0);
  f.setInteractable(false);
  f.focus();
  EXPECT_FALSE(f.focused()) << "a field that is not interactable takes no focus";
  f.setInteractable(true);
  f.focus();
  f.insertText("1");
  f.setInteractable(false);  // loses the focus
  f.insertText("2");
  f.endEdit();
  EXPECT_EQ(f.text(), "1");
  EXPECT_EQ(ends, 0);
  f.setInteractable(true);
  f.focus();
  f.endEdit();
  // The first call took the focus away, so this one must not raise the event again.
  f.endEdit();
  EXPECT_EQ(ends, 1);
}

struct RangeCase {
  float in;
  float out;
};

TEST_F(WidgetTest, SliderAndFillStayInZeroToOne) {
  SceneObject& fillObj = make("Fill");
  fillObj.addImage();
  Slider& s = make("Slider").addSlider();
  s.fill = fillObj.ref();
  std::vector<float> changes;
  s.onValueChanged.push_back([&](Slider& x) { changes.push_back(x.value()); });
  // Infinity is clamped like any large number, but NaN fails every ordered comparison and needs
  // handling of its own to end at 0. Neighbouring results differ, so each of the five calls is a
  // real change and must be reported.
  for (RangeCase c : {RangeCase{0.3f, 0.3f}, RangeCase{1.7f, 1}, RangeCase{-2, 0},
                      RangeCase{std::numeric_limits<float>::infinity(), 1},
                      RangeCase{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    s.setValue(c.in);
    EXPECT_FLOAT_EQ(s.value(), c.out) << c.in;
    EXPECT_FLOAT_EQ(fillObj.image()->fillAmount(), c.out) << c.in;
  }
  EXPECT_THAT(changes, ElementsAre(0.3f, 1.0f, 0.0f, 1.0f, 0.0f));
  Image& img = *fillObj.image();
  img.setFillAmount(std::numeric_limits<float>::quiet_NaN());
  // NaN would fail both comparisons, so these checks also prove that it was not stored.
  EXPECT_GE(img.fillAmount(), 0);
  EXPECT_LE(img.fillAmount(), 1);
}

// Components are clamped, not divided by 255: both 255 and 2 become 1, and -1 becomes 0. Alpha
// follows the same rule, so 7 becomes 1.
TEST_F(WidgetTest, ColourComponentsAboveOneReadAsOne) {
  Image& img = make("Img").addImage();
  img.setColor({255, 255, 255, 0.5f});
  EXPECT_EQ(img.color(), (Color{1, 1, 1, 0.5f}));
  img.setColor({-1, 2, 0.25f, 7});
  EXPECT_EQ(img.color(), (Color{0, 1, 0.25f, 1}));
  Text& t = make("Label").addText();
  t.setColor({0, 255, 0, 255});
  EXPECT_EQ(t.color(), (Color{0, 1, 0, 1}));
}

// Four calls hold only two changes, on to off and back, so listeners hear false and then true.
TEST_F(WidgetTest, ToggleRaisesValueChangedOnlyOnAChangeAndDrivesItsGraphic) {
  SceneObject& check = make("Check");
  Toggle& t = make("Toggle").addToggle();
  t.graphic = check.ref();
  std::vector<bool> seen;
  t.onValueChanged.push_back([&](Toggle& x) { seen.push_back(x.isOn()); });
  t.setIsOn(true);  // already on
  t.setIsOn(false);
  EXPECT_FALSE(check.activeSelf());
  t.setIsOn(false);
  t.setIsOn(true);
  EXPECT_TRUE(check.activeSelf());
  EXPECT_THAT(seen, ElementsAre(false, true));
}

// Content 1000 high in a view of 600 leaves 400 to scroll. From its resting place at -50, y may
// therefore run from -50 to 350, and a scroll of 150 gives y = 100 and a normalized position of
// 150 / 400 = 0.375.
TEST_F(WidgetTest, ScrollViewKeepsItsContentWithinLimits) {
  SceneObject& view = make("View");
  view.setSize({400, 600});
  SceneObject& content = scene.createObject("Content", &view);
  content.setSize({400, 1000});
  // Placed before setContent(), since this position becomes the lower end of the scroll range.
  content.setLocalPosition({0, -50, 0});
  ScrollView& sv = view.addScrollView();
  sv.setContent(&content);
  sv.scrollBy({0, 150});
  EXPECT_FLOAT_EQ(content.localPosition().y, 100);
  EXPECT_FLOAT_EQ(sv.normalizedPosition(), 150.0f / 400);
  sv.scrollBy({30, 5000});
  EXPECT_FLOAT_EQ(content.localPosition().y, 350) << "no further than the content's far edge";
  EXPECT_FLOAT_EQ(content.localPosition().x, 0) << "a vertical view does not move sideways";
  sv.scrollBy({0, -9000});
  EXPECT_FLOAT_EQ(content.localPosition().y, -50) << "back to its resting place, not beyond";
  sv.setNormalizedPosition(2);
  EXPECT_FLOAT_EQ(sv.normalizedPosition(), 1);
}

TEST_F(WidgetTest, AnimatorPlaysItsClipOnSceneTimeAndEndsOnTheFrameItsLengthHasPassed) {
  SceneObject& o = make("Chest");
  SceneObject& lid = scene.createObject("Lid", &o);
  Animator& anim = o.addAnimator();
  anim.clips.push_back({"Open", 0.5, false,
                        {{"Lid", Animator::Property::PosY, {{0, 0}, {0.5, 10}}},
                         {"", Animator::Property::RotZ, {{0, 0}, {0.25, 90}}}}});
  anim.clips.push_back({"Spin", 0.5, true, {{"", Animator::Property::RotZ, {{0, 0}, {0.5, 180}}}}});
  EXPECT_FALSE(anim.play("Missing"));
  ASSERT_TRUE(anim.play("Open"));
  // 15 frames are 0.25 s: halfway between the lid's keys, so 5 of 10, and exactly at the last key
  // of the rotation.
  test::runFrames(scene, 15);
  EXPECT_NEAR(lid.localPosition().y, 5, 1e-3);
  EXPECT_NEAR(o.localEulerAngles().z, 90, 1e-3) << "a track holds its last key";
  test::runFrames(scene, 15);
  EXPECT_NEAR(lid.localPosition().y, 10, 1e-3);
  EXPECT_FALSE(anim.isPlaying()) << "0.5 s is 30 frames";

  // Set while the object is already active, so it takes hiding and showing the object to start the
  // clip.
  anim.autoPlay = "Spin";
  o.setActive(false);
  o.setActive(true);  // shown again: the automatic clip starts
  EXPECT_EQ(anim.currentClip(), "Spin");
  // The 45 frames are one full pass and half of the next, so the angle is half of 180. A clip that
  // did not loop would have stopped at 180.
  test::runFrames(scene, 30 + 15);
  EXPECT_TRUE(anim.isPlaying());
  EXPECT_NEAR(o.localEulerAngles().z, 90, 1e-2) << "looped back to its start after 30 frames";
}

// The reference is made before the button exists and is never renewed, so it has to look the
// widget up again on each read. After destroy() it must read as none and not lead to the removed
// object.
TEST_F(WidgetTest, WidgetRefReadsNoneWithoutTheWidgetOrOnceRemoved) {
  SceneObject& o = make("O");
  ButtonRef btn(o.ref());
  EXPECT_FALSE(btn);
  o.addButton();
  EXPECT_TRUE(btn);
  scene.destroy(&o);
  EXPECT_FALSE(btn);
  EXPECT_EQ(btn.object(), nullptr);
}

}  // namespace
}  // namespace kh
