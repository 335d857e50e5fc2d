// Every piece of the game's own content loads, all 100 rooms exist, and every room keeps
// the conventions the shell and the players rely on: its root and script are named after
// the level, its open door starts hidden and holds the control that leads on, and it has a
// hint and a walkthrough.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <regex>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"
#include "shell/hint_text.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = KEYHOLE_CONTENT_DIR;
const fs::path kWalkthroughs = fs::path(KEYHOLE_TEST_FIXTURES) / ".." / "walkthroughs";

std::vector<int> rooms() {
  std::vector<int> out;
  std::regex name(R"(Level_(\d+)\.json)");
  for (auto& e : fs::directory_iterator(kContent / "Prefabs")) {
    std::smatch m;
    std::string f = e.path().filename().string();
    if (std::regex_match(f, m, name)) out.push_back(std::stoi(m[1]));
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool boundTo(const SceneObject& o, const std::string& handler) {
  for (auto& n : o.bindingNotes())
    if (n.handler == handler) return true;
  return false;
}

TEST(AuthoredContent, TheShellAndEveryRoomLoadAndKeepTheRoomConventions) {
  DebugLog::global().setEcho(false);
  ContentLibrary& lib = ContentLibrary::global();
  Scene scene;
  std::string error;
  SceneObject* shell = lib.instantiate("Scenes/Shell", scene.root(), &error);
  ASSERT_NE(shell, nullptr) << error;
  ASSERT_TRUE(lib.load("DummyPrefab/DummyText")) << lib.load("DummyPrefab/DummyText").error;
  HintText* hints = shell->findChild("HintPopup")->behaviour<HintText>();
  ASSERT_NE(hints, nullptr);
  ASSERT_EQ(hints->hints.size(), 100u);

  // Every level of the game is a room: a level without its template, hint or walkthrough
  // would leave a player stuck at its door.
  std::vector<int> built = rooms();
  std::vector<int> all(100);
  std::iota(all.begin(), all.end(), 1);
  EXPECT_EQ(built, all) << "every level 1 to 100 has a template, and no other";
  for (int n : built) {
    SCOPED_TRACE("level " + std::to_string(n));
    const std::string level = std::to_string(n);
    SceneObject* room = lib.instantiate("Prefabs/Level_" + level, scene.root(), &error);
    ASSERT_NE(room, nullptr) << error;
    EXPECT_EQ(room->name(), "Level_" + level);
    ASSERT_GE(room->behaviours().size(), 2u);
    EXPECT_EQ(room->behaviours()[0]->className(), "Level" + level);
    EXPECT_NE(room->behaviourByClass("NextLevel"), nullptr);
    SceneObject* open = room->findChild("OpenDoor");
    ASSERT_NE(open, nullptr) << "no OpenDoor at the root";
    EXPECT_FALSE(open->activeSelf());
    // The control that leads on lives on the open door, so it works only once the door is open.
    const std::string next = n == 100 ? "Complete" : "OnClick_NextBtn";
    bool leadsOn = false;
    std::vector<SceneObject*> stack{open};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      leadsOn |= boundTo(*o, next);
      for (auto& c : o->children()) stack.push_back(c.get());
    }
    EXPECT_TRUE(leadsOn) << "nothing on OpenDoor is bound to " << next;
    EXPECT_EQ(hints->hints[n - 1].find("still being built"), std::string::npos) << "the room has no hint yet";
    EXPECT_TRUE(fs::exists(kWalkthroughs / ("level_" + level + ".walk"))) << "the room has no walkthrough";
    scene.destroy(room);
    scene.frame(1.0 / 60);
  }
  DebugLog::global().setEcho(true);
}

}  // namespace
}  // namespace kh
