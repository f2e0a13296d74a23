#!/usr/bin/env bash
# Sets up, builds and runs every test twice: a normal build, and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, both with the stricter
# warnings as errors; then the Windows build of the layers without Qt, its
# tests run under Wine. The exit status tells.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
zarn_setup

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The test builds have folders of their own: the warnings they turn into
# errors are not for run.sh's build, which a newer compiler may well warn in.
echo "== normal build"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"
ZARN_LINUX_BUILD=build/test scripts/package-tests.sh

echo "== sanitizer build"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DZARN_SANITIZE=ON -DZARN_BUILD_BENCH=OFF -DZARN_WERROR=ON >/dev/null
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs"

ZARN_LINUX_BUILD=build/test scripts/windows-tests.sh
