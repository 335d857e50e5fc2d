// The keyhole command line: good options, and one-line errors for bad ones.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace kh {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  CommandLine cl;
  auto err = CommandLine::parse({"--level", "12", "--data-dir", "/tmp/d", "--reset-progress", "--headless", "--replay",
                                 "a.walk", "--screenshot", "s.png", "--seed", "42", "--ads", "skipped"},
                                cl);
  ASSERT_FALSE(err) << *err;
  EXPECT_EQ(cl.level, 12);
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_TRUE(cl.resetProgress);
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.replay, "a.walk");
  EXPECT_EQ(cl.screenshot, "s.png");
  EXPECT_EQ(cl.seed, 42u);
  EXPECT_EQ(cl.ads, AdService::RewardMode::Skipped);
}

struct BadCase {
  std::vector<std::string> args;
  const char* says;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, GiveOneLine) {
  CommandLine cl;
  auto err = CommandLine::parse(GetParam().args, cl);
  ASSERT_TRUE(err);
  EXPECT_NE(err->find(GetParam().says), std::string::npos) << *err;
  EXPECT_EQ(err->find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Bad, CommandLineErrors,
                         ::testing::Values(BadCase{{"--fly"}, "unknown option '--fly'"},
                                           BadCase{{"--level"}, "--level needs a value"},
                                           BadCase{{"--level", "0"}, "from 1 to 100"},
                                           BadCase{{"--level", "101"}, "from 1 to 100"},
                                           BadCase{{"--level", "3x"}, "got '3x'"},
                                           BadCase{{"--seed", "-1"}, "--seed takes a whole number"},
                                           BadCase{{"--ads", "maybe"}, "finished, skipped, failed or never"},
                                           BadCase{{"--data-dir", ""}, "--data-dir needs a directory"}));

}  // namespace
}  // namespace kh
