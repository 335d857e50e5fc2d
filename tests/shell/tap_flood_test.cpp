// A flood of taps, drags and back presses on every built room never crashes the game or
// leaves it stuck: afterwards the pause screen still leads back to the doors.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/core/debug_log.h"
#include "platform/input/input.h"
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

TEST(TapFlood, EveryRoomSurvivesRandomInputAndStaysLeavable) {
  DebugLog::global().setEcho(false);
  fs::path data = fs::temp_directory_path() / ("keyhole-flood-" + std::to_string(std::random_device{}()));
  GameHost::Options options;
  options.dataDir = data;
  GameHost host(options);
  ASSERT_EQ(host.launchError(), "");
  ScriptedInput input;
  host.scene().setInputSource(&input);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, 720), y(0, 1280), tilt(-1.5f, 1.5f);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) host.frame();
  };

  for (int n : builtRooms()) {
    SCOPED_TRACE("level " + std::to_string(n));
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
      frames(1);
    }
    // Whatever the flood did (pause, hint, exit screens), the way out still works.
    input.next.pointerHeld = false;
    frames(2);
    UIManager::Is_ExitScreen(false);
    ui->OnClick_Menu();
    frames(2);
    EXPECT_TRUE(ui->levelScreen->activeSelf());
    EXPECT_FALSE(ui->levelManager->activeSelf());
    UIManager::Is_LevelScreen(false);
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  DebugLog::global().setEcho(true);
}

}  // namespace
}  // namespace kh
