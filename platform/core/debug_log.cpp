#include "platform/core/debug_log.h"

#include <cstdio>
#include <mutex>

namespace kh {

void DebugLog::record(std::string_view line, bool error) {
  // The start-up worker may write while the main thread does.
  static std::mutex writing;
  std::lock_guard<std::mutex> lock(writing);
  // Bound the in-memory copy so a chatty level (a name logged every physics step) cannot grow without end.
  constexpr size_t kKeep = 20000;
  if (lines_.size() >= kKeep) lines_.erase(lines_.begin(), lines_.begin() + kKeep / 2);
  lines_.emplace_back(line);
  ++total_;
  if (!silenced_ && (error || verbose_)) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}

DebugLog& DebugLog::global() {
  static DebugLog log;
  return log;
}

}  // namespace kh
