// The player's progress on the device: a small persistent store of 32-bit integers by key.
//
// Rules for callers:
// - get() of an absent key reads 0. set() changes memory only; save() writes the file.
// - Keys are 1 to 64 characters of [A-Za-z0-9_.-]; set() with any other key is ignored and logged.
// - save() never lowers a stored value: under a lock that every copy of the game takes, it
//   re-reads the file and stores, for each key set since the last load or save, the higher
//   of the stored and the new value. The progress keys only grow ("DONE_LEVEL",
//   "FIRST_TIME"), so two copies of the game on one data directory keep the best of both; a
//   setting set with Merge::AsSet (the sound toggle) is stored as set.
//   save(SaveMode::Overwrite) stores the keys set exactly, for deliberate resets. Keys not
//   set are taken from the file as it is now, so another copy's changes are kept; after a
//   successful save get() reads the merged values.
// - save() is atomic and durable: a crash at any moment leaves the old or the new content
//   readable in the main file or in its backup copy ("<file>.bak"). It returns false (and
//   logs) on failure, keeping the values in memory for the next try.
// - A file that exists but cannot be read (a read error, no permission, a directory in its
//   place) is never written over: while the main file or its backup is unreadable, the store
//   plays from the best copy it could read and save() writes nothing.
// - trouble() says what stops saving; troubleCount() grows each time a trouble starts, so
//   the game can tell the player once. Each start of a trouble writes one debug log line.
// - Loading never throws: a missing file is an empty store; a damaged main file falls back to the
//   backup, and when both are bad the store starts empty. Each fallback writes one debug log line.
// - reload() replaces the values in memory by the file's; unsaved changes are dropped.
// - Not thread-safe: one owner, one thread. Uses POSIX calls (fsync, directory sync, flock).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace kh {

class ProgressStore {
 public:
  enum class SaveMode { KeepHighest, Overwrite };
  enum class Trouble {
    None,
    Unreadable,  // the main file or its backup exists but cannot be read
    NoSpace,     // the disk is full
    CannotSave,  // any other failed save: read-only place, a file in the way, ...
  };

  // Opens (loads) the store file at `file`; a missing file is an empty store.
  explicit ProgressStore(std::filesystem::path file);

  int get(const std::string& key) const;
  // A setting (the sound toggle) is stored as set, also lower: its last write wins.
  enum class Merge { KeepHighest, AsSet };
  void set(const std::string& key, int value, Merge merge = Merge::KeepHighest);
  bool save(SaveMode mode = SaveMode::KeepHighest);
  void reload();
  // Removes temporary files that a killed copy of the game left beside the store.
  void removeStrayTemporaries();

  Trouble trouble() const { return trouble_; }
  int troubleCount() const { return troubleCount_; }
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
  using Values = std::map<std::string, int, std::less<>>;
  struct Loaded;
  Loaded load() const;
  Trouble trySave(SaveMode mode, std::string& logLine);
  void enterTrouble(Trouble trouble, const std::string& logLine);

  static std::function<void()>& savedHook();
  std::filesystem::path file_;
  Values values_;
  std::set<std::string, std::less<>> changed_;  // keys set since the last load or save
  std::set<std::string, std::less<>> asSet_;    // those of them set as settings
  Trouble trouble_ = Trouble::None;
  int troubleCount_ = 0;
};

}  // namespace kh
