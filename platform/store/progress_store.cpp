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

ProgressStore::ProgressStore(std::filesystem::path file) : file_(std::move(file)) { reload(); }

int ProgressStore::get(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void ProgressStore::set(const std::string& key, int value, Merge merge) {
  if (!isValidKey(key)) {
    logLine("ignored a value for the invalid key " + printable(key) + " (keys are 1 to 64 of A-Z a-z 0-9 _ . -)");
    return;
  }
  values_[key] = value;
  changed_.insert(key);
  if (merge == Merge::AsSet) asSet_.insert(key);
  else asSet_.erase(key);
}

ProgressStore::Loaded ProgressStore::load() const {
  Loaded result;
  const fs::path backup = backupOf(file_);
  const FileRead main = store_files::readWhole(file_);
  const FileRead saved = store_files::readWhole(backup);
  result.unreadable = main.status == FileRead::kUnreadable || saved.status == FileRead::kUnreadable;
  if (saved.status == FileRead::kOk) result.backupBytes = saved.bytes;
  const std::string keepOff = "; nothing will be saved over it until it can be read";

  std::string mainProblem = main.problem;
  if (main.status == FileRead::kOk) {
    progress_format::Decoded decoded = decode(main.bytes);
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
    progress_format::Decoded decoded = decode(saved.bytes);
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
  values_.clear();
  changed_.clear();
  asSet_.clear();
  try {
    Loaded loaded = load();
    values_ = std::move(loaded.values);
    if (loaded.unreadable) {
      enterTrouble(Trouble::Unreadable, loaded.log);
    } else {
      if (trouble_ == Trouble::Unreadable) trouble_ = Trouble::None;
      if (!loaded.log.empty()) logLine(loaded.log);
    }
  } catch (const std::exception& e) {
    values_.clear();
    logLine("loading " + file_.string() + " failed (" + e.what() + "); starting with empty progress");
  }
}

std::function<void()>& ProgressStore::savedHook() {
  static std::function<void()> hook;
  return hook;
}

void ProgressStore::setSavedHook(std::function<void()> hook) { savedHook() = std::move(hook); }

void ProgressStore::enterTrouble(Trouble trouble, const std::string& line) {
  if (trouble_ == trouble) return;  // told once, when it starts
  trouble_ = trouble;
  ++troubleCount_;
  logLine(line);
}

ProgressStore::Trouble ProgressStore::trySave(SaveMode mode, std::string& line) {
  auto failure = [&](const store_files::Failure& f) {
    line = "save failed: " + f.what + "; progress is kept in memory and saved at the next chance";
    return f.error == ENOSPC || f.error == EDQUOT ? Trouble::NoSpace : Trouble::CannotSave;
  };
  store_files::Failure failed;
  if (!store_files::ensureDirectory(directoryOf(file_), failed)) return failure(failed);
  const store_files::ExclusiveLock lock(lockOf(file_));
  if (!lock.held()) return failure(lock.failure());

  // What another copy of the game may have stored since this one loaded.
  const Loaded disk = load();
  if (disk.unreadable) {
    line = "save skipped: " + disk.log;
    return Trouble::Unreadable;
  }
  Values merged = disk.values;
  for (const auto& [key, value] : values_) {
    const auto stored = merged.find(key);
    if (stored == merged.end()) {
      merged.emplace(key, value);  // also keeps what was loaded from a file that has since gone bad
    } else if (changed_.count(key)) {
      const bool asSet = mode == SaveMode::Overwrite || asSet_.count(key);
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
  values_ = std::move(merged);
  changed_.clear();
  asSet_.clear();
  return Trouble::None;
}

bool ProgressStore::save(SaveMode mode) {
  Trouble result = Trouble::CannotSave;
  std::string line;
  try {
    result = trySave(mode, line);
  } catch (const std::exception& e) {
    line = "save of " + file_.string() + " failed (" + e.what() + ")";
  }
  if (result == Trouble::None) {
    if (trouble_ != Trouble::None) logLine("saving " + file_.string() + " works again");
    trouble_ = Trouble::None;
    if (savedHook()) savedHook()();
    return true;
  }
  enterTrouble(result, line);
  return false;
}

void ProgressStore::removeStrayTemporaries() {
  try {
    std::error_code ec;
    if (!fs::is_directory(directoryOf(file_), ec)) return;
    // Every save holds the lock while its temporaries exist, so any found now are a killed copy's.
    const store_files::ExclusiveLock lock(lockOf(file_));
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
