// ContentLibrary: authored content by resource path. Scenes and templates are JSON files
// ("Prefabs/Level_3" -> ROOT/Prefabs/Level_3.json), sprites are SVG or PNG files
// ("Shell/DoorOpen" -> ROOT/Shell/DoorOpen.svg, else .png). The JSON format is described
// in docs/content-format.md.
//
// Rules a caller must know:
// - load() parses and checks the whole template before any object exists; an error is
//   one line naming the file, the object path inside the template and the problem.
//   Loaded templates are cached for the library's life, so the pointer stays valid.
// - instantiate() builds the subtree detached, sets every field and binds every control,
//   then attaches it to the parent: onWake/onEnable run after all fields are set,
//   parent before children.
// - sprite() never returns null: a missing or unreadable file gives a record with
//   missing=true (drawn as a placeholder) and one log line the first time.
// - Nothing here throws or crashes, whatever the files hold.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/behaviour_registry.h"
#include "platform/content/sprite.h"
#include "platform/content/template.h"

namespace kh {

class SceneObject;
class ParserPool;

struct LoadResult {
  const Template* tmpl = nullptr;
  std::string error;  // one line; empty on success
  explicit operator bool() const { return tmpl != nullptr; }
  const Template* operator->() const { return tmpl; }
};

class ContentLibrary {
 public:
  explicit ContentLibrary(std::filesystem::path root, const BehaviourRegistry& registry = BehaviourRegistry::global());
  ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  // The game's library, at findContentRoot().
  static ContentLibrary& global();

  const std::filesystem::path& root() const { return root_; }
  const BehaviourRegistry& registry() const { return *registry_; }

  // Parsed and checked template, cached by resource path.
  LoadResult load(std::string_view resourcePath);
  bool isCached(std::string_view resourcePath) const;
  // Parses and checks the file again, bypassing (and not filling) the cache; templates it
  // includes still come from the cache. For benchmarks and tools.
  std::unique_ptr<Template> compile(std::string_view resourcePath, std::string* error);

  SpriteRef sprite(std::string_view resourcePath);

  // The new root object under parent (none when the parent is already removed).
  SceneObject* instantiate(const Template& tmpl, SceneObject& parent);
  // load + instantiate; on failure the error is logged (and stored in *error) and the
  // result is none.
  SceneObject* instantiate(std::string_view resourcePath, SceneObject& parent, std::string* error = nullptr);

  // A visible panel "ContentError" sized to the 720x1280 screen, shown in place of content
  // that failed to load: it says kErrorPanelText; the message goes to the debug log only.
  static constexpr const char* kErrorPanelText = "Part of the game could not be read.\nReinstalling it should mend this.";
  SceneObject* makeErrorPanel(SceneObject& parent, std::string_view message);

  // "content/Prefabs/Level_3.json": how messages name a file of this library.
  std::string displayName(std::string_view resourcePath, std::string_view extension = ".json") const;

 private:
  friend class TemplateCompiler;
  // Cached load from inside another template's compile; stack: the templates around it.
  LoadResult loadNested(std::string_view resourcePath, std::vector<std::string>& stack);
  SpriteRef findOrReadSprite(std::string_view resourcePath);

  std::filesystem::path root_;
  std::string rootLabel_;  // last component of the root, for messages
  const BehaviourRegistry* registry_;
  // Looked up by string_view without making a string.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  template <class T>
  using PathMap = std::unordered_map<std::string, std::unique_ptr<T>, PathHash, std::equal_to<>>;
  PathMap<Template> templates_;
  PathMap<Sprite> sprites_;
  std::unique_ptr<ParserPool> parsers_;
};

}  // namespace kh
