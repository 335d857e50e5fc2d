/*
 * Loads templates and sprites by resource path and keeps both for the library's lifetime, handing
 * out borrowed pointers. load() goes through loadNested(), which answers from templates_ or
 * compiles the file and stores it; instantiate() builds on load() to place a template under a
 * parent. Sprites follow a similar path, except that a failure is stored as a placeholder, while a
 * failed template is not stored and is compiled again on the next request. makeErrorPanel() builds
 * a plain message panel without using any content file.
 */
#include "platform/content/content_library.h"

#include <algorithm>
#include <cstdlib>

#include "platform/content/content_root.h"
#include "platform/content/resource_path.h"
#include "platform/content/sprite_header.h"
#include "platform/content/template_compiler.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"

namespace kh {

ContentLibrary::ContentLibrary(std::filesystem::path root, const BehaviourRegistry& registry)
    : root_(root.lexically_normal()), registry_(&registry), parsers_(std::make_unique<ParserPool>()) {
  // "content/Prefabs/Level_3.json" reads better in a message than the full path.
  std::filesystem::path trimmed = root_;
  // A trailing slash leaves an empty filename: "/game/content/" is trimmed to "/game/content",
  // giving the label "content".
  if (trimmed.filename().empty()) trimmed = trimmed.parent_path();
  rootLabel_ = trimmed.filename().string();
}

// Defined here because destroying parsers_ needs ParserPool to be a complete type.
ContentLibrary::~ContentLibrary() = default;

ContentLibrary& ContentLibrary::global() {
  static ContentLibrary library(findContentRoot());
  return library;
}

std::string ContentLibrary::displayName(std::string_view resourcePath, std::string_view extension) const {
  std::string s = rootLabel_;
  if (!s.empty()) s += '/';
  s += resourcePath;
  s += extension;
  return s;
}

LoadResult ContentLibrary::load(std::string_view resourcePath) {
  std::vector<std::string> stack;
  LoadResult r = loadNested(resourcePath, stack);
  // Refuses a template marked include-only, with that text as the error. loadNested() does not
  // refuse it, so it stays cached and isCached() still reports it.
  if (r && !r.tmpl->includeOnly().empty()) return LoadResult{nullptr, r.tmpl->includeOnly()};
  return r;
}

bool ContentLibrary::isCached(std::string_view resourcePath) const {
  return templates_.find(resourcePath) != templates_.end();
}

// `stack` holds the paths being compiled, outermost first. It is only read here and passed on to
// the compiler.
LoadResult ContentLibrary::loadNested(std::string_view resourcePath, std::vector<std::string>& stack) {
  LoadResult result;
  try {
    // A template is stored only once its compile has finished, so one still in progress is not
    // found here and falls through to the cycle test.
    if (auto it = templates_.find(resourcePath); it != templates_.end()) {
      result.tmpl = it->second.get();
      return result;
    }
    std::string key(resourcePath);
    // With A and B on the stack, asking for A again gives "include cycle: A -> B -> A".
    if (std::find(stack.begin(), stack.end(), key) != stack.end()) {
      std::string chain;
      for (const std::string& s : stack) chain += s + " -> ";
      result.error = "include cycle: " + chain + key;
      return result;
    }
    std::unique_ptr<Template> t = compileTemplateFile(*this, resourcePath, stack, *parsers_, &result.error);
    if (!t) return result;
    result.tmpl = t.get();
    templates_.emplace(std::move(key), std::move(t));
  } catch (const std::exception& e) {
    // The pointer may already be set when storing throws, and the template it named can be gone by
    // now.
    result.tmpl = nullptr;
    result.error = displayName(resourcePath) + ": " + e.what();
  }
  return result;
}

// Always compiles the named file afresh and gives the result to the caller; it neither reads nor
// fills templates_ for that path itself.
std::unique_ptr<Template> ContentLibrary::compile(std::string_view resourcePath, std::string* error) {
  std::vector<std::string> stack;
  std::unique_ptr<Template> t = compileTemplateFile(*this, resourcePath, stack, *parsers_, error);
  if (t && !t->includeOnly().empty()) {
    if (error) *error = t->includeOnly();
    return nullptr;
  }
  return t;
}

SpriteRef ContentLibrary::sprite(std::string_view resourcePath) {
  try {
    return findOrReadSprite(resourcePath);
  } catch (const std::exception&) {
    static const Sprite kPlaceholder{"", "", "", {100, 100}, false, true};  // out of memory: still never null
    return &kPlaceholder;
  }
}

// Missing sprites are stored as well, so each bad path is logged once and a file added later is
// not noticed.
SpriteRef ContentLibrary::findOrReadSprite(std::string_view resourcePath) {
  if (auto it = sprites_.find(resourcePath); it != sprites_.end()) return it->second.get();
  std::string key(resourcePath);
  auto s = std::make_unique<Sprite>();
  s->resourcePath = key;
  size_t slash = key.rfind('/');
  // "Rooms/Door/knob" gets the name "knob"; a path with no slash is its own name.
  s->name = slash == std::string::npos ? key : key.substr(slash + 1);
  std::string problem;
  // Checked before the path is joined to root_, so an invalid one never touches the disk.
  if (!isValidResourcePath(resourcePath)) {
    s->missing = true;
    problem = "not a resource path";
  } else {
    std::error_code ec;
    std::filesystem::path svg = root_ / (key + ".svg"), png = root_ / (key + ".png");
    std::optional<Vec2> size;
    // An .svg wins over a .png of the same name, and one whose size cannot be read makes the
    // sprite missing without trying the .png.
    if (std::filesystem::is_regular_file(svg, ec)) {
      s->file = svg.string();
      s->isSvg = true;
      size = readSvgSize(svg, &problem);
    } else if (std::filesystem::is_regular_file(png, ec)) {
      s->file = png.string();
      size = readPngSize(png, &problem);
    } else {
      problem = "no .svg or .png file";
    }
    if (size) {
      s->nativeSize = *size;
    } else {
      s->missing = true;
    }
  }
  if (s->missing) errorLog("content: sprite \"" + key + "\" is missing or unreadable (" + problem + "); drawn as a placeholder");
  SpriteRef ref = s.get();
  sprites_.emplace(std::move(key), std::move(s));
  return ref;
}

SceneObject* ContentLibrary::instantiate(std::string_view resourcePath, SceneObject& parent, std::string* error) {
  LoadResult r = load(resourcePath);
  if (!r) {
    errorLog("content: " + r.error);
    if (error) *error = r.error;
    return nullptr;
  }
  SceneObject* root = instantiate(*r.tmpl, parent);
  // The template is sound at this point, so the message blames the parent or memory, not the file.
  if (!root) {
    std::string why = r.tmpl->file() + ": not made (the parent is removed, or out of memory)";
    errorLog("content: " + why);
    if (error) *error = why;
  }
  return root;
}

SceneObject* ContentLibrary::makeErrorPanel(SceneObject& parent, std::string_view message) {
  if (parent.isDestroyed()) return nullptr;
  // The player gets a plain sentence; the file and the reason go to the log only.
  debugLog("content: error panel shown for: " + std::string(message));
  Scene& scene = parent.scene();
  auto panel = scene.createDetached("ContentError");
  panel->setSize({720, 1280});
  // Right under the scene root there is no canvas: scale reference pixels to the camera's view.
  if (&parent == &scene.root()) {
    // Makes the 1280-unit panel exactly as tall as the view: with a worldHeight of 10, s is
    // 0.0078125 and the panel measures 5.625 by 10.
    float s = scene.camera().worldHeight / 1280.0f;
    panel->setLocalScale({s, s, 1});
  }
  panel->addImage().setColor({0.07f, 0.19f, 0.23f, 1});  // also catches taps meant for what lies below
  auto label = scene.createDetached("Message");
  label->setSize({600, 400});
  Text& text = label->addText();
  text.setText(kErrorPanelText);
  text.setColor({0.96f, 0.93f, 0.85f, 1});
  text.setFontSize(40);
  text.setAlign(TextAlign::Center);
  panel->adoptChild(std::move(label));
  // The panel joins the parent last, with its label already inside. The parent owns it from here,
  // and the caller gets a borrowed pointer.
  return &parent.adoptChild(std::move(panel));
}

}  // namespace kh
