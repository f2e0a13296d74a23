#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zarntool.exe must tell the same catalogue as the Linux build: its items,
# units, commands and check JSON on the demo install, byte for byte (its standard
# output is binary, so no line end gains a CR); and the units table as text,
# whose columns line up by the width each build measures for Japanese names;
# and the website each writes.
# Needs the Windows build of scripts/windows-tests.sh. A stage of test.sh; runs alone too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zarn_setup
source scripts/wine.sh

build=build/windows
windows_tool=$build/zarntool.exe
if [ ! -f "$windows_tool" ]; then
  echo "$windows_tool is missing: run scripts/windows-tests.sh first" >&2
  exit 1
fi
# The Linux build to compare with: test.sh names its own, else run.sh's.
linux_build=${ZARN_LINUX_BUILD:-build/release}
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  cmake -S . -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$linux_build" -j"$(nproc)" --target zarntool ZarnDemoGen
linux_tool=$linux_build/zarntool
demo="$PWD/$build/demo-game"
rm -rf "$demo"
"$linux_build/ZarnDemoGen" "$demo" >/dev/null

zarn_wine_start "$build"
failed=0
for run in json:items json:units json:commands json:check text:units; do
  format=${run%%:*} command=${run#*:} name="$command.$format"
  "$linux_tool" --game-dir "$demo" --format "$format" "$command" >"$build/linux-$name"
  LC_ALL=$zarn_wine_japanese wine "$windows_tool" --game-dir "$(winepath -w "$demo")" --format "$format" "$command" \
    >"$build/windows-$name"
  if cmp -s "$build/linux-$name" "$build/windows-$name"; then
    echo "zarntool $command --format $format: the same bytes"
  else
    echo "zarntool $command --format $format: the Windows build's output differs from the Linux build's:"
    diff "$build/linux-$name" "$build/windows-$name" | head -n 20
    failed=1
  fi
done
# With the demo's name overlay: its translations, and their coverage.
overlay="$demo/names-en.tsv"
for run in items units "names check"; do
  name="names-${run// /-}.json"
  if [ "$run" = "names check" ]; then
    linux_args=(names check "$overlay") windows_args=(names check "$(winepath -w "$overlay")")
  else
    linux_args=(--names "$overlay" "$run") windows_args=(--names "$(winepath -w "$overlay")" "$run")
  fi
  "$linux_tool" --game-dir "$demo" --format json "${linux_args[@]}" >"$build/linux-$name"
  LC_ALL=$zarn_wine_japanese wine "$windows_tool" --game-dir "$(winepath -w "$demo")" --format json "${windows_args[@]}" \
    >"$build/windows-$name"
  if cmp -s "$build/linux-$name" "$build/windows-$name"; then
    echo "zarntool $run with the name overlay: the same bytes"
  else
    echo "zarntool $run with the name overlay: the Windows build's output differs from the Linux build's:"
    diff "$build/linux-$name" "$build/windows-$name" | head -n 20
    failed=1
  fi
done
# The website: the same files, byte for byte.
rm -rf "$build/linux-site" "$build/windows-site"
"$linux_tool" --game-dir "$demo" site "$build/linux-site" >/dev/null
LC_ALL=$zarn_wine_japanese wine "$windows_tool" --game-dir "$(winepath -w "$demo")" site \
  "$(winepath -w "$PWD/$build/windows-site")" >/dev/null
if diff -r "$build/linux-site" "$build/windows-site" >/dev/null; then
  echo "zarntool site: the same files"
else
  echo "zarntool site: the Windows build's site differs from the Linux build's:"
  diff -rq "$build/linux-site" "$build/windows-site" | head -n 20
  failed=1
fi
exit "$failed"
