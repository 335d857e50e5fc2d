// The walkthrough runner: its verbs, target forms and exit codes, on the real shell with
// the fixture rooms.
#include <gtest/gtest.h>

#include "app/walkthrough_runner.h"
#include "platform/core/random.h"
#include "tests/support/shell_fixture.h"

namespace kh::test {
namespace {

using Runner = ShellFixture;

TEST(RunnerWords, QuotesKeepSpacesAndAHashThatStartsAWordIsAComment) {
  bool open = false;
  EXPECT_EQ(splitScriptLine("type Answer \" 58\"  # padded"), (std::vector<std::string>{"type", "Answer", " 58"}));
  EXPECT_EQ(splitScriptLine("expect Hand#2 text \"\""), (std::vector<std::string>{"expect", "Hand#2", "text", ""}));
  EXPECT_EQ(splitScriptLine("   # only a comment"), std::vector<std::string>{});
  EXPECT_EQ(splitScriptLine("say \"a \\\"b\\\"\""), (std::vector<std::string>{"say", "a \"b\""}));
  splitScriptLine("type X \"unclosed", &open);
  EXPECT_TRUE(open);
}

struct CodeCase {
  const char* script;
  int code;
  const char* says;  // part of the printed line
};

class RunnerCodes : public ShellFixture, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(RunnerCodes, ExitCodesAndMessages) {
  const CodeCase c = GetParam();
  EXPECT_EQ(run(c.script), c.code) << output_.str();
  EXPECT_NE(output_.str().find(c.says), std::string::npos) << output_.str();
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RunnerCodes,
    ::testing::Values(
        CodeCase{"expect PlayButton shown true\n", 0, ""},
        CodeCase{"expect PlayButton shown false\n", 1, "script:1: expected PlayButton shown false, got true"},
        CodeCase{"wait 0.1\nexpect MainScreen active != true\n", 1, "script:2: expected MainScreen active != true"},
        CodeCase{"tapp PlayButton\n", 2, "script:1: error: unknown verb 'tapp'"},
        CodeCase{"tap NoSuchThing\n", 2, "no object matches 'NoSuchThing'"},
        CodeCase{"tap Label\n", 2, "matches"},                      // many objects are named Label
        CodeCase{"expect Label#1 exists true\n", 0, ""},            // #K picks one
        CodeCase{"tap Background#3\n", 2, "has only 2 matches"},
        CodeCase{"expect PlayButton colour 1 1 1 1\n", 2, "unknown property 'colour'"},
        CodeCase{"expect PlayButton shown maybe\n", 2, "takes true or false"},
        CodeCase{"wait soon\n", 2, "bad number of seconds"},
        CodeCase{"expect Nothing exists false\n", 0, ""},
        CodeCase{"expect log \"never written\"\n", 1, "expected log \"never written\""},
        CodeCase{"type Answer \"open\n", 2, "unterminated quote"},
        CodeCase{"seed -1\n", 2, "seed takes a whole number"},
        CodeCase{"key Tabb\n", 2, "no key 'Tabb'"},
        CodeCase{"key Tab soon\n", 2, "bad number of seconds"},
        CodeCase{"button z\n", 2, "no gamepad button 'z'"},
        CodeCase{"expect PlayButton focused 2\n", 2, "takes true or false"}));

TEST_F(Runner, HandlerTargetsFindTheBoundControl) {
  // The Play button is the control bound to MainScreen's OnClick_Play; doors are bound in code
  // and carry no note, so %DoorOpen finds nothing.
  play("tap %OnClick_Play\nexpect LevelScreen shown true\nexpect %OnClick_Back shown true\n"
       "expect %setActive(PauseScreen)#1 exists true\n");
  EXPECT_EQ(run("tap %DoorOpen\n"), 2);
}

TEST_F(Runner, LevelTargetsComeBeforeTheShellAndFieldsNameWhatTheScriptHolds) {
  play("tap PlayButton\ntap Door_1\nexpect @closeDoor active true\nexpect @mover localpos -200 0\n"
       "tap @mover\nexpect Mover localpos -100 0\n");
  EXPECT_EQ(run("tap @nothing\n"), 2);
  EXPECT_NE(output_.str().find("has no field 'nothing'"), std::string::npos) << output_.str();
}

TEST_F(Runner, PointerVerbsMoveAndHoldThroughThePlayersInputPath) {
  // A drag that starts on a door scrolls the level select screen instead of pressing the door.
  play("tap PlayButton\nexpect Doors localpos 0 -2145\ndrag Door_9 Door_1 0.3\n"
       "expect Doors localpos != 0 -2145\nexpect LevelScreen shown true\n");
  // press, move and release by hand, and hold.
  play("press Door_5\nmove Header 0.2\nrelease\nexpect LevelScreen shown true\nhold LevelBackButton 0.3\n"
       "expect MainScreen shown true\n");
}

TEST_F(Runner, KeyAndButtonVerbsGoThroughTheGamesOwnKeyboardAndGamepadInput) {
  // Keys by SDL's names (Enter for Return, modifiers before a +), gamepad buttons by SDL's.
  play("key Tab\nexpect PlayButton focused true\nkey Enter\nexpect LevelScreen shown true\n"
       "button b\nexpect ExitScreen shown true\nkey Escape\nexpect ExitScreen shown false\n"
       "key Shift+Tab\nexpect LevelBackButton focused true\nbutton a\nexpect MainScreen shown true\n");
  // A held arrow tilts for as long as it is held (level_35_keys.walk), then the reading is what it was.
  play("tilt 0.1 0.2\nkey Left 0.5\n");
  EXPECT_EQ(host_->scene().input().frame().acceleration, (Vec3{0.1f, 0.2f, -1}));
}

TEST_F(Runner, SeedRepeatsTheRandomDraws) {
  play("seed 42\n");
  const int first = Random::global().range(0, 1000000);
  play("seed 42\n");
  EXPECT_EQ(Random::global().range(0, 1000000), first);
}

TEST_F(Runner, StoreWritesTheFileForTheNextLaunchAndFramesAdvanceTime) {
  play("store DONE_LEVEL 3\nexpect store DONE_LEVEL 3\nrelaunch\ntap PlayButton\nexpect Door_4 interactable true\n"
       "expect Door_5 interactable false\nframes 30\n");
  EXPECT_NEAR(host_->scene().time(), 0.5 + 2.0 / 60, 1e-6);  // 30 frames plus the tap
}

}  // namespace
}  // namespace kh::test
