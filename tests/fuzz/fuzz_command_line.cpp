// Fuzz target: the command line. Bytes split at NUL bytes into arguments either parse, to
// options within their ranges, or are refused with a message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += char(data[i]);
  }
  kh::CommandLine cl;
  if (std::optional<std::string> error = kh::CommandLine::parse(args, cl)) {
    if (error->empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (cl.level != 0 && (cl.level < 1 || cl.level > 100)) std::abort();
  // A value given on its own never looks like the next option ("--replay --x" is refused).
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if ((args[i] == "--replay" || args[i] == "--data-dir" || args[i] == "--screenshot") && args[i + 1].starts_with("--"))
      std::abort();
  return 0;
}
