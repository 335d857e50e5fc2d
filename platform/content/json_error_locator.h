// Finds where a JSON text goes wrong, for messages with a line and column. The fast
// parser only says that a document is bad; this slower check runs on the failure path
// only and names the first offending byte.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kh {

struct JsonErrorSpot {
  bool found = false;
  size_t offset = 0;  // byte offset of the first bad byte
  size_t line = 1, column = 1;  // 1-based; column in bytes
  std::string what;   // "expected ',' or '}'"
};

// maxDepth: arrays and objects nested deeper than this count as an error, as they do
// for the parser.
JsonErrorSpot locateJsonError(std::string_view text, size_t maxDepth);

}  // namespace kh
