#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (the site: index.html, its hashed files,
# the manifest, icons and offline copy; tools/serve-web.py serves it) and the same program
# for node (build-web/app/keyhole.js, which plays the walkthroughs). On a fresh Debian 12 machine it first installs the compiler and builds
# the libraries from Debian's sources, once (tools/web/deps.sh keeps them in a cache).
# KEYHOLE_WEB_BUILD_DIR moves the build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYHOLE_WEB_BUILD_DIR:-$root/build-web}"

packages=(emscripten cmake make dpkg-dev fonts-dejavu-core python3-fonttools python3-brotli)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
fi
command -v emcc >/dev/null || { echo "web: emcc not found after installing emscripten" >&2; exit 1; }

export NODE_PATH=/usr/share/nodejs  # where Debian keeps the compiler's JavaScript modules
prefix="$("$root/tools/web/deps.sh")"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKEYHOLE_BUILD_TESTS=OFF -DKEYHOLE_BUILD_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="-fexceptions -Wno-deprecated-experimental-coroutine" -DCMAKE_EXE_LINKER_FLAGS="-fexceptions" \
  -DCMAKE_CXX_FLAGS_RELEASE="-Oz -flto -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-Oz -flto -DNDEBUG" >/dev/null
cmake --build "$build" -j"${KEYHOLE_JOBS:-$(nproc)}" --target keyhole keyhole_site
echo "web: the site is in $build (serve it: tools/serve-web.py $build)"
