#!/usr/bin/env bash
# Checks the Debian package as a packager would: builds it from a copy of the source tree
# (dpkg-buildpackage -us -uc: the source package and the binary ones), fails on any
# lintian error or warning in either, runs
# hardening-check, unpacks it into a scratch root and plays room 1 with the installed
# binary; then builds the game again from another folder and compares the bytes with the
# Release build of tools/test.sh. Run after tools/test.sh. KEYHOLE_JOBS sets the jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYHOLE_BUILD_DIR:-$root/build}"
jobs="${KEYHOLE_JOBS:-$(nproc)}"
"$root/tools/deps.sh"
"$root/tools/need_packages.sh" dpkg-dev debhelper lintian devscripts
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
say() { echo "check_package: $*"; }

# The files git knows of (committed or not, but not ignored), as a packager's tree has them.
copy_source() {  # DEST
  mkdir -p "$1"
  git -C "$root" ls-files -z -co --exclude-standard |
    tar -C "$root" --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -C "$1" -xf -
}

# The package, built where the cache can find it again (its path is in the flags).
version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
work="$build/package"
rm -rf "$work" && copy_source "$work/keyhole-$version"
(cd "$work/keyhole-$version" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc >"$work/build.log" 2>&1) || {
  tail -40 "$work/build.log"; say "dpkg-buildpackage failed (all of it in $work/build.log)"; exit 1; }
arch="$(dpkg-architecture -qDEB_HOST_ARCH)"
deb="$work/keyhole_${version}_${arch}.deb"
changes="$work/keyhole_${version}_${arch}.changes"  # the source package's too
[ -f "$deb" ] && [ -f "$work/keyhole-dbgsym_${version}_${arch}.deb" ] || { ls "$work"; say "no package or no -dbgsym package"; exit 1; }
say "built $(basename "$deb") and its -dbgsym package"

lintian -EviIL +pedantic --fail-on error,warning "$changes" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log"; say "lintian reports errors or warnings"; exit 1; }
say "lintian: no error, no warning ($(grep -c '^[IPX]:' "$work/lintian.log" || true) notes in $work/lintian.log)"

dpkg-deb -x "$deb" "$scratch/root"
game="$scratch/root/usr/games/keyhole"
# Not control-flow protection: Debian 12's own start files (crt1.o, crti.o) lack it, so no
# program linked there carries it, whatever its own flags (/usr/bin/ls neither).
hardening-check --nocfprotection "$game" >"$scratch/hardening.log" || { cat "$scratch/hardening.log"; say "hardening-check fails"; exit 1; }
say "hardening-check: $(grep -c ': yes' "$scratch/hardening.log") protections, all present"

contents="$(dpkg-deb --contents "$deb")"
wanted=(./usr/games/keyhole ./usr/share/games/keyhole/Scenes/Shell.json ./usr/share/games/keyhole/Prefabs/Level_1.json
        ./usr/share/applications/studio.keyhole.Keyhole.desktop ./usr/share/metainfo/studio.keyhole.Keyhole.metainfo.xml
        ./usr/share/icons/hicolor/scalable/apps/studio.keyhole.Keyhole.svg ./usr/share/man/man6/keyhole.6.gz
        ./usr/share/doc/keyhole/copyright ./usr/share/doc/keyhole/changelog.gz)
for size in 16 24 32 48 64 128 256 512; do wanted+=("./usr/share/icons/hicolor/${size}x${size}/apps/studio.keyhole.Keyhole.png"); done
for want in "${wanted[@]}"; do
  grep -qF " $want" <<<"$contents" || { say "$(basename "$deb") lacks $want"; exit 1; }
done
# Nothing of the machine it was built on: neither the package's folder nor the source tree's.
for path in "$work" "$root"; do
  if grep -qaF "$path" "$game"; then say "the installed game holds the build path $path"; exit 1; fi
done

# Room 1, played by the installed game from another folder, with its installed content.
(cd "$scratch" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$scratch/data" \
   --replay "$root/tests/walkthroughs/level_1.walk" >"$scratch/replay.log" 2>&1) || {
  cat "$scratch/replay.log"; say "the installed game did not play room 1"; exit 1; }
say "the installed game plays room 1 from /usr/share/games/keyhole"

# The same bytes from another folder: the game built again, without the compiler cache, from
# a copy at another path, against the Release build of tools/test.sh.
grep -qx "CMAKE_BUILD_TYPE:STRING=Release" "$build/CMakeCache.txt" && grep -qx "KEYHOLE_SANITIZE:BOOL=OFF" "$build/CMakeCache.txt" || {
  say "$build is not tools/test.sh's Release build: run tools/test.sh first"; exit 1; }
other="$scratch/another/place/keyhole"
copy_source "$other"
CCACHE_DISABLE=1 cmake -S "$other" -B "$other/out" -DCMAKE_BUILD_TYPE=Release -DKEYHOLE_SANITIZE=OFF -DKEYHOLE_BUILD_BENCH=ON >/dev/null
CCACHE_DISABLE=1 cmake --build "$other/out" --target keyhole -j"$jobs" >"$scratch/rebuild.log" 2>&1 || {
  tail -20 "$scratch/rebuild.log"; say "the second build failed"; exit 1; }
first="$(sha256sum <"$build/app/keyhole")" second="$(sha256sum <"$other/out/app/keyhole")"
if [ "$first" != "$second" ]; then
  say "two builds from two folders differ: $build/app/keyhole ${first%% *}, the other ${second%% *}"
  command -v diffoscope >/dev/null && diffoscope "$build/app/keyhole" "$other/out/app/keyhole" | head -60
  exit 1
fi
say "two builds from two folders are the same bytes (sha256 ${first%% *})"
rm -rf "${work:?}/keyhole-$version"  # the packages and the logs stay in $work
