// Where the game's authored content lives: beside the executable where the install put it
// (BIN/../share/keyhole, or /usr/games/../share/games/keyhole in Debian's package; the build
// tree has the same layout), else the directory in KEYHOLE_CONTENT_DIR; in the WebAssembly
// build, else the source tree's (node's walkthrough program reads the machine's files).
#pragma once
#include <filesystem>

namespace kh {

std::filesystem::path findContentRoot();

}  // namespace kh
