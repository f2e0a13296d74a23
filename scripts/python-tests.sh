#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Python module's stage: pytest (Debian's python3-pytest, run by Debian's
# own /usr/bin/python3, whatever python3 comes first on PATH) over the module
# of a build that is already there (the folder in ZARN_LINUX_BUILD, else
# test.sh's build/test): every call against zarntool's JSON on the demo
# install and on a damaged copy, the errors, sprites' pixels against
# zarntool's PNGs, and every example of docs/python.md. Called by test.sh
# after the normal build's tests; runs alone too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zarn_setup

build=${ZARN_LINUX_BUILD:-build/test}
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "No configured build in $build: build one first, or name it in ZARN_LINUX_BUILD." >&2
  exit 1
fi
build=$(cd "$build" && pwd)
# Up to date already after test.sh's build; run alone after an edit, only what the stage runs is built.
cmake --build "$build" -j"$(nproc)" --target zarn_python zarntool ZarnDemoGen zarn_damaged_install >"$build/python-tests-build.log" 2>&1 || {
  cat "$build/python-tests-build.log"
  exit 1
}
export ZARN_LINUX_BUILD=$build
export PYTHONPATH=$build/python
export PYTHONDONTWRITEBYTECODE=1
# No cache folder in the tree; the demo install is the one the programs keep in the user's cache.
/usr/bin/python3 -m pytest -q -p no:cacheprovider tests/python "$@"
