#!/usr/bin/env bash
# CI's web step: builds the WebAssembly version (the libraries come from a cache after the
# first run), plays every walkthrough with it under node and with the desktop program and
# compares the two, then plays the page in headless Chromium at phone size
# (tools/web/browser_test.cjs; screenshots in build-web/screenshots).
# Fails loudly when the web tools cannot be had.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYHOLE_WEB_BUILD_DIR:-$root/build-web}"
native_build="${KEYHOLE_BUILD_DIR:-$root/build}"
start=$(date +%s)
"$root/tools/build-web.sh"
echo "web: built in $(( $(date +%s) - start )) s"

# The desktop program to compare with (tools/test.sh has built it in CI).
if [ ! -x "$native_build/app/keyhole" ]; then
  "$root/tools/deps.sh"
  cmake -S "$root" -B "$native_build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$native_build" -j"$(nproc)" --target keyhole
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
results="$work/results"
find "$root/tests/walkthroughs" -name '*.walk' -print0 | sort -z |
  xargs -0 -n1 -P"$(nproc)" "$root/tools/web/compare_walkthrough.sh" "$native_build/app/keyhole" \
    "$build/app/keyhole.js" "$work" >"$results" || true
same=$(grep -c '^same ' "$results" || true)
different=$(grep -c '^DIFFERENT ' "$results" || true)
grep -A20 '^DIFFERENT ' "$results" || true
echo "web walkthroughs under node: $same passed, $different failed"
# An && list does not stop a set -e script when its first test fails: say it outright.
if [ "$different" -ne 0 ] || [ "$same" -eq 0 ]; then
  echo "web: the browser build plays some walkthroughs differently from the desktop program" >&2
  exit 1
fi

# The page must stay light enough for a phone on a slow network: 2 MB gzipped in all
# (the app check holds what arrives before the title to 1 MB).
download=0
for f in "$build"/index.html.gz "$build"/index.*.js.gz "$build"/index.*.wasm.gz "$build"/index.*.data.gz "$build"/late.*.gz; do
  [ -f "$f" ] && download=$(( download + $(stat -c %s "$f") ))
done
echo "web: the page downloads $download bytes gzipped"
if [ "$download" -gt 2000000 ]; then
  echo "web: the page is over 2 MB gzipped" >&2
  exit 1
fi

"$root/tools/web/browser_test.sh" "$build"
echo "web: the whole step took $(( $(date +%s) - start )) s"
