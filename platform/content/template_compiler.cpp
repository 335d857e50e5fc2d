// Checks a template file and compiles it in two passes over the parsed document:
//   1. the tree: names, transforms, widget settings, behaviour classes, included
//      templates copied in (so the final tree is known);
//   2. everything that refers into the tree: paths, field values, bindings, animator
//      tracks, resolved to node indices and registry entries.
// The first problem found ends the compile with one line: file, object path, what.
// This file reads and parses the file and runs the passes; each pass has a file of its own.
#include "platform/content/template_compiler.h"

#include "platform/content/content_library.h"
#include "platform/content/json_error_locator.h"
#include "platform/content/resource_path.h"
#include "platform/content/template_compiler_state.h"
#include "platform/core/file_read.h"

namespace kh {

namespace {

constexpr size_t kMaxJsonDepth = 256;      // nesting the parser accepts (a node level takes two)
constexpr size_t kMaxFileBytes = 64u << 20;

}  // namespace

const char* bindingEventName(BindingEvent e) {
  switch (e) {
    case BindingEvent::Click: return "click";
    case BindingEvent::EndEdit: return "endEdit";
    case BindingEvent::ToggleChanged:
    case BindingEvent::SliderChanged: return "valueChanged";
    case BindingEvent::PointerDown: return "pointerDown";
    case BindingEvent::PointerEnter: return "pointerEnter";
    case BindingEvent::PointerUp: return "pointerUp";
  }
  return "?";
}

struct ParserPool::Impl {
  // A parser and a file buffer per include depth, kept so repeated loads reuse their memory.
  struct Slot {
    dom::parser parser;
    std::vector<char> buffer;
  };
  std::vector<std::unique_ptr<Slot>> slots;
  Slot& at(size_t depth) {
    while (slots.size() <= depth) {
      auto s = std::make_unique<Slot>();
      if (s->parser.allocate(1 << 16, kMaxJsonDepth) != simdjson::SUCCESS) throw std::bad_alloc();
      slots.push_back(std::move(s));
    }
    return *slots[depth];
  }
};

ParserPool::ParserPool() : impl(std::make_unique<Impl>()) {}
ParserPool::~ParserPool() = default;

std::unique_ptr<Template> TemplateCompiler::run(element doc, size_t textSize) {
  nodes_.reserve(std::min<size_t>(kMaxObjects, textSize / 96 + 1));  // an object takes at least ~100 bytes of JSON
  if (doc.type() != element_type::OBJECT) fail(-1, cat("expected { \"root\": ... }, got ", typeName(doc)));
  bool hasRoot = false;
  for (auto kv : objectOf(doc)) {
    if (kv.key != "root") fail(-1, cat("unknown top-level key ", quote(kv.key), " (a file is { \"root\": ... })"));
    if (hasRoot) fail(-1, "duplicate key \"root\"");
    hasRoot = true;
    compileNode(kv.value, -1, 0);
  }
  if (!hasRoot) fail(-1, "no \"root\" object");
  buildChildLists();
  resolveIncludedOpenBindings();
  for (const Deferred& d : deferred_) resolve(d);
  auto t = std::make_unique<Template>();
  t->resourcePath_ = resourcePath_;
  t->file_ = file_;
  for (size_t i = 0; i < nodes_.size() && t->includeOnly_.empty(); ++i)
    if (!nodes_[i].openBindings.empty())
      t->includeOnly_ = cat(file_, ": ", nodePath(static_cast<int32_t>(i)), ": ", nodes_[i].openBindings[0].where,
                            ": the target is given from the root of an including template, so this template can "
                            "only be included");
  t->nodes_ = std::move(nodes_);
  t->nodes_.shrink_to_fit();  // cached for the whole run: give back what the guess overshot
  return t;
}


std::unique_ptr<Template> compileTemplateFile(ContentLibrary& lib, std::string_view resourcePath,
                                              std::vector<std::string>& stack, ParserPool& parsers,
                                              std::string* error) {
  std::string file = lib.displayName(resourcePath);
  auto failWith = [&](std::string message) -> std::unique_ptr<Template> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  try {
    if (!isValidResourcePath(resourcePath)) return failWith(cat(quote(resourcePath), " is not a resource path"));
    std::filesystem::path path = lib.root() / (std::string(resourcePath) + ".json");
    ParserPool::Impl::Slot& slot = parsers.impl->at(stack.size());
    // The parser reads a little past the end of the text: the buffer carries that padding.
    size_t size = 0;
    switch (readWholeFile(path, slot.buffer, kMaxFileBytes, simdjson::SIMDJSON_PADDING, &size)) {
      case ReadStatus::Ok: break;
      case ReadStatus::Missing: return failWith(cat(file, ": no such file"));
      case ReadStatus::TooLarge: return failWith(cat(file, ": file too large"));
      case ReadStatus::Unreadable: return failWith(cat(file, ": cannot read the file"));
    }

    // A byte-order mark some editors write is not JSON; skip it.
    std::string_view json(slot.buffer.data(), static_cast<size_t>(size));
    if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);
    dom::element doc;
    auto err = slot.parser.parse(json.data(), json.size(), false).get(doc);
    if (err != simdjson::SUCCESS) {
      if (err == simdjson::EMPTY) return failWith(cat(file, ": the file is empty"));
      JsonErrorSpot spot = locateJsonError(json, kMaxJsonDepth);
      if (spot.found) return failWith(cat(file, ":", spot.line, ":", spot.column, ": malformed JSON: ", spot.what));
      return failWith(cat(file, ": malformed JSON: ", simdjson::error_message(err)));
    }

    stack.emplace_back(resourcePath);
    struct Pop {
      std::vector<std::string>& s;
      ~Pop() { s.pop_back(); }
    } pop{stack};
    return TemplateCompiler(lib, resourcePath, file, stack).run(doc, json.size());
  } catch (const ContentError& e) {
    return failWith(e.message);
  } catch (const std::bad_alloc&) {
    return failWith(cat(file, ": out of memory"));
  } catch (const std::exception& e) {
    return failWith(cat(file, ": ", e.what()));
  }
}

}  // namespace kh
