// Two copies of the game saving to one data directory at the same moment, many times:
// the stored count ends as the highest either reached and no save of either fails.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/core/debug_log.h"
#include "platform/store/progress_store.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

// A copy of the game that stores the counts first, first + 2, ... up to `last` as fast as it
// can, once `start` opens; two copies, one with odd and one with even counts, race to the end.
// Exit code 0: every save held and the store never read less than the count just stored.
pid_t startCopy(const fs::path& file, int first, int last, int start) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  DebugLog::global().setEcho(false);
  ProgressStore store(file);
  char go;
  if (::read(start, &go, 1) != 1) ::_exit(3);
  for (int count = first; count <= last; count += 2) {
    store.set("DONE_LEVEL", count);
    store.set("FIRST_TIME", 1);
    if (!store.save()) ::_exit(1);
    if (store.get("DONE_LEVEL") < count) ::_exit(2);
  }
  ::_exit(0);
}

TEST(ProgressStoreProcesses, TwoCopiesSavingAtOnceKeepTheHighestCountAndNeverFail) {
  // tmpfs where there is one: the race is what is tested, not the disk's speed.
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("keyhole-two-copies-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  const fs::path file = ProgressStore::fileIn(dir);

  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  const pid_t a = startCopy(file, 2, 600, start[0]);
  const pid_t b = startCopy(file, 1, 599, start[0]);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ASSERT_EQ(::write(start[1], "gg", 2), 2);
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t copy : {a, b}) {
    int status = 0;
    ASSERT_EQ(::waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "copy " << copy << " ended with " << status << " (1: a save failed, 2: the count went down)";
  }

  DebugLog::global().setEcho(false);
  DebugLog::global().clear();
  ProgressStore relaunch(file);
  EXPECT_EQ(relaunch.get("DONE_LEVEL"), 600);
  EXPECT_EQ(relaunch.get("FIRST_TIME"), 1);
  EXPECT_TRUE(DebugLog::global().lines().empty());
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  DebugLog::global().setEcho(true);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kh
