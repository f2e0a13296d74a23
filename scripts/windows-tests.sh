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
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_BUILD_BENCH=OFF -DZARN_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs"

echo "== Windows tests under Wine"
prefix="$PWD/$build/wineprefix"
rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The game's machines run code page 932, which Wine takes from a Japanese
# locale; the C library must know that locale too, or Wine cannot name files
# outside ASCII on the Unix side. It is built in the build folder, not installed.
japanese=ja_JP.UTF-8
export LOCPATH="$PWD/$build/locale"
if [ ! -d "$LOCPATH/$japanese" ]; then
  mkdir -p "$LOCPATH"
  localedef -i ja_JP -f UTF-8 "$LOCPATH/$japanese"
fi
unset DISPLAY WAYLAND_DISPLAY

# A server that outlives each test program, and a prefix booted before the
# first one, so that no run pays for either. Booting also starts the prefix's
# services: started later, by a test, they would inherit its output pipe and
# keep ctest (and anything reading this script's output) waiting for ever;
# for the same reason the server gets no output of ours, and is stopped at the end.
stop_server() { wineserver -k 2>/dev/null || true; }
trap stop_server EXIT
wineserver -p </dev/null >/dev/null 2>&1
LC_ALL=$japanese wine wineboot --init </dev/null >/dev/null 2>&1

LC_ALL=$japanese ctest --test-dir "$build" --output-on-failure -j"$jobs"

# zarntool.exe must tell the same catalogue as the Linux build: its items,
# units and commands JSON on the demo install, byte for byte (its standard
# output is binary, so no line end gains a CR); and the units table as text,
# whose columns line up by the width each build measures for Japanese names.
compare_zarntool() {
  local windows_tool linux_tool demo
  windows_tool=$build/zarntool.exe
  echo "== zarntool.exe against the Linux zarntool on the demo install"
  # The Linux build to compare with: test.sh names its own, else run.sh's.
  local linux_build=${ZARN_LINUX_BUILD:-build/release}
  cmake -S . -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$linux_build" -j"$jobs" --target zarntool ZarnDemoGen
  linux_tool=$linux_build/zarntool
  demo="$PWD/$build/demo-game"
  rm -rf "$demo"
  "$linux_build/ZarnDemoGen" "$demo" >/dev/null
  local run format command name failed=0
  for run in json:items json:units json:commands text:units; do
    format=${run%%:*} command=${run#*:} name="$command.$format"
    "$linux_tool" --game-dir "$demo" --format "$format" "$command" >"$build/linux-$name"
    LC_ALL=$japanese wine "$windows_tool" --game-dir "$(winepath -w "$demo")" --format "$format" "$command" \
      >"$build/windows-$name"
    if ! cmp -s "$build/linux-$name" "$build/windows-$name"; then
      echo "zarntool $command --format $format: the Windows build's output differs from the Linux build's:"
      diff "$build/linux-$name" "$build/windows-$name" | head -n 20
      failed=1
    fi
  done
  return "$failed"
}
compare_zarntool

echo "Windows stage: ${SECONDS}s"
