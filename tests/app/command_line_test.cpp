// The keyhole command line: good options, and one-line errors for bad ones.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "platform/core/random.h"

namespace kh {
namespace {

// Mixes options that take the next argument with bare flags. --headless is directly followed by
// --replay, so a flag that swallowed its neighbour would lose the replay file and fail here.
TEST(CommandLineTest, ReadsEveryOption) {
  CommandLine cl;
  auto err = CommandLine::parse({"--level", "12", "--data-dir", "/tmp/d", "--reset-progress", "--headless", "--replay",
                                 "a.walk", "--screenshot", "s.png", "--seed", "42", "--ads", "skipped"},
                                cl);
  // parse returns an error only on failure, so a set `err` stops the test before the fields are
  // compared. The streamed *err is evaluated only when the assertion fails, never on an empty
  // result.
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

// Without --seed the game draws anew each run (room 2's shuffle); a given seed is kept.
TEST(CommandLineTest, ASeedOnlyWhenOneIsGiven) {
  // Two separate objects, so the seed parsed into `given` cannot hide a seed wrongly set in
  // `none`.
  CommandLine none, given;
  ASSERT_FALSE(CommandLine::parse({"--level", "2"}, none));
  EXPECT_FALSE(none.seed.has_value());
  ASSERT_FALSE(CommandLine::parse({"--seed=0"}, given));
  // Zero is a real seed and must stay distinct from no seed: an empty optional would not compare
  // equal to 0u.
  EXPECT_EQ(given.seed, 0u);
  // Catches a freshSeed that returns the same number at each call, which would make unseeded runs
  // repeat.
  EXPECT_NE(Random::freshSeed(), Random::freshSeed());
}

// One accepted command line and the fields expected after it. Options absent from `args` are
// listed with their defaults, such as level 0 and flags false, so a row also shows that parsing
// one option leaves the others alone.
struct FormCase {
  std::vector<std::string> args;
  int level;
  std::string dataDir;
  bool headless, verbose, version, help;
};

// Empty because TEST_P needs only a fixture type that carries the parameter; each row gets its own
// test with a new CommandLine.
class CommandLineForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(CommandLineForms, EqualsFormsAndShortFlags) {
  const FormCase& c = GetParam();
  CommandLine cl;
  auto err = CommandLine::parse(c.args, cl);
  ASSERT_FALSE(err) << *err;
  EXPECT_EQ(cl.level, c.level);
  EXPECT_EQ(cl.dataDir, c.dataDir);
  EXPECT_EQ(cl.headless, c.headless);
  EXPECT_EQ(cl.verbose, c.verbose);
  EXPECT_EQ(cl.version, c.version);
  EXPECT_EQ(cl.help, c.help);
}

// The value may itself contain an equals sign: --data-dir=/tmp/a=b has to split at the first one,
// giving /tmp/a=b. Splitting at the last would leave --data-dir=/tmp/a as the option name. The
// short flags are paired with their long forms and must set the same field.
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLineForms,
    ::testing::Values(FormCase{{"--level=12"}, 12, "", false, false, false, false},
                      FormCase{{"--data-dir=/tmp/a=b", "--level", "7"}, 7, "/tmp/a=b", false, false, false, false},
                      FormCase{{"--headless", "--verbose"}, 0, "", true, true, false, false},
                      FormCase{{"-V"}, 0, "", false, false, true, false},
                      FormCase{{"--version"}, 0, "", false, false, true, false},
                      FormCase{{"-h"}, 0, "", false, false, false, true},
                      FormCase{{"--help"}, 0, "", false, false, false, true}));

// `says` is a fragment that the error must contain, not the whole message, so the wording around
// it can change freely.
struct BadCase {
  std::vector<std::string> args;
  const char* says;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, GiveOneLine) {
  CommandLine cl;
  auto err = CommandLine::parse(GetParam().args, cl);
  // Has to be an ASSERT: the lines below dereference err, which is not allowed when parse reported
  // no error.
  ASSERT_TRUE(err);
  EXPECT_NE(err->find(GetParam().says), std::string::npos) << *err;
  // The message must hold no line break at all, not even a trailing one.
  EXPECT_EQ(err->find('\n'), std::string::npos);
}

// The level bounds are tried just outside the range, at 0 and 101, and 3x must be refused whole
// rather than read as 3. A following argument that starts with two dashes counts as a forgotten
// value, but -1 after --seed is still taken as the value and refused as a number. An unknown
// option is echoed as typed, including its =1.
INSTANTIATE_TEST_SUITE_P(Bad, CommandLineErrors,
                         ::testing::Values(BadCase{{"--fly"}, "unknown option '--fly'"},
                                           BadCase{{"--level"}, "--level needs a value"},
                                           BadCase{{"--level", "0"}, "from 1 to 100"},
                                           BadCase{{"--level", "101"}, "from 1 to 100"},
                                           BadCase{{"--level", "3x"}, "got '3x'"},
                                           BadCase{{"--seed", "-1"}, "--seed takes a whole number"},
                                           BadCase{{"--ads", "maybe"}, "finished, skipped, failed or never"},
                                           BadCase{{"--data-dir", ""}, "--data-dir needs a directory"},
                                           // a value that is the next option: the value was forgotten
                                           BadCase{{"--data-dir", "--headless"}, "--data-dir needs a value"},
                                           BadCase{{"--replay", "--level", "3"}, "--replay needs a value"},
                                           BadCase{{"--level="}, "got ''"},
                                           BadCase{{"--replay="}, "--replay needs a file"},
                                           BadCase{{"--headless=yes"}, "--headless takes no value"},
                                           BadCase{{"--quit-after-first-frame=1"}, "takes no value"},
                                           BadCase{{"--mute=no"}, "--mute takes no value"},
                                           BadCase{{"--fly=1"}, "unknown option '--fly=1'"},
                                           BadCase{{"-x"}, "unknown option '-x'"}));

// Both parses write to the same object, so the check for false has to come before the second parse
// sets the flag.
TEST(CommandLineTest, TheStartupBenchmarksFlagIsOffUnlessGiven) {
  CommandLine cl;
  ASSERT_FALSE(CommandLine::parse({"--level", "3"}, cl));
  EXPECT_FALSE(cl.quitAfterFirstFrame);
  ASSERT_FALSE(CommandLine::parse({"--quit-after-first-frame", "--level", "3"}, cl));
  EXPECT_TRUE(cl.quitAfterFirstFrame);
  EXPECT_EQ(cl.level, 3);
}

// Only the presence of each name is checked, not its description. EXPECT lets the loop go on after
// a failure, so one run reports all the names that the help text lacks.
TEST(CommandLineTest, HelpNamesTheEnvironmentTheGameReads) {
  const std::string help = CommandLine::usage();
  for (const char* name : {"XDG_DATA_HOME", "KEYHOLE_CONTENT_DIR", "KEYHOLE_FONT", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "--mute", "--verbose", "-V"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace kh
