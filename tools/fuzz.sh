#!/usr/bin/env bash
# Builds the fuzz targets with clang (installing it when missing) and runs each over its
# seeds and then for KEYHOLE_FUZZ_SECONDS (default 30) seconds. docs/fuzzing.md says how
# to run them for long.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq clang libclang-rt-dev
fi
build="${KEYHOLE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${KEYHOLE_FUZZ_SECONDS:-30}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYHOLE_FUZZ=ON \
  -DKEYHOLE_BUILD_TESTS=OFF -DKEYHOLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${KEYHOLE_JOBS:-$(nproc)}" --target fuzz

# SDL keeps its per-thread error text for good: a leak of the system's library, not ours.
export LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"  # where a crash leaves its input
fuzz() {
  local target="$1"
  shift
  mkdir -p "corpus-$target"
  echo "fuzzing $target for ${seconds}s"
  # The first directory collects new inputs; the seeds are read (and each run) first.
  "$build/tests/fuzz/$target" "corpus-$target" "$@" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 2>"$target.log" || {
    tail -n 60 "$target.log"
    cp crash-* leak-* timeout-* oom-* "$root" 2>/dev/null || true
    echo "$target failed; its input is in $root" >&2
    return 1
  }
  grep -E "stat::number_of_executed_units|stat::new_units_added" "$target.log" | sed "s/^/  /"
}
fuzz fuzz_progress_file "$root/tests/fuzz/seeds/progress"
fuzz fuzz_walkthrough_line "$root/tests/walkthroughs"
fuzz fuzz_template "$root/content/Prefabs" "$root/content/Scenes" "$root/content/DummyPrefab"
fuzz fuzz_svg "$root/content/Shell" "$root/tests/fixtures/svg" "$root/tests/fixtures/render" -max_len=32768
fuzz fuzz_command_line "$root/tests/fuzz/seeds/command_line"
fuzz fuzz_walkthrough_script "$root/tests/walkthroughs" -max_len=4096
