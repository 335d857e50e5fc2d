// Fuzz target: the template loader. Any bytes as a template file either load, with the
// game's own content beside them for includes and sprites, or are refused with a message;
// what loads can be made into objects (under a hidden parent, so no script runs).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"

namespace {

namespace fs = std::filesystem;

// A content folder holding the game's own content and the one file under test.
fs::path contentRoot() {
  static const fs::path root = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path r = base / ("keyhole-fuzz-template-" + std::to_string(::getpid()));
    fs::remove_all(r);
    fs::create_directories(r / "Fuzz");
    for (const auto& entry : fs::directory_iterator(KEYHOLE_CONTENT_DIR))
      if (entry.is_directory()) fs::create_directory_symlink(entry.path(), r / entry.path().filename());
    kh::DebugLog::global().setEcho(false);
    return r;
  }();
  // Made after the root, so gone before it: the folder goes when the fuzzer exits.
  struct RemoveAtExit {
    fs::path dir;
    ~RemoveAtExit() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  };
  static const RemoveAtExit cleanup{root};
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kh::ContentLibrary lib(contentRoot());
  {
    std::ofstream out(contentRoot() / "Fuzz" / "Input.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  std::unique_ptr<kh::Template> tmpl = lib.compile("Fuzz/Input", &error);
  if (!tmpl) {
    if (error.empty()) std::abort();  // a refusal always says why
  } else {
    kh::Scene scene;
    kh::SceneObject& hidden = scene.createObject("Hidden", &scene.root());
    hidden.setActive(false);
    lib.instantiate(*tmpl, hidden);
  }
  kh::DebugLog::global().clear();
  return 0;
}
