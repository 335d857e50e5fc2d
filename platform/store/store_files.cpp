/*
 * Reads, replaces and locks whole files with POSIX calls. Before a system call that tests can make
 * fail, the code asks allowed(); an injected error arrives in errno just as a real one does, so
 * both take the same failure path, and failed() turns errno into the text and code handed back. A
 * replacement goes through a temporary file, a flush, a rename and a directory sync, in that
 * order. Reading and writing take no lock themselves: a caller that re-reads a file and then
 * replaces it has to hold an ExclusiveLock across both.
 */
#include "platform/store/store_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace kh::store_files {
namespace {

// Far above any real store; keeps a garbage file of any size from being read into memory.
constexpr off_t kMaxFileBytes = 1 << 20;
constexpr int kTemporaryTries = 8;  // fresh random names before a planted file is given up on

// The one hook of the process, built on first use. No lock guards it, so set it while no other
// thread is using this layer.
FaultHook& hook() {
  static FaultHook h;
  return h;
}

// True when the hook lets the operation run; otherwise errno is set to the injected error.
bool allowed(Step step, const fs::path& path) {
  if (!hook()) return true;
  if (const int err = hook()(step, path)) {
    errno = err;
    return false;
  }
  return true;
}

// Call this straight after the failing step, before any close or unlink, since those can change
// errno. It copies errno first because building the text may change it too.
Failure failed(const std::string& what, const fs::path& path) {
  const int err = errno;
  return {what + " " + path.string() + " (" + std::strerror(err) + ")", err};
}

// A bare name such as "progress.txt" has an empty parent path, which open() would reject, so it
// becomes ".".
fs::path directoryOf(const fs::path& file) {
  const fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Makes a rename or a new entry in `dir` survive a power cut.
bool syncDirectory(const fs::path& dir, Failure& failure) {
  const int fd = allowed(Step::SyncDirectory, dir) ? ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (fd < 0) {
    failure = failed("cannot open the directory to sync it:", dir);
    return false;
  }
  // Some file systems cannot sync a directory (EINVAL); their renames are as durable as they get.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) failure = failed("cannot sync the directory", dir);
  ::close(fd);
  return ok;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure; retrying it could loop forever.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// "<target>.tmp.<16 hex digits>": a name no one can plant ahead of time.
std::string temporaryOf(const fs::path& target) {
  // Seeded once per thread; the process id goes into the upper 32 bits, so two copies differ even
  // if their random seeds match.
  thread_local std::mt19937_64 random(std::random_device{}() ^ (uint64_t(::getpid()) << 32));
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
  return target.string() + ".tmp." + digits;
}

std::string unreadable(int err) {
  if (err == ELOOP) return "is unreadable (a link stands in its place)";
  return std::string("is unreadable (") + std::strerror(err) + ")";
}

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
  // Not through a link, and never waiting for a FIFO's writer or a device: what stands
  // there is looked at on the open descriptor itself.
  const int fd =
      allowed(Step::Open, path) ? ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
  if (fd < 0) {
    const int err = errno;
    const bool missing = err == ENOENT || err == ENOTDIR;
    result.status = missing ? FileRead::kMissing : FileRead::kUnreadable;
    result.problem = missing ? "is missing" : unreadable(err);
    return result;
  }
  // Ends a failed read: closes the descriptor and drops the bytes read so far, so a caller never
  // gets part of a file. The problem text is built before the close, while errno still belongs to
  // the failure.
  auto stop = [&](FileRead::Status status, std::string problem) {
    ::close(fd);
    result.status = status;
    result.bytes.clear();
    result.problem = std::move(problem);
    return result;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return stop(FileRead::kUnreadable, unreadable(errno));
  if (!S_ISREG(info.st_mode)) return stop(FileRead::kUnreadable, "is unreadable (not a regular file)");
  if (info.st_size > kMaxFileBytes) return stop(FileRead::kTooLarge, "is damaged (far too large)");

  char buf[4096];
  for (;;) {
    const ssize_t n = allowed(Step::Read, path) ? ::read(fd, buf, sizeof buf) : -1;
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return stop(FileRead::kUnreadable, unreadable(errno));
    }
    result.bytes.append(buf, static_cast<size_t>(n));
    // Checked again while reading, because the file may grow after fstat. Exactly 1048576 bytes
    // still pass; one more is too large.
    if (result.bytes.size() > static_cast<size_t>(kMaxFileBytes))
      return stop(FileRead::kTooLarge, "is damaged (far too large)");
  }
  ::close(fd);
  result.status = FileRead::kOk;
  return result;
}

bool ensureDirectory(const fs::path& dir, Failure& failure) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  std::vector<fs::path> created;
  // Notes the missing levels, deepest first, before they are created: for a/b/c with only a
  // present, the list is a/b/c, a/b, and the loop below then syncs a/b and a.
  for (fs::path p = dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) created.push_back(p);
  int err = 0;
  if (allowed(Step::CreateTemp, dir)) {
    fs::create_directories(dir, ec);
    err = ec.value();
  } else {
    err = errno;
  }
  if (!fs::is_directory(dir, ec)) {
    errno = err == 0 || err == EEXIST ? ENOTDIR : err;  // EEXIST: a file stands in the way
    failure = failed("cannot create the data directory", dir);
    return false;
  }
  for (const fs::path& p : created)
    if (!syncDirectory(directoryOf(p), failure)) return false;
  return true;
}

bool writeDurably(const fs::path& target, std::string_view bytes, Failure& failure) {
  fs::path temp;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < kTemporaryTries; ++tries) {
    temp = temporaryOf(target);
    fd = allowed(Step::CreateTemp, temp)
             ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)
             : -1;
    // Only a name already taken is worth another try; any other error would come back with the
    // next name.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    failure = failed("cannot create", temp);
    return false;
  }
  bool ok = allowed(Step::Write, temp) && writeAll(fd, bytes);
  if (!ok) failure = failed("cannot write", temp);
  // The flush has to come before the rename, or a power cut could leave the target's name on a
  // file whose bytes never reached the disk.
  if (ok && !(allowed(Step::Sync, temp) && ::fsync(fd) == 0)) {
    ok = false;
    failure = failed("cannot flush", temp);
  }
  // The close runs even after a failure, but its own error is reported only if nothing failed
  // earlier, so the first cause is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = failed("cannot write", temp);
  }
  if (ok && !(allowed(Step::Rename, target) && ::rename(temp.c_str(), target.c_str()) == 0)) {
    ok = false;
    failure = failed("cannot rename " + temp.string() + " to", target);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename has already happened here: when this sync fails the result is false, yet the target
  // holds the new bytes.
  return syncDirectory(directoryOf(target), failure);
}

ExclusiveLock::ExclusiveLock(const fs::path& lockFile, std::chrono::milliseconds patience) {
  if (!allowed(Step::Lock, lockFile)) {
    failure_ = failed("cannot open the lock file", lockFile);
    return;
  }
  // Never through a link (a dangling one would create a file elsewhere), never waiting on a FIFO.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd_ < 0 && (errno == EACCES || errno == EROFS)) {
    // A lock file that exists in a directory this copy cannot write to still locks.
    const int cannotCreate = errno;
    fd_ = ::open(lockFile.c_str(), O_RDONLY | kFlags);
    // Reports why the lock file could not be created, not the second error, which may only say
    // that it is missing.
    if (fd_ < 0) errno = cannotCreate;
  }
  if (fd_ < 0) {
    failure_ = failed("cannot open the lock file", lockFile);
    return;
  }
  struct stat info {};
  const bool statFailed = ::fstat(fd_, &info) != 0;
  if (statFailed || !S_ISREG(info.st_mode)) {
    if (!statFailed) errno = EINVAL;
    failure_ = failed(statFailed ? "cannot look at the lock file" : "the lock file is not a regular file:", lockFile);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  // Tries without blocking about every millisecond, so the wait can end at the deadline. At least
  // one try is made, even with a patience of zero.
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK || errno == EINTR;
    if (!busy || std::chrono::steady_clock::now() > giveUp) {
      // An interrupted last try is reported as EWOULDBLOCK too, so callers see one code for a busy
      // lock.
      if (busy) errno = EWOULDBLOCK;
      failure_ = failed(busy ? "another copy of the game keeps the lock" : "cannot lock", lockFile);
      ::close(fd_);
      fd_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

ExclusiveLock::~ExclusiveLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

void removeTemporaries(const fs::path& target) {
  const std::string prefix = target.filename().string() + ".tmp";
  std::error_code ec;
  for (fs::directory_iterator it(directoryOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    // For progress.txt this accepts "progress.txt.tmp" and "progress.txt.tmp.1f", but leaves
    // "progress.txt.tmp." and "progress.txt.tmp.old" alone.
    const bool ours = rest.empty() || (rest.size() > 1 && rest[0] == '.' &&
                                       rest.find_first_not_of("0123456789abcdef", 1) == std::string_view::npos);
    if (ours && allowed(Step::Remove, it->path())) ::unlink(it->path().c_str());
  }
}

}  // namespace kh::store_files
