// The game is killed while it plays rooms that lead on: at every file operation of its
// saves in turn, and at random moments. After each kill a relaunch finds at least the count
// of the last save that completed, reads its files without trouble and leaves no litter.
//
// Each run is a forked copy of the test process, so the loaded content comes along and a
// run costs milliseconds. The data lives on tmpfs where there is one: a kill loses nothing
// the kernel was given, so the disk's speed adds nothing to what is tested.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "platform/core/debug_log.h"
#include "platform/store/store_files.h"
#include "tests/support/shell_fixture.h"

namespace kh::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRooms = 4;  // the fixture's rooms lead on from 1 to 4

class ProgressKill : public ShellFixture {
 protected:
  fs::path freshDataDir() {
    static const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("keyhole-kill-" + std::to_string(::getpid()) + "-" + std::to_string(++runs_));
    fs::remove_all(d);
    scratch_.push_back(d);
    return d;
  }
  void TearDown() override {
    std::error_code ec;
    for (const fs::path& d : scratch_) fs::remove_all(d, ec);
    ShellFixture::TearDown();
  }

  // Plays from launch through rooms 1 to kRooms in a child process, which writes the count
  // of every save it has seen complete to `report`. `killAt` > 0 kills it at that file
  // operation of the store. Returns the child.
  pid_t playInChild(const fs::path& data, int killAt, int report) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::atomic<int> operations = 0;  // counted on the store's worker
    store_files::setFaultHook([&](store_files::Step, const fs::path&) {
      if (++operations == killAt) ::raise(SIGKILL);
      return 0;
    });
    // The parent's game goes first: one shell at a time holds the screens.
    runner_.reset();
    host_.reset();
    options_.dataDir = data;
    GameHost host(options_);
    WalkthroughRunner runner(host, output_);
    runner.setEcho(false);
    auto completed = [&](int count) {
      host.store().settle();  // a save counts as completed once the worker has written it
      if (host.store().trouble() != ProgressStore::Trouble::None) ::_exit(3);
      if (::write(report, &count, sizeof count) != sizeof count) ::_exit(4);
    };
    completed(0);  // the first-run rule has saved
    if (runner.runText("tap PlayButton\ntap Door_1\n", "kill") != 0) ::_exit(2);
    for (int room = 1; room <= kRooms; ++room) {
      if (runner.runText("tap SolveButton\nwait 0.2\ntap NextButton\n", "kill") != 0) ::_exit(2);
      completed(room);
    }
    ::_exit(operations == 0 ? 5 : 0);
  }

  struct Run {
    bool killed = false;
    int lastSaved = -1;  // the count of the last save that completed; -1: none
  };
  Run waitFor(pid_t child, int report) {
    Run run;
    int count;
    while (::read(report, &count, sizeof count) == sizeof count) run.lastSaved = count;
    ::close(report);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(run.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "the run ended with " << status;
    return run;
  }

  // Relaunches on `data` and checks what the player would find.
  void expectRelaunchKeeps(const fs::path& data, const Run& run) {
    DebugLog::global().clear();
    options_.dataDir = data;
    launch();
    const int found = host_->store().get("DONE_LEVEL");
    EXPECT_GE(found, run.lastSaved);
    EXPECT_LE(found, kRooms);
    EXPECT_EQ(host_->store().trouble(), ProgressStore::Trouble::None);
    for (const auto& entry : fs::directory_iterator(data))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
  }

  int runs_ = 0;
  std::vector<fs::path> scratch_;
};

TEST_F(ProgressKill, AKillAtAnyStepOfASaveOrAnyMomentKeepsTheLastCompletedCount) {
  // A run without a kill shows the whole game plays and how long it takes.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const auto began = std::chrono::steady_clock::now();
  {
    const pid_t child = playInChild(freshDataDir(), 0, pipeEnds[1]);
    ::close(pipeEnds[1]);
    const Run run = waitFor(child, pipeEnds[0]);
    ASSERT_FALSE(run.killed);
    ASSERT_EQ(run.lastSaved, kRooms);
  }
  const auto runTime = std::chrono::steady_clock::now() - began;

  // Killed at the k-th file operation of the store, for every k until a run gets through.
  int killedRuns = 0;
  for (int k = 1;; ++k) {
    SCOPED_TRACE("killed at file operation " + std::to_string(k));
    const fs::path data = freshDataDir();
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = playInChild(data, k, pipeEnds[1]);
    ::close(pipeEnds[1]);
    const Run run = waitFor(child, pipeEnds[0]);
    expectRelaunchKeeps(data, run);
    if (!run.killed) break;  // k is past the last operation of a whole run
    ++killedRuns;
    ASSERT_LT(k, 2000) << "a run should make far fewer file operations";
  }
  EXPECT_GT(killedRuns, 6 * 8) << "six saves of several operations each";
  std::cout << "killed at each of " << killedRuns << " file operations\n";

  std::mt19937 rng(11);
  std::uniform_int_distribution<long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
  for (int i = 0; i < 250; ++i) {
    SCOPED_TRACE("killed at a random moment, run " + std::to_string(i));
    const fs::path data = freshDataDir();
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = playInChild(data, 0, pipeEnds[1]);
    ::close(pipeEnds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(rng)));
    ::kill(child, SIGKILL);
    expectRelaunchKeeps(data, waitFor(child, pipeEnds[0]));
  }
}

}  // namespace
}  // namespace kh::test
