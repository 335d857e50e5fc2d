#!/usr/bin/env bash
# Plays one walkthrough with the desktop program and with the WebAssembly program under
# node, each from a fresh data directory at the same path, and compares what they print
# and how they end (what they print, their errors, their exit code). Prints "same NAME" or "DIFFERENT NAME" and the difference.
# Usage: compare_walkthrough.sh NATIVE_KEYHOLE NODE_KEYHOLE_JS WORK_DIR WALK_FILE
set -uo pipefail
native="$1" web="$2" work="$3" walk="$(realpath "$4")"
[ -r "$walk" ] || { echo "DIFFERENT $4: cannot read it"; exit 1; }
name="$(basename "$walk" .walk)"
args=()
first="$(head -1 "$walk")"
if [[ "$first" =~ ^#\ keyhole\ (.*)$ ]]; then
  read -ra args <<<"${BASH_REMATCH[1]}"
fi
data="$work/data/$name"
run() {  # out-file program...
  local out="$1"
  shift
  rm -rf "$data" && mkdir -p "$data"
  (cd "$work" && "$@" --headless --data-dir "$data" --replay "$walk" "${args[@]}" >"$out" 2>"$out.err")
  echo "exit code $?" >>"$out"
  { echo "errors:"; cat "$out.err"; } >>"$out"  # apart: the two programs buffer them differently
}
run "$work/$name.native" "$native"
run "$work/$name.web" node --no-experimental-fetch "$web"
if diff -q "$work/$name.native" "$work/$name.web" >/dev/null; then
  echo "same $name"
else
  echo "DIFFERENT $name"
  diff "$work/$name.native" "$work/$name.web" | head -20
  exit 1
fi
