#!/usr/bin/env bash
# The game's window on small screens: on an X server of 1366x768 and one of 800x600 it must
# open whole on the screen, upright at 9:16 and nearly as tall as the screen, with the
# window class its menu entry names. Reads the window as the X server has it (xwininfo,
# xprop). Run after a build; KEYHOLE_TEST_DISPLAY=N uses display :N, else Xvfb picks one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYHOLE_BUILD_DIR:-$root/build}"
game="${1:-$build/app/keyhole}"
"$root/tools/need_packages.sh" xvfb xdotool x11-utils
scratch="$(mktemp -d)"
xvfb="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

start_x() {  # WIDTHxHEIGHT: starts an X server, sets DISPLAY
  if [ -n "${KEYHOLE_TEST_DISPLAY:-}" ]; then
    Xvfb ":$KEYHOLE_TEST_DISPLAY" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$KEYHOLE_TEST_DISPLAY"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.1; done
  else
    # Xvfb picks a free display and writes its number to the descriptor it is given.
    rm -f "$scratch/display" && mkfifo "$scratch/display"
    exec {fd}<>"$scratch/display"
    Xvfb -displayfd "$fd" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    number=""
    read -r -t 10 number <&"$fd" || true
    exec {fd}<&-
    export DISPLAY=":$number"
  fi
  xdpyinfo >/dev/null 2>&1 || { echo "check_window: Xvfb did not start"; exit 1; }
}

for screen in 1366x768 800x600; do
  start_x "$screen"
  sw="${screen%x*}" sh="${screen#*x}"
  # On the X server, whatever driver the caller's environment names (CI names the dummy one).
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$game" --data-dir "$scratch/data" >"$scratch/game.log" 2>&1 &
  game_pid=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Keyhole$' 2>/dev/null | head -1)" || true
  [ -n "$window" ] || { cat "$scratch/game.log"; echo "check_window: no game window on $screen"; exit 1; }
  info="$(xwininfo -id "$window")"
  x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
  y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
  w="$(sed -n 's/.*Width: *//p' <<<"$info")"
  h="$(sed -n 's/.*Height: *//p' <<<"$info")"
  class="$(xprop -id "$window" WM_CLASS)"
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; xvfb=""
  echo "check_window: on $screen the window is ${w}x${h} at ($x, $y); $class"
  problems=()
  ((x >= 0 && y >= 0 && x + w <= sw && y + h <= sh)) || problems+=("it is not whole on the screen")
  ((w * 16 == h * 9)) || problems+=("it is not 9:16")
  ((h * 10 >= sh * 8)) || problems+=("it is less than 80% of the screen's height")
  ((x + w / 2 - sw / 2 <= 1 && sw / 2 - x - w / 2 <= 1)) || problems+=("it is not centred")
  grep -q '"studio.keyhole.Keyhole", "studio.keyhole.Keyhole"' <<<"$class" || problems+=("its class is not the menu entry's")
  if [ ${#problems[@]} -gt 0 ]; then
    printf 'check_window: %s\n' "${problems[@]}"
    exit 1
  fi
done
