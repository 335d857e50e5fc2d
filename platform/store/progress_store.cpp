// Loading with fallback to the backup, saving that merges with what is on disk under a lock,
// and the trouble that stops saving. The format is in progress_format, the files in store_files.
#include "platform/store/progress_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>

#include "platform/core/debug_log.h"
#include "platform/store/progress_format.h"
#include "platform/store/store_files.h"

namespace kh {
namespace {

namespace fs = std::filesystem;
using progress_format::decode;
using progress_format::encode;
using progress_format::isValidKey;
using progress_format::printable;
using store_files::FileRead;

void logLine(const std::string& text) { errorLog("progress store: " + text); }

fs::path backupOf(const fs::path& file) { return fs::path(file.string() + ".bak"); }
fs::path lockOf(const fs::path& file) { return fs::path(file.string() + ".lock"); }

fs::path directoryOf(const fs::path& file) {
  const fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

}  // namespace

// What the main file and its backup hold right now.
struct ProgressStore::Loaded {
  Values values;             // the best content that could be read
  bool unreadable = false;   // the main file or the backup exists but cannot be read
  std::string log;           // why it is not simply the main file's content; empty when it is
  bool mainGood = false;     // the main file is readable and intact
  std::string mainBytes;
  std::string backupBytes;   // as read; empty unless readable
};

ProgressStore::ProgressStore(std::filesystem::path file, Ranges ranges)
    : file_(std::move(file)), ranges_(std::move(ranges)) {
  reload();
}

ProgressStore::~ProgressStore() { settle(); }  // every save handed over reaches the disk

int ProgressStore::get(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

ProgressStore::Trouble ProgressStore::trouble() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return trouble_;
}

int ProgressStore::troubleCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return troubleCount_;
}

void ProgressStore::set(const std::string& key, int value, Merge merge) {
  if (!isValidKey(key)) {
    logLine("ignored a value for the invalid key " + printable(key) + " (keys are 1 to 64 of A-Z a-z 0-9 _ . -)");
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  values_[key] = value;
  changed_.insert(key);
  if (merge == Merge::AsSet) asSet_.insert(key);
  else asSet_.erase(key);
}

ProgressStore::Loaded ProgressStore::load() const {
  // A value outside its key's range makes the file as damaged as a torn one.
  auto decodeChecked = [&](const std::string& bytes) {
    progress_format::Decoded decoded = decode(bytes);
    for (const auto& [key, range] : ranges_) {
      const auto it = decoded.values.find(key);
      if (!decoded.problem.empty() || it == decoded.values.end()) continue;
      if (it->second < range.first || it->second > range.second) {
        decoded.problem = "is damaged (" + key + "=" + std::to_string(it->second) + ", outside " +
                          std::to_string(range.first) + " to " + std::to_string(range.second) + ")";
        decoded.values.clear();
      }
    }
    return decoded;
  };
  Loaded result;
  const fs::path backup = backupOf(file_);
  const FileRead main = store_files::readWhole(file_);
  const FileRead saved = store_files::readWhole(backup);
  result.unreadable = main.status == FileRead::kUnreadable || saved.status == FileRead::kUnreadable;
  if (saved.status == FileRead::kOk) result.backupBytes = saved.bytes;
  const std::string keepOff = "; nothing will be saved over it until it can be read";

  std::string mainProblem = main.problem;
  if (main.status == FileRead::kOk) {
    progress_format::Decoded decoded = decodeChecked(main.bytes);
    if (decoded.problem.empty()) {
      result.values = std::move(decoded.values);
      result.mainGood = true;
      result.mainBytes = main.bytes;
      if (saved.status == FileRead::kUnreadable) result.log = "the backup " + backup.string() + " " + saved.problem + keepOff;
      return result;
    }
    mainProblem = decoded.problem;
  }
  if (main.status == FileRead::kMissing && saved.status == FileRead::kMissing) return result;  // first run

  std::string backupProblem = saved.problem;
  if (saved.status == FileRead::kOk) {
    progress_format::Decoded decoded = decodeChecked(saved.bytes);
    if (decoded.problem.empty()) {
      result.values = std::move(decoded.values);
      result.log = file_.string() + " " + mainProblem + "; loaded the backup " + backup.string();
      if (result.unreadable) result.log += keepOff;
      return result;
    }
    backupProblem = decoded.problem;
  }
  result.log = file_.string() + " " + mainProblem + " and the backup " + backup.string() + " " + backupProblem +
               "; starting with empty progress";
  if (result.unreadable) result.log += keepOff;
  return result;
}

void ProgressStore::reload() {
  settle();  // the saves handed over are on disk first
  Values values;
  Loaded loaded;
  bool failed = false;
  try {
    loaded = load();
    values = std::move(loaded.values);
  } catch (const std::exception& e) {
    failed = true;
    logLine("loading " + file_.string() + " failed (" + e.what() + "); starting with empty progress");
  }
  std::lock_guard<std::mutex> lock(mutex_);
  values_ = std::move(values);
  changed_.clear();
  asSet_.clear();
  if (failed) return;
  if (loaded.unreadable) {
    enterTrouble(Trouble::Unreadable, loaded.log);
  } else {
    if (trouble_ == Trouble::Unreadable) trouble_ = Trouble::None;
    if (!loaded.log.empty()) logLine(loaded.log);
  }
}

std::function<void()>& ProgressStore::savedHook() {
  static std::function<void()> hook;
  return hook;
}

void ProgressStore::setSavedHook(std::function<void()> hook) { savedHook() = std::move(hook); }

void ProgressStore::enterTrouble(Trouble trouble, const std::string& line) {  // mutex_ held
  if (trouble_ == trouble) return;  // told once, when it starts
  trouble_ = trouble;
  ++troubleCount_;
  logLine(line);
}

ProgressStore::Trouble ProgressStore::trySave(const Job& job, Values& merged, std::string& line) const {
  auto failure = [&](const store_files::Failure& f) {
    line = "save failed: " + f.what + "; progress is kept in memory and saved at the next chance";
    return f.error == ENOSPC || f.error == EDQUOT ? Trouble::NoSpace : Trouble::CannotSave;
  };
  store_files::Failure failed;
  if (!store_files::ensureDirectory(directoryOf(file_), failed)) return failure(failed);
  // Once another copy has kept the lock past all patience, the saves after try once and
  // leave it to the next room, so a game quitting meanwhile waits at most one patience.
  const store_files::ExclusiveLock lock(lockOf(file_), lockStuck_ ? std::chrono::milliseconds(0)
                                                                  : store_files::kLockPatience);
  lockStuck_ = !lock.held() && lock.failure().error == EWOULDBLOCK;
  if (!lock.held()) {
    // Files that cannot be read either (a data folder at mode 000) are the truer trouble.
    const Loaded disk = load();
    if (disk.unreadable) {
      line = "save skipped: " + disk.log;
      return Trouble::Unreadable;
    }
    return failure(lock.failure());
  }

  // What another copy of the game may have stored since this one loaded.
  const Loaded disk = load();
  if (disk.unreadable) {
    line = "save skipped: " + disk.log;
    return Trouble::Unreadable;
  }
  merged = disk.values;
  for (const auto& [key, value] : job.values) {
    const auto stored = merged.find(key);
    if (stored == merged.end()) {
      merged.emplace(key, value);  // also keeps what was loaded from a file that has since gone bad
    } else if (job.changed.count(key)) {
      const bool asSet = job.mode == SaveMode::Overwrite || job.asSet.count(key);
      stored->second = asSet ? value : std::max(stored->second, value);
    }
  }

  // Keep the current file as the backup, but only when it is good: a damaged main file must
  // never replace a good backup.
  if (disk.mainGood && disk.backupBytes != disk.mainBytes &&
      !store_files::writeDurably(backupOf(file_), disk.mainBytes, failed)) {
    // The main file's atomic replace below is still safe, so the save goes on.
    logLine("could not update the backup: " + failed.what);
  }
  if (!store_files::writeDurably(file_, encode(merged), failed)) return failure(failed);
  return Trouble::None;
}

bool ProgressStore::runSave(const Job& job) {
  Trouble result = Trouble::CannotSave;
  std::string line;
  Values merged;
  try {
    result = trySave(job, merged, line);
  } catch (const std::exception& e) {
    line = "save of " + file_.string() + " failed (" + e.what() + ")";
  }
  std::unique_lock<std::mutex> lock(mutex_);
  if (result != Trouble::None) {
    // Changes that were not set again since go with the next save: the one already handed
    // over, else the next one asked for.
    Keys& changed = jobs_.empty() ? changed_ : jobs_.front().changed;
    Keys& asSet = jobs_.empty() ? asSet_ : jobs_.front().asSet;
    for (const std::string& key : job.changed) {
      if (!changed.insert(key).second) continue;
      if (job.asSet.count(key)) asSet.insert(key);
    }
    enterTrouble(result, line);
    return false;
  }
  // Another copy's values come in, except where this one has set a key again since (in
  // memory, or in a save handed over after this one).
  auto setSince = [&](const std::string& key) {
    return changed_.count(key) ||
           std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& later) { return later.changed.count(key) > 0; });
  };
  for (const auto& [key, value] : merged)
    if (!setSince(key)) values_[key] = value;
  if (trouble_ != Trouble::None) logLine("saving " + file_.string() + " works again");
  trouble_ = Trouble::None;
  lock.unlock();
  if (savedHook()) savedHook()();
  return true;
}

void ProgressStore::saveSoon(SaveMode mode) {
  std::unique_lock<std::mutex> lock(mutex_);
  Job job{mode, values_, std::move(changed_), std::move(asSet_)};
  changed_.clear();
  asSet_.clear();
#ifdef __EMSCRIPTEN__
  lock.unlock();  // no threads: the write happens now
  lastSaved_ = runSave(job);
#else
  jobs_.push_back(std::move(job));
  if (working_) return;  // the worker takes it after the saves before it
  working_ = true;
  // The worker ends when it has nothing left to do, so no thread idles beside the game
  // (and a fork, as the tests make, finds none half-way).
  std::thread finished = std::move(worker_);
  lock.unlock();
  if (finished.joinable()) finished.join();
  lock.lock();
  worker_ = std::thread([this] { work(); });
#endif
}

void ProgressStore::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!jobs_.empty()) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    const bool saved = runSave(job);
    lock.lock();
    lastSaved_ = saved;
  }
  working_ = false;
  settled_.notify_all();
}

bool ProgressStore::settle() {
  std::unique_lock<std::mutex> lock(mutex_);
  settled_.wait(lock, [&] { return !working_; });
  std::thread finished = std::move(worker_);
  const bool saved = lastSaved_;
  lock.unlock();
  if (finished.joinable()) finished.join();
  return saved;
}

bool ProgressStore::saving() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return working_;
}

bool ProgressStore::save(SaveMode mode) {
  saveSoon(mode);
  return settle();
}

void ProgressStore::removeStrayTemporaries() {
  try {
    std::error_code ec;
    if (!fs::is_directory(directoryOf(file_), ec)) return;
    // Every save holds the lock while its temporaries exist, so any found now are a killed copy's.
    const store_files::ExclusiveLock lock(lockOf(file_), std::chrono::milliseconds(0));
    if (!lock.held()) return;
    store_files::removeTemporaries(file_);
    store_files::removeTemporaries(backupOf(file_));
  } catch (const std::exception& e) {
    logLine("could not clean up beside " + file_.string() + " (" + e.what() + ")");
  }
}

std::filesystem::path ProgressStore::defaultDataDir() {
  // Per the XDG rules a relative XDG_DATA_HOME is invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "keyhole";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "keyhole";
  return fs::path(".") / "keyhole-data";
}

std::filesystem::path ProgressStore::fileIn(const std::filesystem::path& dataDir) {
  return dataDir / "progress.txt";
}

}  // namespace kh
