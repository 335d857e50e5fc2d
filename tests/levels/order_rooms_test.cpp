// The order and timing rooms on their real templates, played through the pointer.
// Level 9: a tile spelt right stays green and dead, also when the letter is opened again and
// when a red flash of that tile from an earlier wrong press ends after it was found.
// Level 46: the lamp round as a table of press times, from whatever scene time the room is
// entered at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/content/content_library.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "tests/support/scene_harness.h"

namespace kh::test {
namespace {

const Color kGreen{0, 1, 0, 1};

class OrderRoom : public ::testing::Test {
 protected:
  void load(const std::string& level) {
    std::string error;
    room = lib.instantiate("Prefabs/Level_" + level, *rig.canvas, &error);
    ASSERT_NE(room, nullptr) << error;
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = room->findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : *room;
  }
  // Taps the middle of an object through the pointer (canvas pixels are world units x 128).
  void tap(const std::string& path) {
    Vec3 w = at(path).position();
    rig.tap({w.x * 128, w.y * 128});
  }
  void wait(double seconds) { runFrames(rig.scene, static_cast<int>(std::lround(seconds * 60))); }

  PointerRig rig;
  ContentLibrary lib{KEYHOLE_CONTENT_DIR};
  SceneObject* room = nullptr;
};

class WordRoom : public OrderRoom {
 protected:
  void SetUp() override {
    load("9");
    runFrames(rig.scene, 1);
    tap("HiddenPlace");
    tap("Envelope");
    wait(1.1);  // the letter closes
  }
  void expectFound(const std::string& tile) {
    SCOPED_TRACE(tile);
    EXPECT_EQ(at("Path/" + tile).image()->color(), kGreen);
    EXPECT_FALSE(at("Path/" + tile).button()->enabled());
  }
  void spell(const std::string& tiles) {
    for (char c : tiles) tap("Path/" + std::string(1, c));
  }
};

TEST_F(WordRoom, AFoundTileStaysDeadWhenTheLetterIsOpenedAgain) {
  spell("DE");
  tap("Envelope");
  wait(1.1);
  tap("Path/D");  // would be a wrong letter now, if it could be pressed
  expectFound("D");
  wait(1.1);
  expectFound("D");
  expectFound("E");
  spell("STINY");
  wait(0.2);
  EXPECT_FALSE(at("CloseDoor").activeSelf());
}

TEST_F(WordRoom, ATileFoundDuringItsRedFlashKeepsItsGreen) {
  tap("Path/S");  // too early: red for a second
  spell("DES");
  expectFound("S");
  wait(1.1);  // the flash of the wrong press ends
  expectFound("S");
  spell("TINY");
  wait(0.2);
  EXPECT_FALSE(at("CloseDoor").activeSelf());
}

// Level 46: times are seconds after the room was entered; a press lands at its time.
struct Press {
  double at;
  const char* button;
};
struct RoundCase {
  const char* what;
  std::vector<Press> presses;
  bool opens;
};

class LampRoom : public OrderRoom {
 protected:
  // Plays the presses, entering the room after `framesBefore` frames of scene time.
  bool opensAfter(const std::vector<Press>& presses, int framesBefore) {
    runFrames(rig.scene, framesBefore);
    load("46");
    int frame = 0;  // frames since entering; the lamps start in the first
    auto stepTo = [&](int target) {
      for (; frame < target; ++frame) rig.scene.frame(kDt);
    };
    for (const Press& p : presses) {
      // The press lands in the frame whose time is p.at after the first one.
      const int landing = 1 + static_cast<int>(std::lround(p.at * 60));
      stepTo(landing - 1);
      Vec3 w = at(p.button).position();
      rig.press({w.x * 128, w.y * 128});
      rig.release({w.x * 128, w.y * 128});
      frame += 2;
    }
    wait(0.3);
    bool open = !at("CloseDoor").activeSelf() && at("OpenDoor").activeSelf();
    rig.scene.destroy(room);
    runFrames(rig.scene, 1);
    return open;
  }
};

TEST_F(LampRoom, EachButtonCountsOnlyWhileItsLampShinesWithinOneRound) {
  // A round: yellow 0 to 1 s, red 1 to 2 s, blue 2 to 3 s, dark 3 to 3.5 s.
  const RoundCase cases[] = {
      {"one press in each lamp's second", {{0.5, "Yellow"}, {1.5, "Red"}, {2.5, "Blue"}}, true},
      {"the last moment of each lamp", {{0.98, "Yellow"}, {1.98, "Red"}, {2.98, "Blue"}}, true},
      {"blue just after its lamp went out", {{0.5, "Yellow"}, {1.5, "Red"}, {3.03, "Blue"}}, false},
      {"red while yellow shines sets nothing", {{0.5, "Yellow"}, {0.7, "Red"}, {2.5, "Blue"}}, false},
      {"a wrong press costs nothing", {{0.3, "Red"}, {0.5, "Yellow"}, {1.5, "Red"}, {2.5, "Blue"}}, true},
      {"blue in the next round", {{0.5, "Yellow"}, {1.5, "Red"}, {6.0, "Blue"}}, false},
      {"a whole later round", {{0.5, "Yellow"}, {1.5, "Red"}, {4.0, "Yellow"}, {5.0, "Red"}, {6.0, "Blue"}}, true},
      {"the eleventh round, on time", {{35.5, "Yellow"}, {36.5, "Red"}, {37.5, "Blue"}}, true},
  };
  for (int framesBefore : {0, 1237}) {
    for (const RoundCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", entered after " + std::to_string(framesBefore) + " frames");
      EXPECT_EQ(opensAfter(c.presses, framesBefore), c.opens);
    }
  }
}

}  // namespace
}  // namespace kh::test
