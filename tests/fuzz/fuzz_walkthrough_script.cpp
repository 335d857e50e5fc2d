// Fuzz target: a whole walkthrough script played on the live game (the real shell and
// rooms, headless, on a data folder of its own). Any script ends with a result (passed,
// failed, or a script error) within its frame limit, and the stored count stays a count.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/walkthrough_runner.h"
#include "platform/core/debug_log.h"
#include "shell/game_host.h"

namespace {

namespace fs = std::filesystem;

constexpr long kFrameLimit = 1200;  // twenty seconds of play a script

struct Game {
  fs::path data;
  std::unique_ptr<kh::GameHost> host;
  Game() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    data = base / ("keyhole-fuzz-walk-" + std::to_string(::getpid()));
    fs::remove_all(data);
    kh::DebugLog::global().setEcho(false);
    kh::GameHost::Options options;
    options.dataDir = data;
    options.headless = true;
    host = std::make_unique<kh::GameHost>(options);
  }
  ~Game() {
    host.reset();  // its last save first
    std::error_code ec;
    fs::remove_all(data, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  game.host->relaunch();  // each script from the title screen
  std::ostringstream out;
  kh::WalkthroughRunner runner(*game.host, out);
  runner.setEcho(false);
  runner.setFrameLimit(kFrameLimit);
  const int code = runner.runText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  if (code < 0 || code > 2) std::abort();
  const int done = game.host->store().get("DONE_LEVEL");
  if (done < 0 || done > kh::GameHost::kLevelCount) std::abort();
  kh::DebugLog::global().clear();
  return 0;
}
