/*
 * Opens files through SDL and reads either all of one, up to a size cap, or just its beginning.
 * Both readers start with the same open step, which sorts failures into kinds, and the handle
 * closes itself on every return path.
 */
#include "platform/core/file_read.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <memory>
#include <system_error>

namespace kh {

namespace {

struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using Rw = std::unique_ptr<SDL_RWops, RwCloser>;

// A directory opens as a file on some systems and then fails to read: name it as missing.
ReadStatus open(const std::filesystem::path& file, Rw& rw) {
  // The error_code overloads report failure as false instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return ReadStatus::Missing;
  rw.reset(SDL_RWFromFile(file.string().c_str(), "rb"));
  if (rw) return ReadStatus::Ok;
  return std::filesystem::exists(file, ec) ? ReadStatus::Unreadable : ReadStatus::Missing;
}

// SDL_RWread may return fewer bytes than asked for, so it is repeated until n is reached; 0 means
// end or error.
bool readExactly(SDL_RWops* rw, char* into, size_t n) {
  while (n > 0) {
    size_t got = SDL_RWread(rw, into, 1, n);
    if (got == 0) return false;
    into += got;
    n -= got;
  }
  return true;
}

}  // namespace

ReadStatus readWholeFile(const std::filesystem::path& file, std::vector<char>& out, size_t maxBytes, size_t padding,
                         size_t* size) {
  Rw rw;
  if (ReadStatus s = open(file, rw); s != ReadStatus::Ok) return s;
  Sint64 n = SDL_RWsize(rw.get());
  if (n < 0) return ReadStatus::Unreadable;
  // Checked before the buffer is allocated; exactly maxBytes is still accepted.
  if (static_cast<uint64_t>(n) > maxBytes) return ReadStatus::TooLarge;
  out.resize(static_cast<size_t>(n) + padding);
  if (!readExactly(rw.get(), out.data(), static_cast<size_t>(n))) return ReadStatus::Unreadable;
  std::fill(out.begin() + n, out.end(), '\0');
  if (size) *size = static_cast<size_t>(n);
  return ReadStatus::Ok;
}

ReadStatus readFileHead(const std::filesystem::path& file, size_t limit, std::string& out) {
  Rw rw;
  if (ReadStatus s = open(file, rw); s != ReadStatus::Ok) return s;
  out.assign(limit, '\0');
  size_t total = 0;
  while (total < limit) {
    size_t got = SDL_RWread(rw.get(), out.data() + total, 1, limit - total);
    // A file shorter than limit is no failure: the text is cut to what was read.
    if (got == 0) break;
    total += got;
  }
  out.resize(total);
  return ReadStatus::Ok;
}

}  // namespace kh
