// A fresh data folder of its own for a walkthrough played without --data-dir, so a script's
// "store DONE_LEVEL 3" never touches the player's progress. Removed when it goes.
#pragma once
#include <filesystem>
#include <string>

namespace kh {

class ScratchDataDir {
 public:
  ScratchDataDir() = default;
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;

  // Makes the folder under the system's temporary folder; an error text, or empty.
  std::string create();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace kh
