// The progress store's file layer: whole-file reads that tell a missing file from one that
// cannot be read, durable replacement through a temporary file unique to this process, the
// lock that two copies of the game share, and the clean-up of a killed copy's temporaries.
//
// Every operation first asks the fault hook, a seam for tests: a hook that returns an
// errno makes that operation fail with it (an unreadable file, a full disk) even where
// permissions cannot (as root); a hook may also end the process there, to test a kill at
// each step of a save.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace kh::store_files {

namespace fs = std::filesystem;

enum class Step { Open, Read, Lock, CreateTemp, Write, Sync, Rename, SyncDirectory, Remove };
const char* stepName(Step step);

// Returns 0 to let the operation run, or the errno it fails with.
using FaultHook = std::function<int(Step step, const fs::path& path)>;
void setFaultHook(FaultHook hook);  // an empty hook removes it

// Why an operation failed: what was tried on which path, and the errno.
struct Failure {
  std::string what;
  int error = 0;
};

struct FileRead {
  enum Status { kOk, kMissing, kUnreadable, kTooLarge } status = kMissing;
  std::string bytes;
  std::string problem;  // for the log, when not kOk: "is missing", "is unreadable (...)"
};
// Reads a whole file. A path whose directory is missing or is not a directory counts as
// missing (there is nothing there to keep); a directory, a link, any other file that is not
// a regular one, and a read error are unreadable. Never waits on a FIFO or a device.
FileRead readWhole(const fs::path& path);

// Creates `dir` and its missing parents, syncing each new entry into its parent.
bool ensureDirectory(const fs::path& dir, Failure& failure);

// Writes `bytes` to a new temporary file of a random name beside `target` (never an
// existing file or a link planted there), flushes it to the disk and renames it over
// `target`, so a crash leaves either the old or the new file.
bool writeDurably(const fs::path& target, std::string_view bytes, Failure& failure);

// A save of the other copy takes milliseconds; a copy that holds the lock far longer is stuck.
inline constexpr std::chrono::milliseconds kLockPatience{2000};

// Holds the exclusive lock of `lockFile` (created if need be, never through a link) while
// it lives; waits at most `patience` for another copy to let it go.
class ExclusiveLock {
 public:
  ExclusiveLock(const fs::path& lockFile, std::chrono::milliseconds patience);
  ~ExclusiveLock();
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;
  bool held() const { return fd_ >= 0; }
  const Failure& failure() const { return failure_; }

 private:
  int fd_ = -1;
  Failure failure_;
};

// Removes the temporaries of `target` ("<target>.tmp" and "<target>.tmp.<hex digits>");
// only call while holding the lock, so no live writer owns one.
void removeTemporaries(const fs::path& target);

}  // namespace kh::store_files
