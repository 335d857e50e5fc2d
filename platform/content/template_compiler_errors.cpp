// The object path and the failure of a template compile.
#include "platform/content/template_compiler_state.h"

namespace kh {

std::string TemplateCompiler::nodePath(int32_t node) const {
  std::vector<int32_t> chain;
  for (int32_t n = node; n >= 0; n = nodes_[n].parent) chain.push_back(n);
  std::string p;
  for (size_t i = chain.size(); i-- > 0;) {
    if (i + 1 < chain.size()) p += '/';
    const NodeSpec& n = nodes_[chain[i]];
    if (!n.name.empty()) {
      p += n.name;
      continue;
    }
    // Not named (yet): "[k]", its place among its siblings.
    size_t k = 0;
    for (int32_t j = 0; j < chain[i]; ++j) k += nodes_[j].parent == n.parent;
    p += cat("[", k, "]");
  }
  return p;
}

void TemplateCompiler::fail(int32_t node, std::string_view what) const {
  if (node < 0) throw ContentError{cat(file_, ": ", what)};
  throw ContentError{cat(file_, ": ", nodePath(node), ": ", what)};
}

}  // namespace kh
