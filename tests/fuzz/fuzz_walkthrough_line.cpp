// Fuzz target: the walkthrough parser's line splitting. Any text splits into words without
// crashing; a line that splits cleanly splits the same way again once its words are quoted.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/walkthrough_runner.h"

namespace {

std::string quoted(const std::string& word) {
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (std::getline(text, line)) {
    bool unterminated = false;
    const std::vector<std::string> words = kh::splitScriptLine(line, &unterminated);
    if (unterminated) continue;
    std::string again;
    for (const std::string& w : words) again += (again.empty() ? "" : " ") + quoted(w);
    bool stillUnterminated = false;
    if (kh::splitScriptLine(again, &stillUnterminated) != words || stillUnterminated) std::abort();
  }
  return 0;
}
