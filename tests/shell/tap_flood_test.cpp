// A flood of taps, drags and back presses on every built room never crashes the game,
// never lowers the stored count, and never leaves it stuck: afterwards real taps on the
// pause screen still lead back to the doors.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "app/walkthrough_runner.h"
#include "platform/core/debug_log.h"
#include "platform/input/input.h"
#include "platform/store/progress_store.h"
#include "shell/game_host.h"
#include "shell/ui_manager.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

std::vector<int> builtRooms() {
  std::vector<int> rooms;
  for (int n = 1; n <= 100; ++n)
    if (fs::exists(fs::path(KEYHOLE_CONTENT_DIR) / "Prefabs" / ("Level_" + std::to_string(n) + ".json")))
      rooms.push_back(n);
  return rooms;
}

bool shown(const char* path, GameHost& host) {
  SceneObject* o = host.scene().root().findPath(path);
  return o && o->activeSelf();
}

TEST(TapFlood, EveryRoomSurvivesRandomInputAndStaysLeavable) {
  DebugLog::global().setEcho(false);
  fs::path data = fs::temp_directory_path() / ("keyhole-flood-" + std::to_string(std::random_device{}()));
  GameHost::Options options;
  options.dataDir = data;
  {
    // Progress from earlier runs, so rooms on both sides of the count are played.
    ProgressStore earlier(ProgressStore::fileIn(data));
    earlier.set("FIRST_TIME", 1);
    earlier.set("DONE_LEVEL", 40);
    ASSERT_TRUE(earlier.save());
  }
  GameHost host(options);
  ASSERT_EQ(host.launchError(), "");
  std::ostringstream out;
  WalkthroughRunner taps(host, out);  // taps as the player makes them, at each control's place on screen
  taps.setEcho(false);
  ScriptedInput input;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, 720), y(0, 1280), tilt(-1.5f, 1.5f);
  int highest = 40;  // the highest count stored so far
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      host.frame();
      const int now = host.store().get("DONE_LEVEL");
      ASSERT_GE(now, highest) << "the stored count went down";
      highest = now;
    }
  };
  auto tap = [&](const std::string& target) {
    EXPECT_EQ(taps.runText("tap " + target + "\n", "flood"), 0) << out.str();
    out.str("");
  };

  for (int n : builtRooms()) {
    SCOPED_TRACE("level " + std::to_string(n));
    host.scene().setInputSource(&input);
    host.startLevel(n);
    UIManager* ui = UIManager::instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->levelManager->findChild("Level_" + std::to_string(n)), nullptr);
    for (int i = 0; i < 400; ++i) {
      int what = static_cast<int>(rng() % 10);
      if (what < 6) input.next.pointer = {x(rng), y(rng)};   // move, maybe while held
      if (what == 6 || what == 7) input.next.pointerHeld = !input.next.pointerHeld;
      if (what == 8) input.next.acceleration = {tilt(rng), tilt(rng), -1};
      if (what == 9 && rng() % 8 == 0) input.next.edits = {{TextEdit::Insert, "\xff 5\x01"}, {TextEdit::Submit, ""}};
      if (what == 9 && rng() % 8 == 1) input.next.backKey = true;
      frames(1);
      if (::testing::Test::HasFatalFailure()) return;
    }
    // Whatever the flood did (pause, hint, exit screens, a room left or led on from), the way
    // out still works through the screens' own controls.
    input.next.pointerHeld = false;
    frames(2);
    taps.attachInput();
    if (shown("Shell/ExitScreen", host)) tap("ExitCloseButton");
    if (shown("Shell/HintPopup", host)) tap("HintCloseButton");
    if (ui->levelManager->activeSelf()) {
      if (!shown("Shell/PauseScreen", host)) tap("BtnScreen/PauseButton");
      tap("PauseScreen/Panel/MenuButton");
    }
    frames(2);
    EXPECT_FALSE(ui->levelManager->activeSelf());
    EXPECT_FALSE(shown("Shell/PauseScreen", host));
    EXPECT_FALSE(shown("Shell/ExitScreen", host));
    const int stored = ProgressStore(host.store().file()).get("DONE_LEVEL");
    EXPECT_EQ(stored, highest) << "the count shown is the count stored";
    UIManager::Is_LevelScreen(false);
    UIManager::Is_MainScreen(false);
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  DebugLog::global().setEcho(true);
}

}  // namespace
}  // namespace kh
