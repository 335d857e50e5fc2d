#!/usr/bin/env bash
# Makes Debian's source packages reachable for apt-get source: adds a deb-src entry for the
# configured Debian mirror when there is none, and refreshes the package lists.
set -euo pipefail
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  mirror="$({ sed -n 's/^URIs: *\([^ ]*\/debian\/\?\)\( .*\)\?$/\1/p' /etc/apt/sources.list.d/*.sources
    sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\/debian\/\?\) .*/\2/p' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
  } 2>/dev/null | head -1 || true)"
  mirror="${mirror:-http://deb.debian.org/debian}"
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  echo "web: adding Debian's source packages ($mirror $codename) to apt's sources"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$mirror" "$codename" "$codename" | $sudo tee /etc/apt/sources.list.d/keyhole-deb-src.sources >/dev/null
  $sudo apt-get update -qq
elif ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  $sudo apt-get update -qq
fi
