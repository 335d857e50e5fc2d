#!/usr/bin/env bash
# Writes an HTML page of every room's start screenshot (and the level select screen),
# side by side, to look over the rooms at phone size.
# Usage: tools/gallery.sh [OUT_DIR]   (default build/gallery; open OUT_DIR/index.html)
# Uses the game built in build/ (KEYHOLE for another binary).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/gallery}"
game="${KEYHOLE:-$root/build/app/keyhole}"
[ -x "$game" ] || { echo "gallery: no game at $game (build it first: cmake --build build --target keyhole)" >&2; exit 1; }
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

shots=()
for n in $(seq 1 100); do
  [ -f "$root/content/Prefabs/Level_$n.json" ] || continue
  rm -rf "$data"/*
  "$game" --headless --level "$n" --data-dir "$data" --screenshot "$out/level_$n.png" >/dev/null 2>&1 ||
    echo "gallery: level $n did not draw" >&2
  shots+=("$n")
done
printf 'store DONE_LEVEL 5\nrelaunch\ntap PlayButton\n' > "$data/doors.walk"
"$game" --headless --replay "$data/doors.walk" --data-dir "$data" --screenshot "$out/doors.png" >/dev/null 2>&1 || true

{
  echo '<!doctype html><meta charset="utf-8"><title>Keyhole rooms</title>'
  echo '<style>body{background:#222;color:#eee;font:14px sans-serif;margin:16px}'
  echo 'figure{display:inline-block;margin:6px;text-align:center}img{width:270px;height:480px;display:block}</style>'
  echo "<h1>Keyhole: ${#shots[@]} rooms at their start</h1>"
  echo '<figure><img src="doors.png" alt="doors"><figcaption>level select</figcaption></figure>'
  for n in "${shots[@]}"; do
    echo "<figure><a href=\"level_$n.png\"><img src=\"level_$n.png\" alt=\"level $n\"></a><figcaption>level $n</figcaption></figure>"
  done
} > "$out/index.html"
echo "gallery: wrote $out/index.html"
