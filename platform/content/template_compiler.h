// Turns a template file into a checked Template (see template.h). Used by ContentLibrary;
// everything about the file's format and its checks lives in template_compiler*.cpp.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/template.h"

namespace kh {

class ContentLibrary;

// JSON parsers kept between loads (their buffers are reused), one per include depth.
class ParserPool {
 public:
  ParserPool();
  ~ParserPool();
  ParserPool(const ParserPool&) = delete;
  ParserPool& operator=(const ParserPool&) = delete;
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// Reads, parses and checks ROOT/<resourcePath>.json. includeStack holds the templates
// being compiled around this one (for cycle detection); on failure the result is none
// and *error holds one line.
std::unique_ptr<Template> compileTemplateFile(ContentLibrary& lib, std::string_view resourcePath,
                                              std::vector<std::string>& includeStack, ParserPool& parsers,
                                              std::string* error);

}  // namespace kh
