// The progress store's file layer in a browser: each file is one entry of the page's
// localStorage (key "keyhole:" and the path), read and written at once. A write is in the
// browser's hands when the call returns, so a reload right after a save keeps it, and a
// read always sees what other tabs of the game have stored: the store's merge (re-read,
// keep the higher) then works across tabs as it does across copies on the desktop.
// Storage that the browser blocks or that is full fails the call as a failed disk would.
#include <emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

FaultHook& hook() {
  static FaultHook h;
  return h;
}

int injected(Step step, const fs::path& path) { return hook() ? hook()(step, path) : 0; }

std::string keyOf(const fs::path& path) { return "keyhole:" + path.string(); }

}  // namespace

const char* stepName(Step step) {
  switch (step) {
    case Step::Open: return "open";
    case Step::Read: return "read";
    case Step::Lock: return "lock";
    case Step::CreateTemp: return "create";
    case Step::Write: return "write";
    case Step::Sync: return "sync";
    case Step::Rename: return "rename";
    case Step::SyncDirectory: return "sync directory";
    case Step::Remove: return "remove";
  }
  return "?";
}

void setFaultHook(FaultHook h) { hook() = std::move(h); }

FileRead readWhole(const fs::path& path) {
  FileRead result;
  if (const int err = injected(Step::Open, path)) {
    result.status = FileRead::kUnreadable;
    result.problem = std::string("is unreadable (") + std::strerror(err) + ")";
    return result;
  }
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
  int err = injected(Step::Write, target);
  if (!err) {
    const int r = kh_storage_write(keyOf(target).c_str(), std::string(bytes).c_str());
    err = r == 0 ? 0 : r == 1 ? ENOSPC : EACCES;
  }
  if (!err) return true;
  failure = {"cannot store " + target.string() + " in the browser (" +
                 (err == ENOSPC ? std::string("its storage is full") : std::string(std::strerror(err))) + ")",
             err};
  return false;
}

// The page runs one thread and a save's read and write happen in one go: nothing of this
// page can come between them.
ExclusiveLock::ExclusiveLock(const fs::path& lockFile) {
  if (const int err = injected(Step::Lock, lockFile)) {
    failure_ = {"cannot lock " + lockFile.string() + " (" + std::strerror(err) + ")", err};
    return;
  }
  fd_ = 0;
}

ExclusiveLock::~ExclusiveLock() = default;

void removeTemporaries(const fs::path&) {}  // writes are whole: no temporaries

}  // namespace kh::store_files
