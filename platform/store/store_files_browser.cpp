// The progress store's file layer in a browser: each file is one entry of the page's
// localStorage (key "keyhole:" and the path), read and written at once. A write is in the
// browser's hands when the call returns, so a reload right after a save keeps it, and a
// read sees what other tabs of the game have stored: the store's merge (re-read,
// keep the higher) then works across tabs as it does across copies on the desktop.
// Storage that the browser blocks or that is full fails the call as a failed disk would.
// The fault hook and step names, a seam for the desktop's tests, have no part here.
#include <emscripten.h>

#include <cerrno>
#include <cstdlib>

#include "platform/store/store_files.h"

// Returns the value (malloc'd) or null; *status: 0 found, 1 missing, 2 unreadable.
EM_JS(char*, kh_storage_read, (const char* key, int* status), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    HEAP32[status >> 2] = v === null ? 1 : 0;
    return v === null ? 0 : stringToNewUTF8(v);
  } catch (e) {
    HEAP32[status >> 2] = 2;
    return 0;
  }
});
// 0 when stored, else 1 when the storage is full, 2 when it is blocked or gone.
EM_JS(int, kh_storage_write, (const char* key, const char* value), {
  try {
    var k = UTF8ToString(key), v = UTF8ToString(value);
    window.localStorage.setItem(k, v);
    return window.localStorage.getItem(k) === v ? 0 : 2;
  } catch (e) {
    return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 1 : 2;
  }
});

namespace kh::store_files {
namespace {

std::string keyOf(const fs::path& path) { return "keyhole:" + path.string(); }

}  // namespace

FileRead readWhole(const fs::path& path) {
  FileRead result;
  int status = 2;
  char* value = kh_storage_read(keyOf(path).c_str(), &status);
  if (status == 0 && value) {
    result.status = FileRead::kOk;
    result.bytes = value;
  } else if (status == 1) {
    result.status = FileRead::kMissing;
    result.problem = "is missing";
  } else {
    result.status = FileRead::kUnreadable;
    result.problem = "is unreadable (the browser keeps its storage closed)";
  }
  std::free(value);
  return result;
}

bool ensureDirectory(const fs::path&, Failure&) { return true; }  // storage has no folders

bool writeDurably(const fs::path& target, std::string_view bytes, Failure& failure) {
  const int stored = kh_storage_write(keyOf(target).c_str(), std::string(bytes).c_str());
  if (stored == 0) return true;
  const bool full = stored == 1;
  failure = {"cannot store " + target.string() + " in the browser (" +
                 (full ? "its storage is full" : "it keeps its storage closed") + ")",
             full ? ENOSPC : EACCES};
  return false;
}

// The page runs one thread and a save's read and write happen in one go: nothing of this
// page comes between them. A save in another tab can land only in that moment; its storage
// event then brings the count here, and this page's next save keeps the higher again.
ExclusiveLock::ExclusiveLock(const fs::path&, std::chrono::milliseconds) { fd_ = 0; }

ExclusiveLock::~ExclusiveLock() = default;

void removeTemporaries(const fs::path&) {}  // writes are whole: no temporaries

}  // namespace kh::store_files
