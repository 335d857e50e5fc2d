// The command line of the keyhole executable. Parsing never exits the process itself:
// it returns the options or a one-line error, which the caller prints with kTryHelp.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"

namespace kh {

struct CommandLine {
  int level = 0;                // --level N: start straight in level N (1..100)
  std::string dataDir;          // --data-dir DIR
  bool resetProgress = false;   // --reset-progress
  bool headless = false;        // --headless
  std::string replay;           // --replay FILE
  std::string screenshot;       // --screenshot FILE
  std::optional<uint64_t> seed;  // --seed N; none: drawn anew for each run
  AdService::RewardMode ads = AdService::RewardMode::Finished;  // --ads MODE
  bool mute = false;            // --mute: start without sound (the stored setting is kept)
  bool verbose = false;         // --verbose: print the debug log
  bool quitAfterFirstFrame = false;  // --quit-after-first-frame: for the start-up benchmark
  bool measureStalls = false;        // --measure-stalls: for the start-up benchmark
  bool version = false;
  bool help = false;

  static const char* usage();
  static constexpr const char* kTryHelp = "Try 'keyhole --help' for more information.";
  // Fills `out`, or returns the one-line error.
  static std::optional<std::string> parse(const std::vector<std::string>& args, CommandLine& out);
};

bool parseRewardMode(const std::string& text, AdService::RewardMode& out);

}  // namespace kh
