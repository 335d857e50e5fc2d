// The debug log: plain text lines, kept in memory so tests and the walkthrough runner can
// read what was written. Errors are also printed to stderr; every other line only with
// setVerbose(true) (the game's --verbose). Never shown to the player.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kh {

class DebugLog {
 public:
  void write(std::string_view line) { record(line, false); }
  void writeError(std::string_view line) { record(line, true); }
  const std::vector<std::string>& lines() const { return lines_; }
  // Lines ever written; line i of lines() is number total() - lines().size() + i.
  uint64_t total() const { return total_; }
  void clear() { lines_.clear(); }
  // Print every line, not only errors.
  void setVerbose(bool verbose) { verbose_ = verbose; }
  // A silenced log prints nothing, not even errors (used by tests that expect noise).
  void setEcho(bool echo) { silenced_ = !echo; }

  // The process-wide log every subsystem writes to.
  static DebugLog& global();

 private:
  void record(std::string_view line, bool error);

  std::vector<std::string> lines_;
  uint64_t total_ = 0;
  bool verbose_ = false;
  bool silenced_ = false;
};

inline void debugLog(std::string_view line) { DebugLog::global().write(line); }
// Something went wrong that a developer or a player reporting a fault should see.
inline void errorLog(std::string_view line) { DebugLog::global().writeError(line); }

}  // namespace kh
