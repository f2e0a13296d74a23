#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page that reads the player's own files (zarnv2item.html): built with
# emscripten (scripts/web-build.sh); the browser's code-page-932 and name
# folding held to the platform suites and the typed-text table under node;
# the fuzz corpora of its readers replayed through the module under node;
# then the page in headless Chromium against zarntool (tests/web/page_test.py).
# A stage of test.sh (ZARN_LINUX_BUILD=build/test); runs alone too.
# ZARN_WEB_SHOTS=DIR also writes screenshots of the page into DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zarn_setup

scripts/web-build.sh
web=${ZARN_WEB_BUILD:-build/web}
node "$web/tests/zarn_web_platform_tests.js" --gtest_brief=1
for corpus in archive xpf itemfile commandtable names model jpeg; do
  node "$web/tests/zarn_web_replay_$corpus.js" "fuzz/corpus/$corpus"
done

build=${ZARN_LINUX_BUILD:-build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target zarntool ZarnDemoGen
work=$PWD/$build/web-tests
rm -rf "$work"
mkdir -p "$work"
"$build/ZarnDemoGen" "$work/demo" >/dev/null
"$build/ZarnDemoGen" --case stats "$work/changed" >/dev/null
# Other installs for the data and the findings: a patched item file, changed pictures, moved entries.
also=()
"$build/ZarnDemoGen" --patched "$work/patched" >/dev/null
also+=(--also "$work/patched")
for case in picture moved duplicate; do
  "$build/ZarnDemoGen" --case "$case" "$work/$case" >/dev/null
  also+=(--also "$work/$case")
done
shots=()
if [ -n "${ZARN_WEB_SHOTS:-}" ]; then
  shots=(--shots "$ZARN_WEB_SHOTS")
fi
/usr/bin/python3 tests/web/page_test.py --page "$web/zarnv2item.html" --tool "$PWD/$build/zarntool" \
  --demo "$work/demo" --changed "$work/changed" --work "$work" "${also[@]}" "${shots[@]}"
