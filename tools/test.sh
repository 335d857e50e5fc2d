#!/usr/bin/env bash
# Builds everything and runs every test: unit tests and the walkthroughs of the rooms.
# KEYHOLE_SANITIZE=ON builds and tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
sanitize="${KEYHOLE_SANITIZE:-OFF}"
if [ "$sanitize" = "ON" ]; then
  build="${KEYHOLE_BUILD_DIR:-$root/build-sanitize}"
  type=Debug
  bench=OFF  # benchmark figures mean nothing under the sanitizers
  # Leaks inside the system's own libraries (SDL's error string) are not the game's.
  export LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
else
  build="${KEYHOLE_BUILD_DIR:-$root/build}"
  type=Release
  bench=ON
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=$type -DKEYHOLE_SANITIZE="$sanitize" -DKEYHOLE_BUILD_BENCH=$bench >/dev/null
jobs="${KEYHOLE_JOBS:-$(nproc)}"  # fewer when several builds share the machine
cmake --build "$build" -j"$jobs"
cd "$build"
ctest --output-on-failure -j"$jobs"
