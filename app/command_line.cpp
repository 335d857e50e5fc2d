/*
 * Turns the program's argument words into a CommandLine, or into one line of error text. parse()
 * walks the words once from left to right, and options that need a value fetch it through a shared
 * lambda that may consume the following word. Numbers and ad modes go through strict helpers that
 * accept the whole text or nothing. The first error ends the walk, leaving the options read so far
 * in the output, so the caller must check the result before using them.
 */
#include "app/command_line.h"

#include <charconv>

namespace kh {

namespace {
// True only when the entire text is one number that fits T. from_chars skips no spaces and takes
// no plus sign, so " 7" and "+7" are refused, as is "-1" for an unsigned T.
template <class T>
bool parseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // For "12x" the conversion itself succeeds with 12, but p stops at the x, so the text is
  // refused.
  return ec == std::errc() && p == s.data() + s.size();
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

// Matches exact lower-case words; on false, out keeps its earlier value.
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
         "  --replay FILE      play a walkthrough script (with --headless: exit code 0 passed, 1 failed, 2 error),\n"
         "                     on a fresh data folder unless --data-dir names one\n"
         "  --screenshot FILE  save a PNG after the first frame, or at the end of a replay\n"
         "  --seed N           seed of the random source (default: a new one each run)\n"
         "  --ads MODE         how rewarded videos end: finished, skipped, failed, never\n"
         "  --mute             start without sound (the pause screen's sound toggle turns it on)\n"
         "  --verbose          print the debug log (otherwise only errors are printed)\n"
         "  --quit-after-first-frame  print when the first frame was drawn, then quit (for benchmarks)\n"
         "  --measure-stalls  draw every frame for two seconds from the first, print the gaps\n"
         "                    between them, then quit (for benchmarks)\n"
         "  -V, --version      print the version and exit\n"
         "  -h, --help         print this help and exit\n"
         "Options take their value as the next word or after '=' (--level=12).\n"
         "\n"
         "environment:\n"
         "  XDG_DATA_HOME        progress is kept in $XDG_DATA_HOME/keyhole (default ~/.local/share/keyhole)\n"
         "  KEYHOLE_CONTENT_DIR  where the game's content is, when it is not installed beside the game\n"
         "  KEYHOLE_FONT         a TrueType font to draw text with, in place of DejaVu Sans\n"
         "  SDL_VIDEODRIVER      the display driver (x11, wayland...), chosen by SDL when not set\n"
         "  SDL_AUDIODRIVER      the sound driver (pulseaudio, alsa...); the game plays silent when none opens\n";
}

std::optional<std::string> CommandLine::parse(const std::vector<std::string>& args, CommandLine& out) {
  // Starts from the defaults, so nothing lingers from an earlier use of out.
  out = CommandLine();
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    // "--level=12" is "--level 12".
    std::optional<std::string> inlineValue;
    if (startsWith(a, "--")) {
      // Cuts at the first '=' only: "--data-dir=/a=b" gives the value "/a=b".
      if (size_t eq = a.find('='); eq != std::string::npos) {
        inlineValue = a.substr(eq + 1);
        a.resize(eq);
      }
    }
    // Gives the option's value from after the '=' or from the next word. Taking the next word
    // advances i, so the loop doesn't read it again as an option. A value that does begin with
    // "--" can still be given inline, as in "--replay=--x".
    auto value = [&](std::string& v) -> std::optional<std::string> {
      if (inlineValue) {
        v = *inlineValue;
        return std::nullopt;
      }
      // A value that looks like the next option is a forgotten value, not a file named "--x".
      if (i + 1 >= args.size() || startsWith(args[i + 1], "--")) return a + " needs a value";
      v = args[++i];
      return std::nullopt;
    };
    // Flags refuse even an empty inline value, so "--mute=" is an error.
    auto noValue = [&]() -> std::optional<std::string> {
      if (inlineValue) return a + " takes no value";
      return std::nullopt;
    };
    std::string v;
    if (a == "--level") {
      if (auto e = value(v)) return e;
      // The number is written straight into out.level before the range check, so a refused 101
      // stays there.
      if (!parseNumber(v, out.level) || out.level < 1 || out.level > 100)
        return "--level takes a level number from 1 to 100, got '" + v + "'";
    } else if (a == "--data-dir") {
      if (auto e = value(out.dataDir)) return e;
      // An empty string is how main() recognises that no directory was given, so "--data-dir="
      // must fail here rather than pass for the default.
      if (out.dataDir.empty()) return "--data-dir needs a directory";
    } else if (a == "--replay") {
      if (auto e = value(out.replay)) return e;
      if (out.replay.empty()) return "--replay needs a file";
    } else if (a == "--screenshot") {
      if (auto e = value(out.screenshot)) return e;
      if (out.screenshot.empty()) return "--screenshot needs a file";
    } else if (a == "--seed") {
      if (auto e = value(v)) return e;
      // Parsed into a local first, so out.seed is set only by a valid number and an explicit 0
      // stays distinct from no seed.
      uint64_t seed = 0;
      if (!parseNumber(v, seed)) return "--seed takes a whole number, got '" + v + "'";
      out.seed = seed;
    } else if (a == "--ads") {
      if (auto e = value(v)) return e;
      if (!parseRewardMode(v, out.ads)) return "--ads takes finished, skipped, failed or never, got '" + v + "'";
    } else if (a == "--reset-progress" || a == "--headless" || a == "--verbose" || a == "--version" ||
               a == "--help" || a == "--quit-after-first-frame" || a == "--measure-stalls" ||
               a == "--mute") {
      if (auto e = noValue()) return e;
      if (a == "--reset-progress") out.resetProgress = true;
      if (a == "--headless") out.headless = true;
      if (a == "--verbose") out.verbose = true;
      if (a == "--mute") out.mute = true;
      if (a == "--version") out.version = true;
      if (a == "--help") out.help = true;
      if (a == "--quit-after-first-frame") out.quitAfterFirstFrame = true;
      if (a == "--measure-stalls") out.measureStalls = true;
    } else if (a == "-V") {
      // Short forms skip the '=' split, so "-V=1" ends up as an unknown option.
      out.version = true;
    } else if (a == "-h") {
      out.help = true;
    } else {
      // Quotes the original word, since a has lost any "=value" part.
      return "unknown option '" + args[i] + "'";
    }
  }
  return std::nullopt;
}

}  // namespace kh
