#!/usr/bin/env bash
# Makes app/desktop/po/keyhole-desktop.pot, the template of the menu entry's and the AppStream
# description's texts that translators start a LANG.po from (msginit -i keyhole-desktop.pot),
# and brings the existing LANG.po files up to date with it.
set -euo pipefail
desktop="$(cd "$(dirname "$0")/.." && pwd)/app/desktop"
cd "$desktop"
xgettext --from-code=UTF-8 --package-name=keyhole --msgid-bugs-address=games@keyhole.studio \
  -o po/keyhole-desktop.pot studio.keyhole.Keyhole.desktop.in studio.keyhole.Keyhole.metainfo.xml.in
for po in po/*.po; do
  [ -e "$po" ] && msgmerge -q --update --backup=none "$po" po/keyhole-desktop.pot
done
exit 0
