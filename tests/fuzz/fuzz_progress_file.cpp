// Fuzz target: the progress file parser. Whatever the bytes, decoding never crashes, says
// why it refuses, and what it accepts writes back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/store/progress_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace pf = kh::progress_format;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const pf::Decoded decoded = pf::decode(bytes);
  if (!decoded.problem.empty()) {
    if (!decoded.values.empty()) std::abort();  // a refused file yields no values
    return 0;
  }
  for (const auto& [key, value] : decoded.values)
    if (!pf::isValidKey(key)) std::abort();
  const pf::Decoded again = pf::decode(pf::encode(decoded.values));
  if (!again.problem.empty() || again.values != decoded.values) std::abort();
  return 0;
}
