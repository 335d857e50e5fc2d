// Resource paths name content relative to the content root: "Prefabs/Level_3",
// "Shell/DoorOpen". They never leave the root: no "..", no absolute paths, no empty names.
#pragma once
#include <string_view>

namespace kh {

inline bool isValidResourcePath(std::string_view p) {
  if (p.empty() || p.size() > 256 || p.front() == '/' || p.back() == '/') return false;
  size_t start = 0;
  for (size_t i = 0; i <= p.size(); ++i) {
    if (i < p.size()) {
      unsigned char c = static_cast<unsigned char>(p[i]);
      if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
      if (c != '/') continue;
    }
    std::string_view part = p.substr(start, i - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = i + 1;
  }
  return true;
}

}  // namespace kh
