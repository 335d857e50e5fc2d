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
// - A key given a range (the count of rooms done) holds a value within it; a file that
//   stores one outside is damaged, as a torn one is.
// - reload() replaces the values in memory by the file's; unsaved changes are dropped.
// - save() writes and waits; saveSoon() hands the same write to the store's worker and
//   returns at once, so a frame never waits for the disk or for another copy's lock. Saves
//   run in the order given; settle() waits for them, and the destructor does too, so no
//   save handed over is lost at exit. The game's own saves are saveSoon(); trouble() and
//   the values read the result once the worker is done.
// - One owner calls it, from one thread; the worker shares its state under a lock. Uses
//   POSIX calls (fsync, directory sync, flock). Without threads (the browser) saveSoon()
//   writes at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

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

  // The values a key may hold, both ends included.
  using Ranges = std::map<std::string, std::pair<int, int>, std::less<>>;

  // Opens (loads) the store file at `file`; a missing file is an empty store.
  explicit ProgressStore(std::filesystem::path file, Ranges ranges = {});
  ~ProgressStore();  // finishes the saves handed to the worker
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  int get(const std::string& key) const;
  // A setting (the sound toggle) is stored as set, also lower: its last write wins.
  enum class Merge { KeepHighest, AsSet };
  void set(const std::string& key, int value, Merge merge = Merge::KeepHighest);
  bool save(SaveMode mode = SaveMode::KeepHighest);
  void saveSoon(SaveMode mode = SaveMode::KeepHighest);
  // Waits for the saves handed over; true when the last of them succeeded (or there was none).
  bool settle();
  bool saving() const;
  void reload();
  // Removes temporary files that a killed copy of the game left beside the store. Never
  // waits: while another copy holds the lock, its files are left for a later start.
  void removeStrayTemporaries();

  Trouble trouble() const;
  int troubleCount() const;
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
  using Keys = std::set<std::string, std::less<>>;
  struct Loaded;
  // A save as handed over: the values and which of them changed, at that moment.
  struct Job {
    SaveMode mode;
    Values values;
    Keys changed, asSet;
  };
  Loaded load() const;
  Trouble trySave(const Job& job, Values& merged, std::string& logLine) const;
  bool runSave(const Job& job);  // the file work, then its result taken in under the lock
  void work();                   // the worker: runs the saves handed over, then ends
  void enterTrouble(Trouble trouble, const std::string& logLine);  // with mutex_ held

  static std::function<void()>& savedHook();
  const std::filesystem::path file_;
  const Ranges ranges_;

  mutable std::mutex mutex_;  // guards what follows
  Values values_;
  Keys changed_;  // keys set since the last load or save handed over
  Keys asSet_;    // those of them set as settings
  Trouble trouble_ = Trouble::None;
  int troubleCount_ = 0;
  std::deque<Job> jobs_;
  bool working_ = false;   // the worker has saves to run
  bool lastSaved_ = true;  // the result of the last save run
  std::condition_variable settled_;
  std::thread worker_;  // started when a save is handed over; ends when none is left
  mutable std::atomic<bool> lockStuck_ = false;  // the last save found another copy keeping the lock
};

}  // namespace kh
