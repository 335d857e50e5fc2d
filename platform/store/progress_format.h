// The text format of the progress file, apart from any file handling, so it can be
// checked (and fuzzed) on its own.
//
//   # keyhole-progress 1
//   KEY=VALUE            (sorted by key, VALUE a decimal 32-bit integer)
//   # sum <crc32>        (8 hex digits, CRC-32 of every byte before this line)
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kh::progress_format {

using Values = std::map<std::string, int, std::less<>>;

// Keys are 1 to 64 characters of [A-Za-z0-9_.-].
bool isValidKey(std::string_view key);
// Text as it may safely appear in a log line: quoted, control and non-ASCII bytes escaped, cut short.
std::string printable(std::string_view text);

std::string encode(const Values& values);

struct Decoded {
  Values values;         // empty when the content is bad
  std::string problem;   // empty when the content is good, else why not ("is torn (...)")
};
Decoded decode(std::string_view bytes);

}  // namespace kh::progress_format
