// The most memory the process has had resident so far, for the start-up benchmark: read
// at the first frame, it is start-up's peak, apart from what the game does after (sound).
// Header only, so the bench's bare SDL program reads it the same way without the game.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kh {

// In KiB; -1 where the system does not say (only Linux's /proc is read).
inline long peakResidentKiB() {
  long kib = -1;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
  }
  return kib;
}

}  // namespace kh
