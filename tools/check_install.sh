#!/usr/bin/env bash
# Checks the installed game: installs the build into a scratch DESTDIR, hides the source
# tree's content, and plays a walkthrough with the installed binary from another folder;
# then builds the Debian package and checks what it holds. Run after tools/test.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYHOLE_BUILD_DIR:-$root/build}"
scratch="$(mktemp -d)"
hidden="$root/.content-hidden-for-install-check"
restore() {
  [ -d "$hidden" ] && mv "$hidden" "$root/content"
  rm -rf "$scratch"
}
trap restore EXIT

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || echo "check_install: $tool not found; that check is left out"
done

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
mv "$root/content" "$hidden"
(cd "$scratch" && SDL_VIDEODRIVER=dummy "$scratch/root/usr/bin/keyhole" --headless --data-dir "$scratch/data" \
   --replay "$root/tests/walkthroughs/level_1.walk" >"$scratch/replay.log") || {
  cat "$scratch/replay.log"; echo "check_install: the installed game did not play level 1"; exit 1; }
mv "$hidden" "$root/content"
echo "check_install: the installed game plays from $scratch/root/usr/share/keyhole"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch"/root/usr/share/applications/*.desktop
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$scratch"/root/usr/share/metainfo/*.metainfo.xml >/dev/null
fi

(cd "$build" && rm -f keyhole_*.deb && cpack -G DEB >/dev/null)
deb="$(ls "$build"/keyhole_*.deb)"
contents="$(dpkg-deb --contents "$deb")"
for want in ./usr/bin/keyhole ./usr/share/keyhole/Scenes/Shell.json ./usr/share/keyhole/Prefabs/Level_1.json \
            ./usr/share/applications/studio.keyhole.Keyhole.desktop \
            ./usr/share/icons/hicolor/scalable/apps/studio.keyhole.Keyhole.svg \
            ./usr/share/icons/hicolor/256x256/apps/studio.keyhole.Keyhole.png ./usr/share/man/man6/keyhole.6; do
  grep -qF " $want" <<<"$contents" || { echo "check_install: $(basename "$deb") lacks $want"; exit 1; }
done
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || { echo "check_install: the package names no SDL2 dependency"; exit 1; }
echo "check_install: $(basename "$deb") holds the game, its content, menu entry, icons and manual page"
