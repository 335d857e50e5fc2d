// Keyboard and gamepad focus: which controls each screen offers and in what order, where
// the arrows lead, and that a press through the focus is the tap's own click path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/pointer_dispatch.h"
#include "shell/focus_order.h"
#include "shell/ui_manager.h"
#include "tests/support/shell_fixture.h"

namespace kh::test {
namespace {

using Focus = ShellFixture;

std::vector<std::string> reachable(GameHost& host) {
  std::vector<std::string> names;
  for (SceneObject* o : focus_order::reachableControls(host.scene()).controls) names.push_back(o->name());
  return names;
}

using Names = std::vector<std::string>;

TEST_F(Focus, OrderOnTheTitleDoorAndPauseScreens) {
  EXPECT_EQ(reachable(*host_), (Names{"PlayButton"}));

  // Doors in order, locked ones left out, the back button last (it comes last in the layout).
  play("store DONE_LEVEL 2\nrelaunch\ntap PlayButton\n");
  EXPECT_EQ(reachable(*host_), (Names{"Door_1", "Door_2", "Door_3", "LevelBackButton"}));

  // In a room: the room's own buttons, then the pause and hint buttons over it.
  play("tap Door_1\n");
  EXPECT_EQ(reachable(*host_), (Names{"Mover", "SolveButton", "PauseButton", "HintButton"}));

  // A popup's backdrop hides the room and its buttons, as it does from a finger.
  play("tap HintButton\n");
  EXPECT_EQ(reachable(*host_), (Names{"HintCloseButton"}));
  play("tap HintCloseButton\ntap PauseButton\n");
  EXPECT_EQ(reachable(*host_), (Names{"RestartButton", "MenuButton", "HintToggle", "SoundToggle", "EffectsVolume",
                                      "MusicVolume", "TiltPadToggle", "PauseCloseButton"}));

  // The exit screen over everything: Stay, the main action, comes first.
  play("back\n");
  EXPECT_EQ(reachable(*host_), (Names{"ExitCloseButton", "QuitButton"}));
}

TEST_F(Focus, ArrowsGoToTheNearestControlThatWay) {
  // Doors stand four to a row; door 3 and 4 hang mirrored, which must not matter.
  play("store DONE_LEVEL 20\nrelaunch\ntap PlayButton\nkey Tab\nexpect Door_1 focused true\n");
  struct Step {
    const char* key;
    const char* lands;
  } steps[] = {
      {"Right", "Door_2"}, {"Right", "Door_3"}, {"Down", "Door_7"}, {"Left", "Door_6"},
      {"Up", "Door_2"},    {"Up", "LevelBackButton"},  // above the first row: the back button
      {"Tab", "Door_1"},   // Tab goes round: after the last control, the first
      {"Shift+Tab", "LevelBackButton"}, {"Left", "LevelBackButton"},  // nothing that way: stay
  };
  for (const Step& s : steps)
    play(std::string("key ") + s.key + "\nexpect " + s.lands + " focused true\n");
}

TEST_F(Focus, FocusScrollsADoorIntoViewAndEnterPressesIt) {
  play("store DONE_LEVEL 40\nrelaunch\ntap PlayButton\nkey Tab\n");
  for (int i = 0; i < 9; ++i) play("key Down\n");
  play("expect Door_37 focused true\n");
  // Door 37 started far below the visible doors; it must now lie inside the door view.
  SceneObject* door = host_->scene().pointer().keyFocus();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(host_->scene().pointer().hitTest(focus_order::screenCentre(host_->scene(), *door)), door)
      << "a tap at the focused door's centre reaches it";
  play("key Return\nexpect LevelScreen shown false\n");
  EXPECT_EQ(UIManager::selectLevel, 37);
}

TEST_F(Focus, APressIsATapAndAFloodOfKeysIsSafe) {
  // A control that ignores taps is not offered, and pressing never goes round it.
  play("tap PlayButton\ntap Door_1\nkey Tab\nexpect Mover focused true\n"
       "expect Mover localpos -200 0\nkey Return\nexpect Mover localpos -100 0\n");
  std::string flood;
  for (int i = 0; i < 300; ++i) flood += i % 3 ? "key Tab\n" : "key Return\n";
  EXPECT_EQ(run(flood), 0) << output_.str();
  // Wherever the presses led (pause, hint, doors, next room), the focus is on a control
  // the player can reach there.
  auto reach = focus_order::reachableControls(host_->scene()).controls;
  EXPECT_NE(std::find(reach.begin(), reach.end(), host_->scene().pointer().keyFocus()), reach.end());
}

}  // namespace
}  // namespace kh::test
