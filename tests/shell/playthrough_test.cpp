// The playthrough: all 100 rooms played in level order from the title screen through the
// real shell and the game's own content, with a fixed seed. Each room is solved by the steps
// of its own walkthrough and left through its open door, leading straight into the next (a
// walkthrough that starts at the title screen gets a relaunch with the count before it, as
// a returning player would find it); the stored count must grow by one a room, and level
// 100's Complete must leave the level select screen with door 100 open.
// The same rooms are played again with the keyboard alone and, a set of rooms of every
// kind, with a gamepad alone. Each run keeps its save in a folder of its own.
// Level 2's tiles are drawn at random, so its walkthrough holds only what is true for every
// layout: its moves are worked out from the live tiles when the playthrough reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <fstream>
#include <numeric>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/walkthrough_runner.h"
#include "shell/game_host.h"
#include "tests/support/tile_solver.h"

namespace {

namespace fs = std::filesystem;

const fs::path kWalkthroughs = fs::path(KEYHOLE_TEST_FIXTURES) / ".." / "walkthroughs";
const fs::path kContent = KEYHOLE_CONTENT_DIR;

std::vector<std::string> readLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The steps of room n's own walkthrough, up to its check of the stored count after leading
// on (which is rewritten for the count the playthrough has reached). A walkthrough without
// a "--level" header begins at the title screen itself.
struct RoomSteps {
  bool fromTitle = false;
  std::vector<std::string> lines;
};

RoomSteps stepsOf(const fs::path& walk) {
  RoomSteps r;
  std::vector<std::string> all = readLines(walk);
  r.fromTitle = all.empty() || !startsWith(all[0], "# keyhole --level");
  bool ledOn = false;
  for (const std::string& line : all) {
    if (startsWith(line, "# keyhole")) continue;
    if (startsWith(line, "tap NextButton")) ledOn = true;
    if (ledOn && startsWith(line, "expect store DONE_LEVEL")) break;  // the playthrough checks its own count
    if (ledOn && startsWith(line, "expect log ")) continue;
    r.lines.push_back(line);
  }
  return r;
}

// Four doors a row and four rows in view: drag three rows up at a time until n's row shows.
std::string scrollTo(int n) {
  std::string s;
  const int row = (n - 1) / 4;
  for (int k = 0; 3 * k + 3 < row; ++k)
    s += "drag Door_" + std::to_string(12 * k + 13) + " Door_" + std::to_string(12 * k + 1) + " 0.3\n";
  return s;
}

// A folder of this run's own, so that runs side by side never share a save.
fs::path ownDataDir() {
  std::random_device seed;
  for (;;) {
    fs::path dir = fs::path(::testing::TempDir()) / ("keyhole_playthrough_" + std::to_string(seed()));
    if (fs::create_directory(dir)) return dir;
  }
}

// Plays the rooms in level order (all 100 when none are named), with the pointer or with
// the keyboard or a gamepad alone, and returns what failed (empty: all held).
void playRooms(kh::WalkthroughRunner::Hands hands, const std::vector<int>& only) {
  const fs::path data = ownDataDir();
  kh::GameHost::Options options;
  options.dataDir = data;
  options.seed = 7;  // the rooms that draw at random draw the same every run
  kh::GameHost host(options);
  ASSERT_EQ(host.launchError(), "");
  const bool pointer = hands == kh::WalkthroughRunner::Hands::Pointer;

  // The script runs in pieces: a piece is made when the run reaches it.
  std::vector<std::function<std::string()>> pieces;
  std::string script = "tap PlayButton\nexpect LevelScreen shown true\n";
  auto endPiece = [&] {
    pieces.push_back([text = script] { return text; });
    script.clear();
  };
  std::vector<int> played;
  int current = 0;  // the level the game is in after the last room (0: the level select screen)
  for (int n = 1; n <= 100; ++n) {
    if (!only.empty() && std::find(only.begin(), only.end(), n) == only.end()) continue;
    fs::path walk = kWalkthroughs / ("level_" + std::to_string(n) + ".walk");
    if (!fs::exists(kContent / "Prefabs" / ("Level_" + std::to_string(n) + ".json")) || !fs::exists(walk)) continue;
    RoomSteps room = stepsOf(walk);
    script += "# ---- level " + std::to_string(n) + "\n";
    if (current != n || room.fromTitle) {
      script += "store DONE_LEVEL " + std::to_string(n - 1) + "\nrelaunch\n";
      // By keys the focus scrolls the doors into view.
      if (!room.fromTitle)
        script += "tap PlayButton\n" + (pointer ? scrollTo(n) : "") + "tap Door_" + std::to_string(n) + "\n";
    }
    for (const std::string& line : room.lines) {
      // The debug log names what lies under a resting pointer: a player by keys has none.
      if (!pointer && startsWith(line, "expect log ")) continue;
      // Where a thing carried onto a place stops short of its centre follows the finger's
      // way there; by keys it lands on the centre.
      if (!pointer && line.find(" pos != ") != std::string::npos) continue;
      script += line + "\n";
    }
    if (n == 2) {
      endPiece();
      pieces.push_back([&host] { return kh::test::solveTilePuzzle(host) + "tap NextButton\nexpect level 3\n"; });
    }
    // A room's script may end with the phone held tilted; by keys that is an arrow still
    // held down, which the player lets go of on leaving the room.
    if (!pointer) script += "tilt 0 0\n";
    script += "expect store DONE_LEVEL " + std::to_string(n) + "\n";
    played.push_back(n);
    current = n + 1;
  }
  if (only.empty()) {
    std::vector<int> all(100);
    std::iota(all.begin(), all.end(), 1);
    ASSERT_EQ(played, all) << "every room is played";
    // Level 100's Complete ends at the level select screen; the next showing opens door 100.
    script += "expect LevelScreen shown true\ntap %OnClick_Back\ntap PlayButton\n"
              "expect Door_100 sprite DoorOpen\nexpect Door_100 interactable true\n";
  } else {
    ASSERT_EQ(played, only) << "every room named is played";
  }
  endPiece();

  std::string rooms;
  for (int n : played) rooms += (rooms.empty() ? "" : ", ") + std::to_string(n);
  std::ostringstream out;
  kh::WalkthroughRunner runner(host, out);
  runner.setEcho(false);
  runner.setHands(hands);
  int code = 0;
  for (auto& piece : pieces)
    if ((code = runner.runText(piece(), "playthrough")) != 0) break;
  EXPECT_EQ(code, 0) << "rooms " << rooms << "\n" << out.str();
  EXPECT_EQ(host.store().get("DONE_LEVEL"), played.back()) << "rooms " << rooms;
  fs::remove_all(data);
}

TEST(Playthrough, AllHundredRoomsInLevelOrderFromTheTitleScreen) { playRooms(kh::WalkthroughRunner::Hands::Pointer, {}); }

// A player with no pointer: every room by the keyboard alone, through the game's own
// keyboard input (the focus, carrying by keys, held arrows for a tilt, S for a shake).
TEST(Playthrough, AllHundredRoomsByTheKeyboardAlone) { playRooms(kh::WalkthroughRunner::Hands::Keyboard, {}); }

// A gamepad alone, in rooms of every kind but a typed answer (a gamepad has no keys to
// type with): taps, a keypad, a key carried to the door, a tile slide, a held press, wires
// drawn, a tilt, a shake, a magnifier carried over a paper, things put in their places.
TEST(Playthrough, RoomsOfEveryKindByAGamepadAlone) {
  playRooms(kh::WalkthroughRunner::Hands::Gamepad, {2, 3, 4, 5, 6, 7, 10, 18, 28, 29, 45, 50});
}

}  // namespace
