#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, then runs every test stage, in this order: a normal build and its
# tests; the Python module of that build under pytest
# (scripts/python-tests.sh); the Debian package made from that build and checked
# (scripts/package-tests.sh); a build with AddressSanitizer and
# UndefinedBehaviorSanitizer and the same tests (both builds with the stricter
# warnings as errors); the Windows build of the layers without Qt, its tests
# run under Wine; zarntool.exe's output and website held to the Linux
# zarntool's; and zarntool's website in a headless browser, held to the
# window's own state. Each stage prints its time, and the last lines sum them
# up, one per stage. A failed stage does not stop the ones after it; the exit
# status is 0 only when every stage passed.
#
# A stage is a function (or a script) that stops at its first failing command;
# to add one, write it and name it in the list at the end.
set -uo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
zarn_setup || exit 1
source scripts/stages.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The test builds have folders of their own: the warnings they turn into
# errors are not for run.sh's build, which a newer compiler may well warn in.
# Their debugging information is line tables only (-g1): a failure's stack
# trace still names files and lines, and the compiler has a third less to do.
# The suites' own code is compiled without optimisation (ZARN_TEST_CODE_O0),
# which halves its compile time; the code under test keeps the build's flags.
# The replays of the fuzzing corpora run in the sanitizer build, where a bad
# read shows; the benchmarks are built (not run) in the normal one, and so is
# the Python module, which an interpreter without the sanitizers could not load.
normal_build() {
  zarn_configure_tests build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DZARN_FUZZ_REPLAY=OFF -DZARN_TEST_CODE_O0=ON
  cmake --build build/test -j"$jobs"
  ctest --test-dir build/test --output-on-failure -j"$jobs"
}

sanitizer_build() {
  zarn_configure_tests build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
    -DZARN_SANITIZE=ON -DZARN_BUILD_BENCH=OFF -DZARN_TEST_CODE_O0=ON -DZARN_PYTHON=OFF
  cmake --build build/asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    ctest --test-dir build/asan --output-on-failure -j"$jobs"
}

zarn_stage "normal build" normal_build
zarn_stage "Python module" env ZARN_LINUX_BUILD=build/test scripts/python-tests.sh
zarn_stage "package" env ZARN_LINUX_BUILD=build/test scripts/package-tests.sh
zarn_stage "sanitizer build" sanitizer_build
zarn_stage "Windows under Wine" scripts/windows-tests.sh
zarn_stage "zarntool comparison" env ZARN_LINUX_BUILD=build/test scripts/zarntool-compare.sh
zarn_stage "browser" env ZARN_LINUX_BUILD=build/test scripts/site-tests.sh
zarn_stage "page" env ZARN_LINUX_BUILD=build/test scripts/web-tests.sh
zarn_stage_summary
