#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's own source packages, once, into
# a prefix under the cache folder; prints the prefix. Later runs find it and build nothing.
# KEYHOLE_WEB_CACHE moves the cache (default: $HOME/.cache/keyhole-web).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# The exact source versions (Debian 12); a change of any of them, of the compiler or of
# this recipe makes a new prefix.
sources=(libsdl2=2.26.5+dfsg-1 box2d=2.4.1-3 simdjson=3.0.1-1 freetype=2.12.1+dfsg-5+deb12u4
  libsdl2-image=2.6.3+dfsg-1 libsdl2-ttf=2.20.1+dfsg-2 libsdl2-mixer=2.6.2+dfsg-2)
cache="${KEYHOLE_WEB_CACHE:-$HOME/.cache/keyhole-web}"
key="$({ printf '%s\n' "${sources[@]}"; emcc --version | head -1; cat "$0"; } | sha256sum | cut -c1-16)"
prefix="$cache/deps-$key"
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

export NODE_PATH=/usr/share/nodejs  # where Debian keeps the compiler's JavaScript modules
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
log="$work/build.log"
echo "web: building the libraries from Debian sources into $prefix (log: $log)" >&2

# apt-get source needs a deb-src entry; one for the configured Debian mirror is added when
# none is there.
"$here/deb_src.sh" >&2
(cd "$work/src" && apt-get source -qq "${sources[@]}") >>"$log" 2>&1 || {
  tail -20 "$log" >&2
  echo "web: cannot fetch the Debian source packages" >&2
  exit 1
}
src() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

jobs="${KEYHOLE_JOBS:-$(nproc)}"
build() {  # name source-dir cmake-options...
  local name="$1" dir="$2"
  shift 2
  echo "web:   $name" >&2
  {
    emcmake cmake -S "$dir" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" &&
      cmake --build "$work/build-$name" -j"$jobs" && cmake --install "$work/build-$name"
  } >>"$log" 2>&1 || {
    tail -30 "$log" >&2
    echo "web: building $name failed (log: $log)" >&2
    exit 1
  }
}

# The browser runs one thread; the rest of SDL's options take their browser defaults.
build sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
build box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build simdjson "$(src simdjson)" -DSIMDJSON_ENABLE_THREADS=OFF -DSIMDJSON_DEVELOPER_MODE=OFF
build freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# PNG through the bundled stb_image, SVG through nanosvg: no libpng, no zlib.
build sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_BMP=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFreetype_DIR="$prefix/lib/cmake/freetype"
# Ogg Vorbis through the bundled stb_vorbis, for the music and the effects; no other
# decoder. WAV effects need none (SDL reads them); streamed WAV music would bring its tag
# reader and with it the C library's character-set tables, a sixth of the page.
build sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# The static SDL2_image, SDL2_ttf and SDL2_mixer install no pkg-config files; the game's build reads them.
pc="$prefix/lib/pkgconfig"
mkdir -p "$pc"
for lib in SDL2_image:2.6.3:SDL2_image SDL2_ttf:2.20.1:"SDL2_ttf -lfreetype" SDL2_mixer:2.6.2:SDL2_mixer; do
  IFS=: read -r name version libs <<<"$lib"
  cat >"$pc/$name.pc" <<EOF
prefix=$prefix
Name: $name
Description: $name for WebAssembly
Version: $version
Requires: sdl2
Libs: -L\${prefix}/lib $(for l in $libs; do printf -- '-l%s ' "${l#-l}"; done)
Cflags: -I\${prefix}/include/SDL2
EOF
done
touch "$prefix/.done"
rm -rf "$work"
echo "$prefix"
