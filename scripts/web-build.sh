#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds zarnv2item.html, the catalogue in one page that reads the player's
# own game folder, with Debian's emscripten (installed here when missing:
# the viewer and zarntool never need it). Prints where the file lands and
# its size, and the module's. The build is build/web (ZARN_WEB_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zarn_setup
zarn_packages=(emscripten)
zarn_setup
# emscripten's own scripts need Debian's node modules, whichever node is first on PATH.
export NODE_PATH=/usr/share/nodejs
build=${ZARN_WEB_BUILD:-build/web}
emcmake cmake -S web -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" 2>&1 | grep -v '^\[' || true
test -f "$build/zarnv2item.html"
