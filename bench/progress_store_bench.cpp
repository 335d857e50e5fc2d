// Benchmarks of the progress store: a save as the game makes it when a room is led on
// from (lock, re-read of the file and its backup, backup refresh, durable replace), on the
// temporary directory's disk, and a load at launch. A save runs inside a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/core/debug_log.h"
#include "platform/store/progress_store.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
  std::string pattern = (fs::temp_directory_path() / "keyhole-store-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

void BM_ProgressSave(benchmark::State& state) {
  const fs::path dir = scratch();
  kh::ProgressStore store(kh::ProgressStore::fileIn(dir));
  store.set("FIRST_TIME", 1);
  int done = 0;
  for (auto _ : state) {
    store.set("DONE_LEVEL", ++done);
    if (!store.save()) state.SkipWithError("save failed");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgressLoad(benchmark::State& state) {
  const fs::path dir = scratch();
  {
    kh::ProgressStore store(kh::ProgressStore::fileIn(dir));
    store.set("FIRST_TIME", 1);
    store.set("DONE_LEVEL", 42);
    store.save();
    store.set("DONE_LEVEL", 43);
    store.save();
  }
  for (auto _ : state) {
    kh::ProgressStore store(kh::ProgressStore::fileIn(dir));
    benchmark::DoNotOptimize(store.get("DONE_LEVEL"));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ProgressLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
