#include "tests/support/shell_fixture.h"

#include <random>

#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"

namespace {

// The level script of every fixture room: a door that opens on demand, and an object
// the player can move (so a restart can be seen to put it back).
class FixtureLevel : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor, openDoor, mover;
  void Solve() { startRoutine(OpenDoor()); }
  void Nudge() {
    if (mover) mover->setLocalPosition(mover->localPosition() + kh::Vec3{100, 0, 0});
  }
  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }
};

}  // namespace

KH_REGISTER_BEHAVIOUR(FixtureLevel) {
  c.field("closeDoor", &FixtureLevel::closeDoor);
  c.field("openDoor", &FixtureLevel::openDoor);
  c.field("mover", &FixtureLevel::mover);
  c.handler("Solve", &FixtureLevel::Solve);
  c.handler("Nudge", &FixtureLevel::Nudge);
}

namespace kh::test {

void ShellFixture::SetUp() {
  DebugLog::global().setEcho(false);
  std::random_device rd;
  dir_ = std::filesystem::temp_directory_path() / ("keyhole-shell-" + std::to_string(rd()));
  std::filesystem::create_directories(dir_ / "content");
  // The real shell and its art, with the fixture rooms in place of the game's.
  const std::filesystem::path real = KEYHOLE_CONTENT_DIR;
  for (const char* d : {"Scenes", "Shell", "DummyPrefab", "Levels"})
    std::filesystem::create_directory_symlink(real / d, dir_ / "content" / d);
  std::filesystem::create_directory_symlink(std::filesystem::path(KEYHOLE_TEST_FIXTURES) / "shell" / "Prefabs",
                                            dir_ / "content" / "Prefabs");
  content_ = std::make_unique<ContentLibrary>(dir_ / "content");
  options_.dataDir = dir_ / "data";
  options_.headless = true;
  options_.content = content_.get();
  launch();
}

void ShellFixture::launch() {
  runner_.reset();
  host_.reset();
  host_ = std::make_unique<GameHost>(options_);
  host_->store().settle();  // the first-run save, as a script's first line would wait for it
  ASSERT_EQ(host_->launchError(), "");
  runner_ = std::make_unique<WalkthroughRunner>(*host_, output_);
  runner_->setEcho(false);
}

void ShellFixture::TearDown() {
  runner_.reset();
  host_.reset();
  content_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  DebugLog::global().setEcho(true);
}

int ShellFixture::run(const std::string& script) {
  output_.str("");
  return runner_->runText(script, "script");
}

void ShellFixture::play(const std::string& script) {
  int code = run(script);
  EXPECT_EQ(code, 0) << output_.str();
}

}  // namespace kh::test
