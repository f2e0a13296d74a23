#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for 64-bit Windows with mingw-w64 the layers without Qt
# (platform/win, data, sprites, catalogue, the game model, the format writers
# and zarntool.exe) and the test suites of the first five (win, data, sprites,
# catalogue, game; tests of the POSIX stand-ins alone stay out, the win32/
# tests of the real calls come in), then runs the suites under Wine, headless,
# with a Japanese locale (code page 932), in a fresh Wine prefix inside the
# build folder. No viewer, demo generator or benchmarks: they need Qt,
# libjpeg or a Linux host. A stage of test.sh; runs alone too.
# scripts/zarntool-compare.sh then holds zarntool.exe to the Linux build's output.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zarn_setup
source scripts/wine.sh

build=build/windows
jobs=$(nproc)

echo "== Windows build (mingw-w64)"
zarn_configure_tests "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DZARN_BUILD_BENCH=OFF \
  -DZARN_TEST_CODE_O0=ON
cmake --build "$build" -j"$jobs"

echo "== Windows tests under Wine"
zarn_wine_start "$build" fresh
LC_ALL=$zarn_wine_japanese ctest --test-dir "$build" --output-on-failure -j"$jobs"
