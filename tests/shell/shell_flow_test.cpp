// The shell's screen flow and stored progress, played through the real shell scene with
// small fixture rooms.
#include <gtest/gtest.h>

#include "platform/core/debug_log.h"
#include "shell/ads.h"
#include "shell/hint_text.h"
#include "shell/ui_manager.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/shell_fixture.h"

namespace kh::test {
namespace {

using Shell = ShellFixture;

// The authored hint of level n, as the shell scene holds it.
std::string hintOf(GameHost& host, int n) {
  SceneObject* popup = host.scene().root().findPath("Shell/HintPopup");
  HintText* hints = popup ? popup->behaviour<HintText>() : nullptr;
  if (!hints || n < 1 || n > static_cast<int>(hints->hints.size())) return "(no hint)";
  return hints->hints[n - 1];
}

TEST_F(Shell, FirstRunWritesTheMarkerAndZeroAndLaterRunsKeepTheCount) {
  play("expect store FIRST_TIME 1\nexpect store DONE_LEVEL 0\n"
       "expect MainScreen shown true\nexpect LevelScreen shown false\nexpect LevelManager shown false\n"
       "expect BtnScreen shown false\nexpect PauseScreen shown false\nexpect ExitScreen shown false\n");
  // A later launch leaves the stored count as it is, also when it is 0.
  play("relaunch\nexpect store DONE_LEVEL 0\nexpect store FIRST_TIME 1\n"
       "store DONE_LEVEL 5\nrelaunch\nexpect store DONE_LEVEL 5\n");
}

struct DoorCase {
  int stored;
  int open;      // doors 1..open show the open picture and can be pressed
  int unlocked;  // the door after them that can be pressed too (0: none)
};

class ShellDoors : public ShellFixture, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(ShellDoors, StoredCountOpensAndUnlocksDoors) {
  const DoorCase c = GetParam();
  std::string script = "store DONE_LEVEL " + std::to_string(c.stored) + "\nrelaunch\ntap PlayButton\n";
  for (int door : {1, 2, 5, 6, 7, 99, 100}) {
    bool open = door <= c.open;
    bool pressable = open || door == c.unlocked;
    std::string d = "Door_" + std::to_string(door);
    script += "expect " + d + " sprite " + (open ? "DoorOpen" : "DoorClosed") + "\n";
    script += "expect " + d + " interactable " + (pressable ? "true" : "false") + "\n";
  }
  play(script);
}

INSTANTIATE_TEST_SUITE_P(Counts, ShellDoors,
                         // A count outside 0 to 100 is damage: the backup (here the first run's 0) is used.
                         ::testing::Values(DoorCase{0, 0, 1}, DoorCase{5, 5, 6}, DoorCase{100, 100, 0},
                                           DoorCase{150, 0, 1}, DoorCase{-3, 0, 1}));

TEST_F(Shell, ALockedDoorBuzzesShakesItsPadlockAndStaysShut) {
  play("tap PlayButton\nexpect sound tap\ntap Door_3\nexpect sound wrong\nframes 4\n"
       "expect Door_3/Padlock rotz != 0\nwait 0.5\nexpect Door_3/Padlock rotz 0\nexpect LevelScreen shown true\n"
       "expect LevelManager shown false\ntap Door_1\nexpect sound level_door\nexpect LevelManager shown true\n");
}

TEST_F(Shell, DoorLabelsReadTheRightWayRoundOnMirroredDoors) {
  play("tap PlayButton\n"
       "expect Door_1/DummyText text 1\nexpect Door_1/DummyText scale 1 1\n"
       "expect Door_3 scale -1 1\nexpect Door_3/DummyText text 3\nexpect Door_3/DummyText scale -1 1\n"
       "expect Door_100/DummyText text 100\n");
  // Three digits in a smaller size than two, to keep clear of the plate's edges.
  SceneObject* d99 = findNamed(host_->scene().root(), "Door_99");
  SceneObject* d100 = findNamed(host_->scene().root(), "Door_100");
  ASSERT_TRUE(d99 && d100);
  EXPECT_LT(d100->findChild("DummyText")->text()->fontSize(), d99->findChild("DummyText")->text()->fontSize());
}

TEST_F(Shell, PressingADoorLoadsItsLevelAndBackLeadsToTheTitle) {
  play("tap PlayButton\ntap Door_1\nexpect level 1\nexpect LevelScreen shown false\nexpect BtnScreen shown true\n"
       "tap PauseButton\ntap MenuButton\nexpect LevelScreen shown true\nexpect LevelManager shown false\n"
       "expect BtnScreen shown false\nexpect PauseScreen shown false\n"
       "tap LevelBackButton\nexpect LevelScreen shown false\nexpect MainScreen shown true\n");
}

TEST_F(Shell, RestartRebuildsTheLevelFromItsTemplate) {
  play("tap PlayButton\ntap Door_1\ntap Mover\nexpect Mover localpos -100 0\n"
       "tap PauseButton\ntap RestartButton\nexpect level 1\nexpect Mover localpos -200 0\n"
       "expect PauseScreen shown false\nexpect BtnScreen shown true\n"
       // A restart during the door's delay: the fresh room shows the closed door.
       "tap SolveButton\ntap PauseButton\ntap RestartButton\nwait 0.5\nexpect CloseDoor active true\n"
       "expect OpenDoor active false\n");
}

TEST_F(Shell, BackKeyTogglesTheExitScreenAndTheLevelKeepsRunning) {
  play("back\nexpect ExitScreen active true\nback\nexpect ExitScreen active false\n"
       "tap PlayButton\ntap Door_1\ntap SolveButton\nback\nexpect ExitScreen active true\n"
       "wait 0.2\nexpect OpenDoor active true\nexpect level 1\ntap ExitCloseButton\nexpect ExitScreen active false\n");
  EXPECT_FALSE(host_->quitRequested());
  play("back\ntap QuitButton\n");
  EXPECT_TRUE(host_->quitRequested());
}

TEST_F(Shell, LeadingOnRecordsProgressOnlyForANewLevel) {
  play("tap PlayButton\ntap Door_1\ntap SolveButton\nwait 0.2\ntap NextButton\n"
       "expect store DONE_LEVEL 1\nexpect log 1\nexpect level 2\nexpect LevelScreen shown false\n");
  // Replaying an earlier level opens the next one and records nothing; the log still says the count.
  play("store DONE_LEVEL 5\nrelaunch\ntap PlayButton\ntap Door_2\ntap SolveButton\nwait 0.2\ntap NextButton\n"
       "expect store DONE_LEVEL 5\nexpect log 5\nexpect level 3\n");
  // A solved level left through the pause screen records nothing.
  play("tap PauseButton\ntap MenuButton\ntap Door_6\ntap SolveButton\nwait 0.2\n"
       "tap PauseButton\ntap MenuButton\nexpect store DONE_LEVEL 5\n"
       "tap Door_6\ntap SolveButton\nwait 0.2\ntap PauseButton\ntap RestartButton\nexpect store DONE_LEVEL 5\n");
  // After leading on from a new level, the doors show its door open (room 7 of these rooms
  // can't be opened: its panel leads back).
  play("tap SolveButton\nwait 0.2\ntap NextButton\nexpect store DONE_LEVEL 6\n"
       "tap RoomClosedBackButton\nexpect Door_6 sprite DoorOpen\nexpect Door_7 interactable true\n");
}

TEST_F(Shell, CompleteStoresAllDoneAndShowsTheDoors) {
  host_->startLevel(100);
  // The count is stored before the doors are shown: the last door is open at once, under the
  // closing screen, which leads back to the doors.
  play("expect level 100\ntap SolveButton\nwait 0.2\ntap NextButton\nexpect store DONE_LEVEL 100\n"
       "expect LevelScreen shown true\nexpect LevelManager shown false\nexpect Door_100 sprite DoorOpen\n"
       "expect EndScreen shown true\ntap EndBackButton\nexpect EndScreen shown false\n"
       "expect LevelScreen shown true\n");
  EXPECT_EQ(UIManager::selectLevel, 100);
}

TEST_F(Shell, HintToggleHidesTheHintButtonUntilTheNextLaunch) {
  play("tap PlayButton\ntap Door_1\ntap PauseButton\ntap HintToggle\nexpect HintToggle value false\n"
       "expect HintButton active false\ntap HintToggle\nexpect HintButton active true\ntap HintToggle\n"
       "relaunch\ntap PlayButton\ntap Door_1\nexpect HintButton active true\n");
}

TEST_F(Shell, ARoomThatCannotBeOpenedShowsTheFriendlyScreenAndLeadsBackToTheDoors) {
  host_->startLevel(7);
  // The file and the reason go to the log; the player sees the authored screen.
  bool logged = false;
  for (const std::string& line : DebugLog::global().lines())
    logged = logged || line.find("content/Prefabs/Level_7.json") != std::string::npos;
  EXPECT_TRUE(logged);
  play("expect RoomClosed shown true\nexpect ContentError exists false\nexpect BtnScreen shown false\n"
       "expect HintButton shown false\nexpect PauseButton shown false\n"
       "tap RoomClosedBackButton\nexpect LevelScreen shown true\nexpect LevelManager shown false\n"
       "expect BtnScreen shown false\n");
  // A level that has no template at all behaves the same, and a room that loads afterwards
  // shows no trace of the screen and has its hint and pause buttons back.
  host_->startLevel(8);
  play("expect RoomClosed shown true\nexpect HintButton shown false\ntap RoomClosedBackButton\n"
       "expect LevelScreen shown true\ntap Door_1\nexpect level 1\nexpect RoomClosed active false\n"
       "expect HintButton shown true\nexpect PauseButton shown true\n");
}

TEST_F(Shell, HintPopupShowsTheHintOnlyForAWatchedVideo) {
  host_->startLevel(12);
  const std::string hint = "\"" + hintOf(*host_, 12) + "\"";
  // Asked before the service has its placements ready, the video fails.
  play("tap HintButton\nwait 0.5\nexpect log Failed\nexpect HintLabel text \"Try next time...\"\n"
       "tap HintCloseButton\n");
  play("tap HintButton\nexpect HintLabel text \"Ads Loaded...\"\nwait 5.1\nexpect log Finished\n"
       "expect HintLabel text " + hint + "\n"
       // A second showing asks for a second video and shows the same hint again.
       "tap HintCloseButton\ntap HintButton\nexpect HintLabel text \"Ads Loaded...\"\nwait 5.1\n"
       "expect HintLabel text " + hint + "\n"
       "ads skipped\ntap HintCloseButton\ntap HintButton\nwait 0.5\nexpect log Skipped\n"
       "expect HintLabel text \"Try next time...\"\n"
       "ads failed\ntap HintCloseButton\ntap HintButton\nwait 0.5\nexpect log Failed\n"
       "expect HintLabel text \"Try next time...\"\n"
       "ads never\ntap HintCloseButton\ntap HintButton\nwait 8\nexpect HintLabel text \"Ads Loaded...\"\n");
}

TEST_F(Shell, FinishCallbacksForOtherPlacementsOrResultsChangeNoText) {
  host_->startLevel(12);
  play("ads never\ntap HintButton\n");
  Ads* ads = Ads::instance();
  ASSERT_NE(ads, nullptr);
  size_t before = DebugLog::global().total();
  ads->onAdFinish("rewardedVideo", 7);  // an unknown result does nothing at all
  EXPECT_EQ(DebugLog::global().total(), before);
  ads->onAdFinish("video", kAdFinished);  // an interstitial's outcome only logs
  EXPECT_EQ(DebugLog::global().lines().back(), "Finished");
  play("expect HintLabel text \"Ads Loaded...\"\n");
  ads->onAdFinish("rewardedVideo", kAdFinished);
  play("expect HintLabel text \"" + hintOf(*host_, 12) + "\"\n");
}

TEST_F(Shell, BannerRoutineKeepsAskingUntilTheBannerIsReady) {
  host_->ads().setBannerAvailable(false);
  play("wait 10\n");
  EXPECT_FALSE(host_->ads().bannerShown());
  EXPECT_GE(host_->ads().readyChecks(), 19);  // one at once, then every half second
  host_->ads().setBannerAvailable(true);
  play("wait 0.55\n");
  EXPECT_TRUE(host_->ads().bannerShown());
}

// A windowed host opens sound at its first frame: none is needed.
struct DummySpeaker {
  DummySpeaker() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  ~DummySpeaker() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(Shell, MusicRestsWhileAnAdCardIsUpAndOnlyThen) {
  DummySpeaker speaker;
  options_.headless = false;  // cards are drawn only in a window
  launch();
  play("wait 1\nexpect music true\n");
  Ads::ShowRewarded();
  play("wait 0.1\n");
  ASSERT_TRUE(host_->ads().cardShown());
  play("expect music false\nwait 6\nexpect music true\n");
  EXPECT_FALSE(host_->ads().cardShown());
  // A network that never answers shows no card: the music plays on.
  play("ads never\n");
  Ads::ShowRewarded();
  play("wait 1\nexpect music true\n");
}

// Back (Escape, a gamepad's B) over an ad card never opens the exit screen beneath it: it
// closes an interstitial as its Close does, and leaves a rewarded video playing.
TEST_F(Shell, BackOverAnAdCardClosesWhatMayCloseAndNeverOpensTheExitScreen) {
  DummySpeaker speaker;
  options_.headless = false;  // cards are drawn only in a window
  launch();
  play("wait 1\n");
  Ads::ShowInterstitial();
  play("wait 0.1\n");
  ASSERT_TRUE(host_->ads().cardShown());
  play("key Escape\nexpect ExitScreen shown false\n");
  EXPECT_FALSE(host_->ads().cardShown()) << "back closes the interstitial";
  play("wait 0.5\nexpect ExitScreen shown false\n");

  Ads::ShowRewarded();
  play("wait 0.1\n");
  ASSERT_TRUE(host_->ads().cardShown());
  play("button b\nexpect ExitScreen shown false\nback\nexpect ExitScreen shown false\n");
  EXPECT_TRUE(host_->ads().cardShown()) << "the video plays on";
  play("wait 6\nexpect ExitScreen shown false\n");
  EXPECT_FALSE(host_->ads().cardShown());
  // With no card up, back keeps its rule.
  play("key Escape\nexpect ExitScreen shown true\nkey Escape\nexpect ExitScreen shown false\n");
}

// By keys, the hint's video card takes the focus while it plays, the hint popup takes it
// once the card is gone, and closing the popup gives it back to the hint button.
TEST_F(Shell, TheFocusGoesIntoTheHintPopupAfterTheVideoCard) {
  DummySpeaker speaker;
  options_.headless = false;
  launch();
  play("tap PlayButton\ntap Door_1\nwait 1\nkey Shift+Tab\nexpect HintButton focused true\nkey Enter\nwait 0.1\n");
  ASSERT_TRUE(host_->ads().cardShown());
  play("expect AdSkipButton focused true\nwait 6\nexpect HintPopup shown true\nexpect HintCloseButton focused true\n"
       "key Enter\nexpect HintPopup shown false\nexpect HintButton focused true\n");
}

TEST_F(Shell, PlayAndLeadingOnRequestInterstitials) {
  play("tap PlayButton\ntap Door_1\ntap SolveButton\nwait 0.2\ntap NextButton\n");
  EXPECT_EQ(host_->ads().showRequests(), 2);
}

}  // namespace
}  // namespace kh::test
