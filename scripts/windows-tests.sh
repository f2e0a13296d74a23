#!/usr/bin/env bash
# Cross-builds the layers without Qt (platform/win, data, sprites, catalogue,
# zarntool when present) and their test suites for 64-bit Windows with
# mingw-w64, then runs the suites under Wine, headless, in a fresh Wine prefix
# inside the build folder. Called by test.sh as its own stage; runs alone too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zarn_setup

build=build/windows
jobs=$(nproc)

echo "== Windows build (mingw-w64)"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs"

echo "== Windows tests under Wine"
prefix="$PWD/$build/wineprefix"
rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The game's machines run code page 932: Wine takes its ANSI code page from
# the locale's name, whether or not the C library knows that locale.
export LC_ALL=ja_JP.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# Without a server that outlives each test program, and a prefix made before
# the first one, every run would pay for both; and a server left behind keeps
# the test driver waiting for its output pipes.
stop_server() { wineserver -k 2>/dev/null || true; }
trap stop_server EXIT
wineserver -p
wine wineboot --init >/dev/null 2>&1
wineserver -w   # wineboot's own processes have finished

ctest --test-dir "$build" --output-on-failure -j"$jobs"
