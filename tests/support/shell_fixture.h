// A running game for tests: the real shell scene with small fixture levels
// (tests/fixtures/shell/Prefabs), a fresh data directory, headless, driven by
// walkthrough scripts through the same runner the game uses.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/walkthrough_runner.h"
#include "platform/content/content_library.h"
#include "shell/game_host.h"

namespace kh::test {

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the game (again); options may be adjusted before.
  void launch();
  // Runs a script; returns the runner's exit code. The output is kept in `output`.
  int run(const std::string& script);
  // Runs a script and fails the test unless every line held.
  void play(const std::string& script);

  std::filesystem::path dir_;
  std::unique_ptr<ContentLibrary> content_;
  GameHost::Options options_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<WalkthroughRunner> runner_;
  std::ostringstream output_;
};

}  // namespace kh::test
