// Tests of the progress store: format, round trip, recovery from torn or damaged files, failed saves.
// The checksums in the fixtures below were computed with an independent CRC-32 (zlib's).
#include "platform/store/progress_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/debug_log.h"
#include "platform/store/progress_format.h"
#include "platform/store/store_files.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

// The format test compares a saved file with this string byte for byte, so the keys stand sorted
// and each line, the last one too, ends in a newline. Changing a line above the sum means
// computing the sum again.
const std::string kGoodFile =
    "# keyhole-progress 1\nDONE_LEVEL=5\nFIRST_TIME=1\nLATER_KEY=-7\n# sum 6aa96640\n";
using namespace std::string_literals;
const std::string kGarbage = "\x00\x01\xff PK\x03\x04 not progress\n"s;  // keeps the NUL

// Gives each test its own temporary directory and an emptied log. The log is one object for the
// whole process, so tests that expect exactly one line, or none, depend on the clearing here and
// just before the step they measure.
class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs a writable string, and dir_ takes the
    // name after the call. If the call fails, the assertion leaves dir_ empty and googletest skips
    // the test body.
    std::string pattern = (fs::temp_directory_path() / "keyhole-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    DebugLog::global().setEcho(false);
    DebugLog::global().clear();
  }
  void TearDown() override {
    // The error_code form keeps a failed clean-up from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    DebugLog::global().clear();
    DebugLog::global().setEcho(true);
  }

  fs::path file() const { return ProgressStore::fileIn(dir_); }
  // Appends to the whole name instead of replacing the extension: progress.txt gives
  // progress.txt.bak.
  fs::path backup() const { return file().string() + ".bak"; }

  // Binary mode keeps the bytes exactly as given. A failed assertion returns from this helper
  // alone, so the calling test is marked as failed but runs on.
  static void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
  }
  // A file that cannot be opened reads as an empty string, because the stream iterator is at its
  // end from the start.
  static std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static const std::vector<std::string>& log() { return DebugLog::global().lines(); }
  static std::string logText() {
    std::ostringstream all;
    for (const std::string& line : log()) all << line << '\n';
    return all.str();
  }

  // Two saves: the main file holds DONE_LEVEL 4, the backup the earlier save with DONE_LEVEL 3.
  // Returns the main file's bytes.
  std::string saveTwoGenerations() {
    // EXPECT is used here because ASSERT returns without a value, which does not compile in a
    // function that returns a string.
    ProgressStore store(file());
    store.set("DONE_LEVEL", 3);
    EXPECT_TRUE(store.save());
    const std::string first = readFile(file());
    // The second save is what creates the backup: it keeps the file with 3 as the .bak and puts
    // the one with 4 in its place. Tests can then tell by the value which file was loaded.
    store.set("DONE_LEVEL", 4);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(readFile(backup()), first) << "the backup must hold the previous save";
    DebugLog::global().clear();
    return readFile(file());
  }

  fs::path dir_;
};

TEST_F(ProgressStoreTest, RoundTripKeepsEveryKeyAndAbsentKeysReadZero) {
  {
    ProgressStore fresh(file());
    EXPECT_EQ(fresh.get("DONE_LEVEL"), 0);
    fresh.set("FIRST_TIME", 1);
    fresh.set("DONE_LEVEL", 5);
    fresh.set("SOUND.OFF-v2", 1);  // a key only a later build would know
    fresh.set("MAX", INT_MAX);
    fresh.set("MIN", INT_MIN);
    ASSERT_TRUE(fresh.save());
  }
  {
    ProgressStore relaunch(file());
    // This launch sets one key out of five. Its save must carry the other four over from the
    // loaded file, including the one whose name it has no use for.
    relaunch.set("DONE_LEVEL", 6);
    ASSERT_TRUE(relaunch.save());
  }
  ProgressStore store(file());
  EXPECT_EQ(store.get("FIRST_TIME"), 1);
  EXPECT_EQ(store.get("DONE_LEVEL"), 6);
  EXPECT_EQ(store.get("SOUND.OFF-v2"), 1);
  EXPECT_EQ(store.get("MAX"), INT_MAX);
  EXPECT_EQ(store.get("MIN"), INT_MIN);
  EXPECT_EQ(store.get("NEVER_SET"), 0);
  EXPECT_EQ(store.file(), file());
  EXPECT_TRUE(log().empty()) << logText();
}

TEST_F(ProgressStoreTest, ReloadDropsUnsavedValues) {
  ProgressStore store(file());
  store.set("DONE_LEVEL", 2);
  ASSERT_TRUE(store.save());
  // The unsaved 9 is higher than the stored 2, so a reload that merged by the higher value, as a
  // save does, would leave 9 and fail here.
  store.set("DONE_LEVEL", 9);
  store.reload();
  EXPECT_EQ(store.get("DONE_LEVEL"), 2);
}

TEST_F(ProgressStoreTest, WritesAndReadsTheDocumentedTextFormat) {
  ProgressStore store(file());
  // The keys are set in reverse order to show that the order in the file does not depend on the
  // order of the calls.
  store.set("LATER_KEY", -7);
  store.set("FIRST_TIME", 1);
  store.set("DONE_LEVEL", 5);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(readFile(file()), kGoodFile);

  // Writing the file behind the store's back tests the reader apart from the writer. The reload
  // must also replace the old values: DONE_LEVEL was 5 in memory and is absent here, so it reads
  // 0.
  writeFile(file(), "# keyhole-progress 1\nMAX=2147483647\nMIN=-2147483648\n# sum 4fa93b19\n");
  store.reload();
  EXPECT_EQ(store.get("MAX"), INT_MAX);
  EXPECT_EQ(store.get("MIN"), INT_MIN);
  EXPECT_EQ(store.get("DONE_LEVEL"), 0);

  writeFile(file(), "# keyhole-progress 1\n# sum b0716b10\n");  // a good file with no keys
  store.reload();
  EXPECT_EQ(store.get("MAX"), 0);
  EXPECT_TRUE(log().empty()) << logText();
}

TEST_F(ProgressStoreTest, TornMainFileRecoversTheLastGoodContentFromTheBackup) {
  const std::string newest = saveTwoGenerations();
  // With these contents the header line is 20 characters and a newline, so headerEnd is 21.
  // DONE_LEVEL=4 and its newline take 13 bytes, which puts the sum line at 34, and the whole file
  // has 49.
  const size_t headerEnd = newest.find('\n') + 1;
  const size_t sumLineStart = newest.rfind("# sum");
  // The cuts fall at 0, 1, 20, 21, 25, 34, 37, 47 and 48: inside each line and on each line
  // boundary. The last one removes nothing but the final newline, and even that file must count as
  // torn.
  const std::vector<size_t> cuts = {0, 1, headerEnd - 1, headerEnd, headerEnd + 4, sumLineStart,
                                    sumLineStart + 3, newest.size() - 2, newest.size() - 1};
  for (size_t cut : cuts) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut) + " of " + std::to_string(newest.size()));
    // The whole file is written again first, since the cut of the round before has left it
    // shorter.
    writeFile(file(), newest);
    fs::resize_file(file(), cut);
    DebugLog::global().clear();
    ProgressStore store(file());
    EXPECT_EQ(store.get("DONE_LEVEL"), 3);
    ASSERT_EQ(log().size(), 1u) << logText();
    // A find result of 0 means that the line starts with this text, not merely that it contains
    // it.
    EXPECT_EQ(log()[0].find("progress store: " + file().string() + " is "), 0u) << log()[0];
    EXPECT_NE(log()[0].find("loaded the backup"), std::string::npos) << log()[0];
  }
}

TEST_F(ProgressStoreTest, DamagedMainFileFallsBackToTheBackupAndSaysWhy) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Two characters are swapped for two others and the old sum is kept, so the file still has the
  // right shape and just the checksum can tell.
  std::string flippedValue = kGoodFile;
  flippedValue.replace(flippedValue.find("=5"), 2, "=9");
  // The sum keeps its eight characters, but z is no hex digit. The line must fail as unreadable,
  // which is reported differently from a sum that reads well and does not match.
  std::string badSumDigits = kGoodFile;
  badSumDigits.replace(badSumDigits.find("6aa96640"), 8, "6aa9664z");
  // The rows from the non-numeric value on carry the right sum for their bytes. Without it the
  // checksum would be reported first and the rule named in the row would go untested. 2147483648
  // is one more than INT_MAX.
  const std::vector<Case> cases = {
      {"garbage bytes", kGarbage, "bad first line"},
      {"a value changed under the checksum", flippedValue, "checksum mismatch"},
      {"checksum not hex", badSumDigits, "bad checksum line"},
      {"non-numeric value", "# keyhole-progress 1\nDONE_LEVEL=five\n# sum 41b2ab49\n", "not a 32-bit integer"},
      {"value beyond 32 bits", "# keyhole-progress 1\nDONE_LEVEL=2147483648\n# sum 2a1ea40b\n",
       "not a 32-bit integer"},
      {"invalid key", "# keyhole-progress 1\nDONE LEVEL=5\n# sum 8f268a07\n", "invalid key"},
      {"duplicate key", "# keyhole-progress 1\nDONE_LEVEL=5\nDONE_LEVEL=6\n# sum 6e94c8d2\n", "duplicate key"},
      {"line without '='", "# keyhole-progress 1\nDONE_LEVEL\n# sum ba6fdbff\n", "not KEY=VALUE"},
      {"unknown format version", "# keyhole-progress 2\nDONE_LEVEL=5\n# sum b141ec7a\n", "bad first line"},
  };
  // One backup serves all the rows, so this also relies on loading a damaged main file without
  // changing the backup.
  saveTwoGenerations();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(file(), c.bytes);
    DebugLog::global().clear();
    ProgressStore store(file());
    EXPECT_EQ(store.get("DONE_LEVEL"), 3);
    ASSERT_EQ(log().size(), 1u) << logText();
    EXPECT_EQ(log()[0].find("progress store: " + file().string() + " is "), 0u) << log()[0];
    EXPECT_NE(log()[0].find(c.reason), std::string::npos) << log()[0];
    EXPECT_NE(log()[0].find("loaded the backup " + backup().string()), std::string::npos) << log()[0];
  }
}

TEST_F(ProgressStoreTest, SavesHandedOverRunInOrderWhileTheValuesStayTheNewest) {
  {
    ProgressStore first(file());
    first.set("DONE_LEVEL", 0);
    first.set("HINTS", 0);
    ASSERT_TRUE(first.save());
  }
  // The worker's first save waits at the lock until let go, and its rename then fails.
  std::atomic<bool> letGo = false;
  std::atomic<int> renames = 0;
  // A returned errno makes the step fail, and 0 lets it go on. The hook runs on the thread doing
  // the step, so waiting in it holds back the worker and not this test.
  store_files::setFaultHook([&](store_files::Step step, const fs::path& path) {
    if (step == store_files::Step::Lock)
      while (!letGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The path is compared before the counter is raised, so renames of other files do not count.
    // Just the first rename onto the main file gets EIO; the later ones go through.
    if (step == store_files::Step::Rename && path == file() && renames++ == 0) return EIO;
    return 0;
  });
  // Opening the store while the hook is in place must not reach the lock step, or the test would
  // hang here: letGo is set further down, on this same thread.
  ProgressStore store(file());
  store.set("DONE_LEVEL", 1);
  store.saveSoon();  // fails: its change goes with the next
  store.set("HINTS", 2);
  store.saveSoon();
  store.set("MUTED", 1, ProgressStore::Merge::AsSet);
  store.saveSoon();
  // The worker is still held at the lock, so nothing new is on disk yet. The value just set must
  // be readable from memory all the same.
  EXPECT_TRUE(store.saving());
  EXPECT_EQ(store.get("DONE_LEVEL"), 1);
  letGo = true;
  // Settling succeeds although the first save failed, because a later save took its change along.
  // That is why DONE_LEVEL is expected as 1 on disk too.
  EXPECT_TRUE(store.settle());
  // The hook refers to local variables, so it has to go before they do, and after settle(), when
  // no save is left to call it.
  store_files::setFaultHook({});
  EXPECT_FALSE(store.saving());
  for (const char* key : {"DONE_LEVEL", "HINTS", "MUTED"}) {
    // The std::string makes this a comparison of characters. Two const char pointers would be
    // compared by address.
    EXPECT_EQ(store.get(key), key == std::string("HINTS") ? 2 : 1) << key;
    EXPECT_EQ(ProgressStore(file()).get(key), store.get(key)) << key << " on disk";
  }
  EXPECT_EQ(store.trouble(), ProgressStore::Trouble::None);
}

TEST_F(ProgressStoreTest, ACountOutsideItsRangeIsDamageAndTheBackupOrNothingIsUsed) {
  // Encoding through the real format gives each file a right checksum, so the range is the one
  // thing that can be wrong with it.
  auto stored = [](int count) { return progress_format::encode({{"DONE_LEVEL", count}, {"FIRST_TIME", 1}}); };
  struct Case {
    const char* name;
    int main;
    std::optional<int> backup;
    int loaded;
    const char* logged;  // part of the one log line; empty: no line
  };
  // Both ends of the range are allowed: 100 loads, 101 does not. In the third row 150 is above and
  // the backup's -1 is below, so neither file is used and the count reads 0.
  const std::vector<Case> cases = {
      {"in range", 100, 4, 100, ""},
      {"below, good backup", -5, 7, 7, "DONE_LEVEL=-5, outside 0 to 100); loaded the backup"},
      {"above, backup below", 150, -1, 0, "starting with empty progress"},
      {"above, no backup", 101, std::nullopt, 0, "DONE_LEVEL=101, outside 0 to 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(file(), stored(c.main));
    // The row before may have left a backup, and the last row needs there to be none.
    fs::remove(backup());
    if (c.backup) writeFile(backup(), stored(*c.backup));
    DebugLog::global().clear();
    ProgressStore store(file(), {{"DONE_LEVEL", {0, 100}}});
    EXPECT_EQ(store.get("DONE_LEVEL"), c.loaded);
    if (std::string(c.logged).empty()) {
      EXPECT_TRUE(log().empty()) << logText();
      continue;
    }
    ASSERT_EQ(log().size(), 1u) << logText();
    EXPECT_NE(log()[0].find(c.logged), std::string::npos) << log()[0];
    // The next save stores a count in range again, and never copies the damage into the backup.
    store.set("DONE_LEVEL", c.loaded + 1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(ProgressStore(file(), {{"DONE_LEVEL", {0, 100}}}).get("DONE_LEVEL"), c.loaded + 1);
    // The backup must keep its bytes in the third row too, where its own count is out of range: a
    // refused main file is not copied over it. With -5 and 7 the main file now holds 8 and the
    // backup still 7.
    if (c.backup) EXPECT_EQ(readFile(backup()), stored(*c.backup));
  }
}

TEST_F(ProgressStoreTest, LinksPlantedBesideTheStoreAreNeverWrittenThrough) {
  const fs::path outside = dir_ / "outside";
  fs::create_directories(outside);
  const fs::path victim = outside / "victim.txt";
  writeFile(victim, "not the game's\n");
  {
    ProgressStore store(file());
    store.set("DONE_LEVEL", 1);
    ASSERT_TRUE(store.save());
  }
  // The temporary names a copy used to pick (its process id), and a dangling lock link.
  for (const std::string& name : {std::string(".tmp"), ".tmp." + std::to_string(::getpid())})
    fs::create_symlink(victim, file().string() + name);
  // The directory exists but the file does not, so opening the lock through the link with
  // permission to create would make the file here, where the check below would find it.
  const fs::path lockTarget = outside / "made-through-the-lock-link";
  // create_symlink throws when the name is taken, so a lock file left by the first save has to go
  // first. Removing a name that is not there is no error.
  fs::remove(file().string() + ".lock");
  fs::create_symlink(lockTarget, file().string() + ".lock");

  ProgressStore store(file());
  store.set("DONE_LEVEL", 2);
  EXPECT_FALSE(store.save()) << "the lock is never taken through a link";
  EXPECT_EQ(store.trouble(), ProgressStore::Trouble::CannotSave);
  EXPECT_FALSE(fs::exists(fs::symlink_status(lockTarget)));
  fs::remove(file().string() + ".lock");
  // The same store object saves the 2 that the refused save could not, so a failure must not lose
  // the pending change.
  ASSERT_TRUE(store.save());
  EXPECT_EQ(ProgressStore(file()).get("DONE_LEVEL"), 2);
  EXPECT_EQ(readFile(victim), "not the game's\n");
  store.removeStrayTemporaries();  // the planted names look like a killed copy's: the links go, not their target
  EXPECT_FALSE(fs::exists(fs::symlink_status(file().string() + ".tmp")));
  EXPECT_EQ(readFile(victim), "not the game's\n");
}

TEST_F(ProgressStoreTest, SpecialFilesInPlaceOfTheStoreAreUnreadableAndNeverWaitedOn) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
  };
  const fs::path outside = dir_ / "outside.txt";
  // The linked file is a perfectly good store with the value 9. Reading 9 anywhere below would
  // mean that a link had been followed.
  writeFile(outside, progress_format::encode({{"DONE_LEVEL", 9}}));
  const std::vector<Case> cases = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a link to a good file", [&](const fs::path& p) { fs::create_symlink(outside, p); }},
      {"a dangling link", [&](const fs::path& p) { fs::create_symlink(dir_ / "nowhere", p); }},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
  };
  for (const fs::path& target : {file(), backup()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " as " + target.filename().string());
      // Removing a link removes the link itself, so the file outside survives from one case to the
      // next. The FIFO and the links must go because mkfifo and create_symlink fail on a taken
      // name.
      fs::remove_all(dir_ / "progress.txt");
      fs::remove_all(backup());
      // The file that is not replaced holds 3, whichever of the two is under test. The value
      // therefore shows that loading fell back in both directions.
      writeFile(target == file() ? backup() : file(), progress_format::encode({{"DONE_LEVEL", 3}}));
      c.plant(target);
      ProgressStore store(file());  // returns: a FIFO's writer is never waited for
      EXPECT_EQ(store.trouble(), ProgressStore::Trouble::Unreadable);
      EXPECT_EQ(store.get("DONE_LEVEL"), 3) << "the other file is used";
      store.set("DONE_LEVEL", 4);
      // The save is refused even when just the backup is the special file. A save that went on
      // would have to replace it, and the next check wants it left in place.
      EXPECT_FALSE(store.save());
      EXPECT_TRUE(fs::is_symlink(target) || fs::is_fifo(target)) << "kept as it is";
      EXPECT_EQ(readFile(outside), progress_format::encode({{"DONE_LEVEL", 9}}));
    }
  }
}

TEST_F(ProgressStoreTest, SaveAfterRecoveryRewritesMainAndNeverCopiesTheDamageIntoTheBackup) {
  saveTwoGenerations();
  const std::string goodBackup = readFile(backup());
  writeFile(file(), kGarbage);

  ProgressStore recovered(file());
  ASSERT_EQ(recovered.get("DONE_LEVEL"), 3);
  recovered.set("FIRST_TIME", 1);
  ASSERT_TRUE(recovered.save());
  // The main file was garbage when this save began, so it must not become the backup. The .bak
  // still holds the save with 3, byte for byte.
  EXPECT_EQ(readFile(backup()), goodBackup);

  DebugLog::global().clear();
  ProgressStore relaunch(file());
  EXPECT_EQ(relaunch.get("DONE_LEVEL"), 3);
  EXPECT_EQ(relaunch.get("FIRST_TIME"), 1);
  EXPECT_TRUE(log().empty()) << "the main file should be good again: " << logText();
}

TEST_F(ProgressStoreTest, BothFilesBadGivesAnEmptyStoreAndALogLine) {
  struct Case {
    const char* name;
    std::optional<std::string> main;
    std::optional<std::string> backup;
    const char* backupReason;
  };
  // Thirty bytes are the header line of 21 and the start of the next line, DONE_LEVE, so the cut
  // falls inside the key.
  const std::string torn = kGoodFile.substr(0, 30);
  // The second row's body has a line without an equals sign as well as a wrong sum. Expecting the
  // checksum message means that the sum is checked before the lines are read.
  const std::vector<Case> cases = {
      {"garbage, no backup", kGarbage, std::nullopt, "is missing"},
      {"garbage, backup with a bad sum", kGarbage, torn + "\n# sum 00000000\n", "checksum mismatch"},
      {"missing, garbage backup", std::nullopt, kGarbage, "bad first line"},
      {"torn, backup with a bad value", torn, "# keyhole-progress 1\nDONE_LEVEL=five\n# sum 41b2ab49\n",
       "not a 32-bit integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file());
    fs::remove(backup());
    if (c.main) writeFile(file(), *c.main);
    if (c.backup) writeFile(backup(), *c.backup);
    DebugLog::global().clear();

    ProgressStore store(file());
    EXPECT_EQ(store.get("DONE_LEVEL"), 0);
    EXPECT_EQ(store.get("FIRST_TIME"), 0);
    ASSERT_EQ(log().size(), 1u) << logText();
    EXPECT_EQ(log()[0].find("progress store: " + file().string() + " is "), 0u) << log()[0];
    // The position of the backup's name is kept so that the reason is searched for after it.
    // Otherwise a reason given for the main file could satisfy the check.
    const size_t backupNamed = log()[0].find("the backup " + backup().string() + " ");
    ASSERT_NE(backupNamed, std::string::npos) << log()[0];
    EXPECT_NE(log()[0].find(c.backupReason, backupNamed), std::string::npos) << log()[0];
    EXPECT_NE(log()[0].find("starting with empty progress"), std::string::npos) << log()[0];

    // The game goes on and its next save is readable again.
    store.set("DONE_LEVEL", 1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(ProgressStore(file()).get("DONE_LEVEL"), 1);
  }
}

TEST_F(ProgressStoreTest, LeftoverTemporaryFilesFromACrashDoNotAffectLoadingAndAreCleanedUp) {
  // Names of this build (with the writer's process id) and of earlier builds.
  const fs::path mainTemp = file().string() + ".tmp.4242";
  const fs::path backupTemp = backup().string() + ".tmp";
  // Looks like a temporary name, but has letters where the process id would be, so the clean-up
  // must leave it.
  const fs::path notOurs = file().string() + ".tmp.notes";
  {
    // Crash during the very first save: only a temporary file exists.
    writeFile(mainTemp, kGoodFile.substr(0, 20));
    // With no main file and no backup this is an ordinary first start: empty values and nothing
    // logged, in spite of the torn temporary file.
    ProgressStore store(file());
    EXPECT_EQ(store.get("DONE_LEVEL"), 0);
    EXPECT_TRUE(log().empty()) << logText();
  }
  saveTwoGenerations();
  writeFile(mainTemp, kGarbage);
  writeFile(backupTemp, kGoodFile);
  writeFile(notOurs, "kept\n");
  ProgressStore store(file());
  // The leftover backup temporary is a good file that says 5. Reading 4 shows that the main file
  // was used and the leftover was not picked up.
  EXPECT_EQ(store.get("DONE_LEVEL"), 4);
  EXPECT_TRUE(log().empty()) << logText();

  store.removeStrayTemporaries();
  EXPECT_FALSE(fs::exists(mainTemp));
  EXPECT_FALSE(fs::exists(backupTemp));
  EXPECT_TRUE(fs::exists(notOurs));
  store.set("DONE_LEVEL", 5);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(ProgressStore(file()).get("DONE_LEVEL"), 5);
  // Scans the whole directory, because a temporary name can hold any process id and a fixed name
  // would miss it.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_TRUE(entry.path().string().find(".tmp.") == std::string::npos || entry.path() == notOurs)
        << "a save left " << entry.path();
}

TEST_F(ProgressStoreTest, SaveNeverLowersAValueAnotherCopyStoredAndOverwriteCan) {
  // Opened before B saves, so A has nothing of B's in memory. B's keys can survive A's save just
  // by being read again from the file at that time.
  ProgressStore a(file());  // copy A is opened on an empty data directory
  {
    ProgressStore b(file());  // copy B plays on and stores its progress
    b.set("FIRST_TIME", 1);
    b.set("DONE_LEVEL", 5);
    b.set("LATER_KEY", -7);
    ASSERT_TRUE(b.save());
  }
  a.set("FIRST_TIME", 1);
  a.set("DONE_LEVEL", 1);  // A finishes room 1
  // The merge takes the higher of A's 1 and the file's 5, and LATER_KEY comes from the file
  // because A has not set it.
  ASSERT_TRUE(a.save());
  EXPECT_EQ(a.get("DONE_LEVEL"), 5) << "after a save the store reads what was merged";
  EXPECT_EQ(readFile(file()), kGoodFile) << "B's keys kept, the higher count kept";

  // A deliberate reset stores the lower value, and only the keys it sets.
  ProgressStore reset(file());
  reset.set("DONE_LEVEL", 2);
  // The reset store loaded 5 and now stores 2, which a normal save would refuse to lower.
  // LATER_KEY was loaded but not set, so it keeps -7.
  ASSERT_TRUE(reset.save(ProgressStore::SaveMode::Overwrite));
  ProgressStore relaunch(file());
  EXPECT_EQ(relaunch.get("DONE_LEVEL"), 2);
  EXPECT_EQ(relaunch.get("LATER_KEY"), -7);
  // A key not set since loading takes the file's value, also when that is lower.
  a.set("FIRST_TIME", 1);
  ASSERT_TRUE(a.save());
  EXPECT_EQ(ProgressStore(file()).get("DONE_LEVEL"), 2);
  EXPECT_TRUE(log().empty()) << logText();
}

TEST_F(ProgressStoreTest, ASettingIsStoredAsSetWhileProgressBesideItStillKeepsTheHigher) {
  {
    ProgressStore b(file());  // another copy has gone further and muted the sound
    b.set("DONE_LEVEL", 5);
    b.set("MUTED", 1, ProgressStore::Merge::AsSet);
    ASSERT_TRUE(b.save());
  }
  ProgressStore a(file());
  a.set("DONE_LEVEL", 3);  // a lower count saved in the same save as the setting
  // The higher of 0 and the stored 1 would be 1, so sound could not be switched on again. AsSet
  // applies to this key alone: the count beside it still merges to the higher of 3 and 5.
  a.set("MUTED", 0, ProgressStore::Merge::AsSet);
  ASSERT_TRUE(a.save());
  ProgressStore relaunch(file());
  EXPECT_EQ(relaunch.get("MUTED"), 0) << "the setting's last write wins";
  EXPECT_EQ(relaunch.get("DONE_LEVEL"), 5) << "progress never goes down";
  // Set again as progress, the key keeps the higher value once more.
  a.set("MUTED", -1);
  ASSERT_TRUE(a.save());
  EXPECT_EQ(ProgressStore(file()).get("MUTED"), 0);
}

TEST_F(ProgressStoreTest, SaveCreatesTheMissingDataDirectory) {
  const fs::path nested = ProgressStore::fileIn(dir_ / "not" / "yet");
  ProgressStore store(nested);
  store.set("DONE_LEVEL", 8);
  ASSERT_TRUE(store.save()) << logText();
  EXPECT_TRUE(fs::is_regular_file(nested));
  EXPECT_EQ(ProgressStore(nested).get("DONE_LEVEL"), 8);
}

TEST_F(ProgressStoreTest, SavedHookRunsAfterEachGoodSaveWithTheFileInPlaceAndNeverAfterAFailedOne) {
  std::vector<std::string> seen;  // the file as the hook finds it
  // The hook is shared by all stores and refers to locals of this test, so it is cleared at the
  // end. Reading the file inside it proves that the new content was in place when it ran.
  ProgressStore::setSavedHook([&] { seen.push_back(readFile(file())); });
  ProgressStore good(file());
  good.set("DONE_LEVEL", 3);
  EXPECT_TRUE(good.save());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("DONE_LEVEL=3"), std::string::npos) << seen[0];

  writeFile(dir_ / "plain-file", "not a directory\n");
  ProgressStore bad(ProgressStore::fileIn(dir_ / "plain-file"));
  bad.set("DONE_LEVEL", 4);
  EXPECT_FALSE(bad.save());
  EXPECT_EQ(seen.size(), 1u);
  ProgressStore::setSavedHook(nullptr);
}

TEST_F(ProgressStoreTest, FailedSaveReturnsFalseLogsAndKeepsTheValues) {
  writeFile(dir_ / "plain-file", "not a directory\n");
  // Makes a directory with the store file's own name, so the data directory is fine but the file
  // can be neither read nor replaced.
  fs::create_directories(dir_ / "dir-in-the-way" / "progress.txt");
  struct Case {
    const char* name;
    fs::path file;
  };
  const std::vector<Case> cases = {
      {"data directory is a regular file", ProgressStore::fileIn(dir_ / "plain-file")},
      {"a parent of the data directory is a regular file", ProgressStore::fileIn(dir_ / "plain-file" / "sub")},
      {"the store file is a directory", ProgressStore::fileIn(dir_ / "dir-in-the-way")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DebugLog::global().clear();
    ProgressStore store(c.file);
    store.set("DONE_LEVEL", 7);
    store.set("FIRST_TIME", 1);
    EXPECT_FALSE(store.save());
    // The second failure shows that a lasting trouble is counted and logged once, not once for
    // each save.
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.get("DONE_LEVEL"), 7);
    EXPECT_EQ(store.get("FIRST_TIME"), 1);
    EXPECT_NE(store.trouble(), ProgressStore::Trouble::None);
    // One line when the trouble starts, naming the file, however many saves fail.
    ASSERT_EQ(log().size(), 1u) << logText();
    EXPECT_NE(log()[0].find(c.file.parent_path().string()), std::string::npos) << logText();
    EXPECT_EQ(store.troubleCount(), 1);
    std::error_code ec;
    // Where the parent is a regular file, opening the iterator sets ec and the loop does not run.
    // In the third case it walks the real directory.
    for (fs::directory_iterator it(c.file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
      EXPECT_EQ(it->path().string().find(".tmp."), std::string::npos) << "a failed save must not leave litter";
  }
  EXPECT_EQ(readFile(dir_ / "plain-file"), "not a directory\n");
}

TEST_F(ProgressStoreTest, InvalidKeysAreIgnoredLoggedAndNeverReachTheFile) {
  // The odd characters would upset the file's lines: a newline would split an entry, an equals
  // sign would move the split between key and value, and a leading hash could pass for the sum
  // line. The last key is 65 characters, one over the longest allowed.
  const std::vector<std::string> invalid = {
      "", "HAS SPACE", "LINE\nBREAK", "KEY=1", "# sum 00000000", "TAB\t", "\xc3\x9cML", std::string(65, 'K')};
  const std::string longest(64, 'K');
  ProgressStore store(file());
  store.set("DONE_LEVEL", 2);
  store.set(longest, 64);
  store.set("a.b-c_D9", 1);
  for (const std::string& key : invalid) {
    SCOPED_TRACE(key);
    DebugLog::global().clear();
    // The rejected keys are given the value 9 and the accepted ones 2, 64 and 1. The search for =9
    // in the saved file therefore finds any rejected entry that slipped through.
    store.set(key, 9);
    EXPECT_EQ(store.get(key), 0);
    // One line covers both calls above: set() logs the bad key, and get() returns 0 without a
    // second line.
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(log()[0].find("invalid key"), std::string::npos) << log()[0];
    EXPECT_EQ(log()[0].find('\n'), std::string::npos) << "the key must be escaped in the log";
  }
  ASSERT_TRUE(store.save());
  DebugLog::global().clear();
  ProgressStore relaunch(file());
  EXPECT_TRUE(log().empty()) << logText();
  EXPECT_EQ(relaunch.get("DONE_LEVEL"), 2);
  EXPECT_EQ(relaunch.get(longest), 64);
  EXPECT_EQ(relaunch.get("a.b-c_D9"), 1);
  EXPECT_EQ(readFile(file()).find('\t'), std::string::npos);
  EXPECT_EQ(readFile(file()).find("=9"), std::string::npos);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied into a string, because setenv may overwrite or move what getenv points
  // to. A null value unsets the variable, while an empty string sets it to nothing; the path test
  // needs both. The name is kept as a pointer and must outlive the object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // A variable that was not set before is unset again, not left empty.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProgressStorePaths, DefaultDataDirFollowsTheEnvironment) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    fs::path expected;
  };
  // An empty or relative XDG_DATA_HOME counts as not set, and HOME is used. With HOME empty or
  // unset too, the result is a directory relative to the working directory.
  const std::vector<Case> cases = {
      {"/xdg/data", "/home/p", "/xdg/data/keyhole"},
      {"", "/home/p", "/home/p/.local/share/keyhole"},
      {"relative/data", "/home/p", "/home/p/.local/share/keyhole"},
      {nullptr, "/home/p", "/home/p/.local/share/keyhole"},
      {nullptr, "", "./keyhole-data"},
      {nullptr, nullptr, "./keyhole-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(ProgressStore::defaultDataDir(), c.expected);
  }
  EXPECT_EQ(ProgressStore::fileIn("/data/keyhole"), fs::path("/data/keyhole/progress.txt"));
}

}  // namespace
}  // namespace kh
