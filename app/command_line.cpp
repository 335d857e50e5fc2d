#include "app/command_line.h"

#include <charconv>

namespace kh {

namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

bool parseRewardMode(const std::string& text, AdService::RewardMode& out) {
  using M = AdService::RewardMode;
  if (text == "finished") out = M::Finished;
  else if (text == "skipped") out = M::Skipped;
  else if (text == "failed") out = M::Failed;
  else if (text == "never") out = M::Never;
  else return false;
  return true;
}

const char* CommandLine::usage() {
  return "usage: keyhole [options]\n"
         "  --level N          start straight in level N (1 to 100), as if its door had been pressed\n"
         "  --data-dir DIR     where progress is stored (default: the user's data directory)\n"
         "  --reset-progress   forget all progress before starting\n"
         "  --headless         run without a window\n"
         "  --replay FILE      play a walkthrough script (with --headless: exit code 0 passed, 1 failed, 2 error)\n"
         "  --screenshot FILE  save a PNG after the first frame, or at the end of a replay\n"
         "  --seed N           seed of the random source\n"
         "  --ads MODE         how rewarded videos end: finished, skipped, failed, never\n"
         "  --version          print the version and exit\n"
         "  --help             print this help and exit\n";
}

std::optional<std::string> CommandLine::parse(const std::vector<std::string>& args, CommandLine& out) {
  out = CommandLine();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) -> std::optional<std::string> {
      if (i + 1 >= args.size()) return a + " needs a value";
      v = args[++i];
      return std::nullopt;
    };
    std::string v;
    if (a == "--level") {
      if (auto e = value(v)) return e;
      if (!parseNumber(v, out.level) || out.level < 1 || out.level > 100)
        return "--level takes a level number from 1 to 100, got '" + v + "'";
    } else if (a == "--data-dir") {
      if (auto e = value(out.dataDir)) return e;
      if (out.dataDir.empty()) return "--data-dir needs a directory";
    } else if (a == "--reset-progress") {
      out.resetProgress = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--replay") {
      if (auto e = value(out.replay)) return e;
    } else if (a == "--screenshot") {
      if (auto e = value(out.screenshot)) return e;
    } else if (a == "--seed") {
      if (auto e = value(v)) return e;
      if (!parseNumber(v, out.seed)) return "--seed takes a whole number, got '" + v + "'";
    } else if (a == "--ads") {
      if (auto e = value(v)) return e;
      if (!parseRewardMode(v, out.ads)) return "--ads takes finished, skipped, failed or never, got '" + v + "'";
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else {
      return "unknown option '" + a + "'";
    }
  }
  return std::nullopt;
}

}  // namespace kh
