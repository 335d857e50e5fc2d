#!/usr/bin/env bash
# Plays the built page in Debian's headless Chromium at phone size through playwright-core
# (from npm, kept in the web cache): tools/web/browser_test.cjs, then the app checks
# (tools/web/app_test.cjs, on a copy of the site it serves itself). Serves the build's
# site (tools/serve-web.py) on a free loopback port for the run. Screenshots go to
# BUILD/screenshots.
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

. "$here/serve_site.sh"
serve_site "$build"
mkdir -p "$build/screenshots"
chromium="$( [ -x /usr/lib/chromium/chromium ] && echo /usr/lib/chromium/chromium || command -v chromium)"
NODE_PATH="$modules/node_modules" node "$here/browser_test.cjs" "$site_url" "$build/screenshots" "$chromium"
NODE_PATH="$modules/node_modules" node "$here/phone_test.cjs" "$site_url" "$build/screenshots" "$chromium"
NODE_PATH="$modules/node_modules" node "$here/app_test.cjs" "$build" "$build/screenshots" "$chromium"
