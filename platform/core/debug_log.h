// The debug log: plain text lines to stderr, also kept in memory so tests and the
// walkthrough runner can read what was written. Never shown to the player.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kh {

class DebugLog {
 public:
  void write(std::string_view line);
  const std::vector<std::string>& lines() const { return lines_; }
  // Lines ever written; line i of lines() is number total() - lines().size() + i.
  uint64_t total() const { return total_; }
  void clear() { lines_.clear(); }
  // Quiet logs keep lines in memory only (used by tests that expect noise).
  void setEcho(bool echo) { echo_ = echo; }

  // The process-wide log every subsystem writes to.
  static DebugLog& global();

 private:
  std::vector<std::string> lines_;
  uint64_t total_ = 0;
  bool echo_ = true;
};

inline void debugLog(std::string_view line) { DebugLog::global().write(line); }

}  // namespace kh
