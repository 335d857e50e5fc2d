// Where the game's authored content lives: beside the installed executable
// (BIN/../share/keyhole), else the directory in KEYHOLE_CONTENT_DIR, else the source tree
// the build was configured in (a run from the build tree).
#pragma once
#include <filesystem>

namespace kh {

std::filesystem::path findContentRoot();

}  // namespace kh
