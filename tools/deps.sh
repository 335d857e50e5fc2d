#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test (Debian 12).
set -euo pipefail
# numpy, scipy and vorbis-tools: the sound files' check.
exec "$(dirname "$0")/need_packages.sh" build-essential cmake pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core \
  libbox2d-dev libsimdjson-dev gettext \
  libgtest-dev libgmock-dev libbenchmark-dev \
  python3-numpy python3-scipy vorbis-tools
