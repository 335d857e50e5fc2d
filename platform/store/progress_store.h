// The player's progress on the device: a small persistent store of 32-bit integers by key.
//
// Rules for callers:
// - get() of an absent key reads 0. set() changes memory only; save() writes the file.
// - Keys are 1 to 64 characters of [A-Za-z0-9_.-]; set() with any other key is ignored and logged.
// - Keys this build does not use are kept as loaded and written back untouched.
// - save() is atomic and durable: a crash at any moment leaves the old or the new content readable
//   in the main file or in its backup copy ("<file>.bak"). It returns false (and logs) on failure,
//   leaving the values in memory as they were.
// - Loading never throws: a missing file is an empty store; a damaged main file falls back to the
//   backup, and when both are bad the store starts empty. Each fallback writes one debug log line.
// - reload() replaces the values in memory by the file's; unsaved changes are dropped.
// - Not thread-safe: one owner, one thread. Uses POSIX calls (fsync, directory sync).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace kh {

class ProgressStore {
 public:
  // Opens (loads) the store file at `file`; a missing file is an empty store.
  explicit ProgressStore(std::filesystem::path file);

  int get(const std::string& key) const;
  void set(const std::string& key, int value);
  bool save();
  void reload();
  const std::filesystem::path& file() const { return file_; }
  // Runs after every successful save(): where files reach lasting storage only when told
  // (a browser's), the hook tells it.
  static void setSavedHook(std::function<void()> hook);

  // The user's data directory for the game: $XDG_DATA_HOME/keyhole, else $HOME/.local/share/keyhole,
  // else ./keyhole-data.
  static std::filesystem::path defaultDataDir();
  // The store file inside a data directory: DIR/progress.txt
  static std::filesystem::path fileIn(const std::filesystem::path& dataDir);

 private:
  static std::function<void()>& savedHook();
  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace kh
