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
# units and commands JSON on the demo install, byte for byte once the Windows
# line ends (CR LF from a text-mode standard output) are taken as LF.
compare_zarntool() {
  local windows_tool linux_tool demo
  windows_tool=$(find "$build" -name zarntool.exe -type f | head -n 1)
  if [ -z "$windows_tool" ]; then
    echo "== zarntool JSON comparison: not run, there is no zarntool in this tree yet"
    return 0
  fi
  echo "== zarntool.exe against the Linux zarntool on the demo install"
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/release -j"$jobs" --target zarntool ZarnDemoGen
  linux_tool=$(find build/release -name zarntool -type f -perm -u+x | head -n 1)
  demo="$PWD/$build/demo-game"
  rm -rf "$demo"
  build/release/ZarnDemoGen "$demo" >/dev/null
  local command failed=0
  for command in items units commands; do
    "$linux_tool" --game-dir "$demo" --format json "$command" >"$build/linux-$command.json"
    LC_ALL=$japanese wine "$windows_tool" --game-dir "$(winepath -w "$demo")" --format json "$command" |
      tr -d '\r' >"$build/windows-$command.json"
    if ! cmp -s "$build/linux-$command.json" "$build/windows-$command.json"; then
      echo "zarntool $command: the Windows build's JSON differs from the Linux build's:"
      diff "$build/linux-$command.json" "$build/windows-$command.json" | head -n 20
      failed=1
    fi
  done
  return "$failed"
}
compare_zarntool

echo "Windows stage: ${SECONDS}s"
