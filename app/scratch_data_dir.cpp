/*
 * Creates a uniquely named temporary folder and deletes it with its contents on destruction.
 */
#include "app/scratch_data_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace kh {

ScratchDataDir::~ScratchDataDir() {
  std::error_code ec;
  // An empty path means create() never succeeded; errors go to ec, which is ignored.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string ScratchDataDir::create() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string name = (base / "keyhole-replay-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return "cannot make a data folder for the walkthrough: " + std::string(std::strerror(errno));
  path_ = buffer.data();
  return "";
}

}  // namespace kh
