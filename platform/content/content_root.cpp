#include "platform/content/content_root.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <system_error>

namespace kh {

namespace {

// A content root holds the shell scene; anything else is not the game's content.
bool holdsContent(const std::filesystem::path& dir) {
  std::error_code ec;
  return !dir.empty() && std::filesystem::is_regular_file(dir / "Scenes" / "Shell.json", ec);
}

std::filesystem::path installedRoot() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path root = std::filesystem::path(base) / KEYHOLE_CONTENT_FROM_BINARY;
  SDL_free(base);
  return root.lexically_normal();
}

}  // namespace

std::filesystem::path findContentRoot() {
  std::filesystem::path installed = installedRoot();
  if (holdsContent(installed)) return installed;
  const char* env = std::getenv("KEYHOLE_CONTENT_DIR");
  if (env && *env) return env;  // taken as given, so a wrong setting shows in the error
#ifdef KEYHOLE_SOURCE_CONTENT_DIR
  if (holdsContent(KEYHOLE_SOURCE_CONTENT_DIR)) return KEYHOLE_SOURCE_CONTENT_DIR;
#endif
  return installed;
}

}  // namespace kh
