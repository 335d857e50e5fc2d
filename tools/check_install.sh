#!/usr/bin/env bash
# Checks `cmake --install`: installs the build into a scratch DESTDIR and plays a
# walkthrough with the installed binary from another folder, its content found beside it;
# checks that the binary names no folder of the build machine, and validates the menu entry
# and the software-centre description. Run after tools/test.sh. The Debian package has its
# own check: tools/check_package.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYHOLE_BUILD_DIR:-$root/build}"
"$root/tools/need_packages.sh" desktop-file-utils appstream
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
game="$scratch/root/usr/bin/keyhole"
for path in "$root" "$build"; do
  if grep -qaF "$path" "$game"; then echo "check_install: the installed game holds the path $path"; exit 1; fi
done
(cd "$scratch" && SDL_VIDEODRIVER=dummy "$game" --headless --data-dir "$scratch/data" \
   --replay "$root/tests/walkthroughs/level_1.walk" >"$scratch/replay.log" 2>&1) || {
  cat "$scratch/replay.log"; echo "check_install: the installed game did not play level 1"; exit 1; }
echo "check_install: the installed game plays from $scratch/root/usr/share/keyhole"

desktop-file-validate "$scratch"/root/usr/share/applications/*.desktop
# --no-net: the screenshots' and home page's addresses are not fetched here.
appstreamcli validate --pedantic --no-net "$scratch"/root/usr/share/metainfo/*.metainfo.xml >"$scratch/appstream.log" || {
  cat "$scratch/appstream.log"; echo "check_install: the AppStream description does not validate"; exit 1; }
echo "check_install: the menu entry and the AppStream description validate"
