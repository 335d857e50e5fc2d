#include "platform/content/svg_features.h"

#include <algorithm>
#include <array>

namespace kh {
namespace {

bool endsName(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '>' || c == '/'; }

// True when `text` at `at` starts with `word` followed by the end of a name.
bool nameAt(std::string_view text, size_t at, std::string_view word) {
  return text.substr(at).starts_with(word) && at + word.size() < text.size() && endsName(text[at + word.size()]);
}

}  // namespace

std::vector<std::string> ignoredSvgFeatures(std::string_view svg) {
  // The element, and the attribute (or style property) that applies it.
  struct Feature {
    std::string_view element, applied;
  };
  static constexpr std::array<Feature, 4> kIgnored = {{
      {"clipPath", "clip-path"}, {"mask", "mask"}, {"filter", "filter"}, {"text", ""}}};

  std::vector<std::string> found;
  auto note = [&](std::string_view name) {
    if (std::find(found.begin(), found.end(), name) == found.end()) found.emplace_back(name);
  };
  for (size_t i = 0; i < svg.size(); ++i) {
    if (svg.substr(i).starts_with("<!--")) {
      const size_t end = svg.find("-->", i + 4);
      if (end == std::string_view::npos) break;
      i = end + 2;
      continue;
    }
    for (const Feature& f : kIgnored) {
      if (svg[i] == '<' && nameAt(svg, i + 1, f.element)) note(f.element);
      // clip-path="url(#c)" or style="clip-path:url(#c)", where a name starts
      if (f.applied.empty() || i == 0 || !svg.substr(i).starts_with(f.applied)) continue;
      const char before = svg[i - 1];
      if (!endsName(before) && before != ';' && before != '"' && before != '\'') continue;
      size_t j = i + f.applied.size();
      while (j < svg.size() && (svg[j] == ' ' || svg[j] == '\t')) ++j;
      if (j < svg.size() && (svg[j] == '=' || svg[j] == ':')) note(f.element);
    }
  }
  return found;
}

}  // namespace kh
