// The game's stored progress under faults of the data directory: what the player sees
// (the count the doors show, the notice) and what is on disk afterwards. A file that
// cannot be read is never written over, a failed save is told once, and the first save
// after the fault is gone stores the highest count reached.
//
// Read errors come through the store's fault hook, so they are real also as root, for whom
// permissions stop nothing; the permission cases run as well when not root.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "platform/store/progress_format.h"
#include "platform/store/progress_store.h"
#include "platform/store/store_files.h"
#include "platform/core/debug_log.h"
#include "shell/save_notice.h"
#include "tests/support/shell_fixture.h"

namespace kh::test {
namespace {

namespace fs = std::filesystem;
using Trouble = ProgressStore::Trouble;
using store_files::Step;

const bool kRoot = ::geteuid() == 0;

std::string goodFile(std::optional<int> doneLevel, bool firstTime = true) {
  progress_format::Values v;
  if (doneLevel) v["DONE_LEVEL"] = *doneLevel;
  if (firstTime) v["FIRST_TIME"] = 1;
  return progress_format::encode(v);
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file as a test can compare it: its bytes, or what stands there instead.
std::string snapshot(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (fs::is_symlink(status)) return "(a link to " + fs::read_symlink(path, ec).string() + ")";
  if (fs::is_fifo(status)) return "(a FIFO)";
  if (fs::is_directory(status)) return "(a directory)";
  if (!fs::exists(status)) return "(missing)";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int storedCount(const fs::path& data) {
  const auto decoded = progress_format::decode(snapshot(ProgressStore::fileIn(data)));
  EXPECT_EQ(decoded.problem, "") << "the main file should be good again";
  const auto it = decoded.values.find("DONE_LEVEL");
  return it == decoded.values.end() ? -1 : it->second;
}

// Makes every read of the files named fail with an I/O error.
void failReadsOf(std::vector<fs::path> files) {
  store_files::setFaultHook([files](Step step, const fs::path& path) {
    for (const fs::path& f : files)
      if (step == Step::Read && path == f) return EIO;
    return 0;
  });
}

class ProgressFaults : public ShellFixture {
 protected:
  void TearDown() override {
    store_files::setFaultHook({});
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    ShellFixture::TearDown();
  }

  SceneObject* noticePanel() { return host_->scene().root().findPath("Shell/SaveNotice/Panel"); }
  std::string noticeText() {
    SceneObject* label = host_->scene().root().findPath("Shell/SaveNotice/Panel/NoticeLabel");
    return label && label->text() ? label->text()->text() : "(no label)";
  }
  // The notice shows the words for `expected`, or nothing; a shown notice is tapped away.
  void expectNotice(Trouble expected) {
    play("frames 1\n");  // the notice looks at the store once a frame
    ASSERT_NE(noticePanel(), nullptr);
    if (expected == Trouble::None) {
      EXPECT_FALSE(noticePanel()->activeSelf()) << noticeText();
      return;
    }
    EXPECT_TRUE(noticePanel()->activeSelf());
    EXPECT_EQ(noticeText(), SaveNotice::wordsFor(expected));
    EXPECT_EQ(noticeText().find('/'), std::string::npos) << "a player never sees a path";
    play("tap SaveNotice/Panel\nexpect SaveNotice/Panel shown false\n");
  }
  // Solves the room being played and leads on.
  void finishRoom() { play("tap SolveButton\nwait 0.2\ntap NextButton\n"); }
};

struct FaultCase {
  const char* name;
  std::optional<std::string> main, backup;  // file contents written before the fault
  std::function<void(const fs::path& data)> fault, heal;
  int shown;                // the count the doors show
  Trouble atLaunch;         // notice shown at launch
  Trouble afterRoom;        // notice shown after the first room is finished
  bool filesKept;           // main and backup are as they were while the fault lasts
  int healed;               // stored count after the fault is gone and one more room
};
// Each case plays three rooms from the first closed door on: the fixture has rooms 1 to 4.

TEST_F(ProgressFaults, EachFaultKeepsTheBestCountAndTellsThePlayerOnce) {
  auto file = [](const fs::path& d) { return ProgressStore::fileIn(d); };
  auto backup = [](const fs::path& d) { return fs::path(ProgressStore::fileIn(d).string() + ".bak"); };
  auto noHook = [](const fs::path&) { store_files::setFaultHook({}); };
  auto readOnly = [](const fs::path& d) {
    fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
    if (kRoot)  // permissions stop no write of root's: refuse every new file instead
      store_files::setFaultHook([](Step step, const fs::path&) {
        return step == Step::CreateTemp || step == Step::Lock ? EROFS : 0;
      });
  };
  const std::vector<FaultCase> cases = {
      {"unreadable main, good backup", goodFile(5), goodFile(1),
       [&](const fs::path& d) { failReadsOf({file(d)}); }, noHook,
       1, Trouble::Unreadable, Trouble::None, true, 5},
      {"good main, unreadable backup", goodFile(1), goodFile(0),
       [&](const fs::path& d) { failReadsOf({backup(d)}); }, noHook,
       1, Trouble::Unreadable, Trouble::None, true, 4},
      {"both unreadable", goodFile(4), goodFile(2),
       [&](const fs::path& d) { failReadsOf({file(d), backup(d)}); }, noHook,
       0, Trouble::Unreadable, Trouble::None, true, 4},
      {"main a directory, good backup", std::nullopt, goodFile(1),
       [&](const fs::path& d) { fs::create_directory(file(d)); },
       [&](const fs::path& d) { fs::remove(file(d)); },
       1, Trouble::Unreadable, Trouble::None, true, 4},
      {"read-only data directory", goodFile(1), goodFile(0), readOnly,
       [&](const fs::path& d) {
         store_files::setFaultHook({});
         fs::permissions(d, fs::perms::owner_all);
       },
       1, Trouble::None, Trouble::CannotSave, true, 4},
      {"main a FIFO, good backup", std::nullopt, goodFile(1),
       [&](const fs::path& d) { ASSERT_EQ(::mkfifo(file(d).c_str(), 0644), 0); },
       [&](const fs::path& d) { fs::remove(file(d)); },
       1, Trouble::Unreadable, Trouble::None, true, 4},
      {"main a link to another file, good backup", std::nullopt, goodFile(1),
       [&](const fs::path& d) {
         writeFile(d.parent_path() / "elsewhere.txt", goodFile(9));
         fs::create_symlink(d.parent_path() / "elsewhere.txt", file(d));
       },
       [&](const fs::path& d) {
         EXPECT_EQ(snapshot(d.parent_path() / "elsewhere.txt"), goodFile(9)) << "never written through";
         fs::remove(file(d));
       },
       1, Trouble::Unreadable, Trouble::None, true, 4},
      {"data directory at mode 000", goodFile(1), goodFile(0),
       [&](const fs::path& d) {
         fs::permissions(d, fs::perms::none);
         if (kRoot)  // as root: every file operation inside is refused as it would be
           store_files::setFaultHook([d](Step, const fs::path& path) {
             return path.parent_path() == d ? EACCES : 0;
           });
       },
       [&](const fs::path& d) {
         store_files::setFaultHook({});
         fs::permissions(d, fs::perms::owner_all);
       },
       0, Trouble::Unreadable, Trouble::None, true, 3},
      {"data directory is a file", std::nullopt, std::nullopt,
       [](const fs::path& d) { writeFile(d, "not a directory\n"); },
       [](const fs::path& d) { fs::remove(d); },
       0, Trouble::CannotSave, Trouble::None, true, 3},
      {"missing keys: a count but no first-run marker", goodFile(1, false), std::nullopt,
       [](const fs::path&) {}, [](const fs::path&) {},
       1, Trouble::None, Trouble::None, false, 4},
  };
  int n = 0;
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir_ / ("case-" + std::to_string(++n));
    if (c.main || c.backup) fs::create_directories(data);
    if (c.main) writeFile(file(data), *c.main);
    if (c.backup) writeFile(backup(data), *c.backup);
    const std::string mainBefore = snapshot(file(data)), backupBefore = snapshot(backup(data));
    c.fault(data);
    const std::string dataBefore = snapshot(data);  // a file in the data directory's place, if any
    DebugLog::global().clear();

    options_.dataDir = data;
    launch();
    expectNotice(c.atLaunch);
    const std::string shown = std::to_string(c.shown), next = std::to_string(c.shown + 1);
    play("tap PlayButton\n" + (c.shown > 0 ? "expect Door_" + shown + " sprite DoorOpen\n" : std::string()) +
         "expect Door_" + next + " sprite DoorClosed\nexpect Door_" + next + " interactable true\n"
         "tap Door_" + next + "\n");
    finishRoom();
    expectNotice(c.afterRoom);
    if (c.atLaunch != Trouble::None || c.afterRoom != Trouble::None) {
      bool named = false;  // the log says where the data is
      for (const std::string& line : DebugLog::global().lines())
        named = named || (line.starts_with("progress store: ") && line.find(data.string()) != std::string::npos);
      EXPECT_TRUE(named);
    }
    finishRoom();  // a second failing save tells nothing new
    expectNotice(Trouble::None);

    if (c.filesKept) {
      EXPECT_EQ(snapshot(data), dataBefore) << "a file in the data directory's place is kept";
    }
    c.heal(data);
    if (c.filesKept) {
      EXPECT_EQ(snapshot(file(data)), mainBefore);
      EXPECT_EQ(snapshot(backup(data)), backupBefore);
    }
    finishRoom();
    expectNotice(Trouble::None);
    EXPECT_EQ(storedCount(data), c.healed);
    EXPECT_EQ(host_->store().trouble(), Trouble::None);
  }
}

TEST_F(ProgressFaults, ACopyStoppedWhileHoldingTheLockNeverHoldsUpAFrame) {
  const fs::path data = dir_ / "stopped-holder";
  fs::create_directories(data);
  const fs::path lockFile = ProgressStore::fileIn(data).string() + ".lock";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    char one = 1;
    if (::write(ready[1], &one, 1) != 1) ::_exit(1);
    ::raise(SIGSTOP);  // stopped with the lock held, as a copy under a debugger or suspended
    ::_exit(0);
  }
  char got = 0;
  ASSERT_EQ(::read(ready[0], &got, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);

  // Start-up: the first-run save waits on the worker, not in the constructor.
  runner_.reset();
  host_.reset();
  options_.dataDir = data;
  host_ = std::make_unique<GameHost>(options_);
  EXPECT_TRUE(host_->store().saving());
  runner_ = std::make_unique<WalkthroughRunner>(*host_, output_);
  runner_->setEcho(false);
  runner_->setSettleSaves(false);
  play("tap PlayButton\ntap Door_1\n");
  finishRoom();
  play("frames 30\nexpect Level_2 shown true\n");
  EXPECT_TRUE(host_->store().saving()) << "the frames ran while the save still waited for the lock";
  EXPECT_EQ(host_->store().get("DONE_LEVEL"), 1);

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(host_->store().settle());
  EXPECT_EQ(storedCount(data), 1);
  EXPECT_EQ(host_->store().trouble(), Trouble::None);
}

TEST_F(ProgressFaults, AMainFileWithoutReadPermissionIsNeverWrittenOver) {
  if (kRoot) GTEST_SKIP() << "root reads a file whatever its permissions; the read-error cases stand in for it";
  const fs::path data = dir_ / "no-permission";
  fs::create_directories(data);
  const fs::path main = ProgressStore::fileIn(data);
  writeFile(main, goodFile(3));
  writeFile(main.string() + ".bak", goodFile(1));
  fs::permissions(main, fs::perms::none);
  options_.dataDir = data;
  launch();
  expectNotice(Trouble::Unreadable);
  play("tap PlayButton\nexpect Door_1 sprite DoorOpen\nexpect Door_2 sprite DoorClosed\ntap Door_2\n");
  finishRoom();
  fs::permissions(main, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(snapshot(main), goodFile(3));
  finishRoom();
  EXPECT_EQ(storedCount(data), 3);
}

}  // namespace
}  // namespace kh::test
