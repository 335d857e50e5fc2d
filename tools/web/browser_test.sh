#!/usr/bin/env bash
# Plays the built page in Debian's headless Chromium at phone size through playwright-core
# (from npm, kept in the web cache): tools/web/browser_test.cjs. Serves the build folder
# on a free loopback port for the run. Screenshots go to BUILD/screenshots.
# Usage: browser_test.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
cache="${KEYHOLE_WEB_CACHE:-$HOME/.cache/keyhole-web}"
playwright_version=1.66.1

if ! command -v chromium >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq chromium
fi
modules="$cache/node-$playwright_version"
if [ ! -f "$modules/node_modules/playwright-core/package.json" ]; then
  mkdir -p "$modules"
  npm install --prefix "$modules" --no-audit --no-fund --ignore-scripts "playwright-core@$playwright_version" >/dev/null
fi

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
mkdir -p "$build/screenshots"
NODE_PATH="$modules/node_modules" node "$here/browser_test.cjs" "http://127.0.0.1:$port/" "$build/screenshots" \
  "$( [ -x /usr/lib/chromium/chromium ] && echo /usr/lib/chromium/chromium || command -v chromium)"
NODE_PATH="$modules/node_modules" node "$here/phone_test.cjs" "http://127.0.0.1:$port/" "$build/screenshots" "$( [ -x /usr/lib/chromium/chromium ] && echo /usr/lib/chromium/chromium || command -v chromium)"
