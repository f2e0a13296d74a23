#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zarntool's website in a real browser: the demo install's site, opened from
# file:// in headless Chromium, held to the window's own state dumps
# (tests/browser/site_test.py); then the folder rules from the command line:
# the same install gives the same bytes, a second run over the first changes
# nothing, and a folder that is not ours is refused with nothing written.
# A stage of test.sh (ZARN_LINUX_BUILD=build/test); runs alone too.
# ZARN_SITE_SHOTS=DIR also writes screenshots of the site into DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zarn_setup

build=${ZARN_LINUX_BUILD:-build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target zarntool ZarnDemoGen ZarnV2Item
tool=$PWD/$build/zarntool
work=$PWD/$build/site-tests
rm -rf "$work"
mkdir -p "$work"
demo=$work/demo-game
"$build/ZarnDemoGen" "$demo" >/dev/null

"$tool" --game-dir "$demo" site "$work/site" >/dev/null
# The pages are tried before anything below can change them.
shots=()
if [ -n "${ZARN_SITE_SHOTS:-}" ]; then
  shots=(--shots "$ZARN_SITE_SHOTS")
fi
# The table of install pairs: each case's install and its site against the demo's.
changes=$work/changes
for case in itself reordered inserted renamed recoded stats picture moved duplicate; do
  "$build/ZarnDemoGen" --case "$case" "$changes/$case/game" >/dev/null
  "$tool" --game-dir "$changes/$case/game" site "$changes/$case/site" --against "$demo" >/dev/null
done
/usr/bin/python3 tests/browser/site_test.py --site "$work/site" --game-dir "$demo" --viewer "$PWD/$build/ZarnV2Item" \
  --tool "$tool" --work "$work" --changes "$changes" "${shots[@]}"

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
# Two runs, two folders, the same bytes; a run over an earlier site leaves it as it was.
"$tool" --game-dir "$demo" site "$work/again" >/dev/null
diff -r "$work/site" "$work/again" >/dev/null || fail "two runs wrote different sites"
"$tool" --game-dir "$demo" site "$work/again" >/dev/null || fail "a run over an earlier site was refused"
diff -r "$work/site" "$work/again" >/dev/null || fail "a second run over a site changed it"
# A folder of someone else's files is left alone.
mkdir -p "$work/foreign"
echo "my notes" >"$work/foreign/notes.txt"
status=0
"$tool" --game-dir "$demo" site "$work/foreign" >/dev/null 2>"$work/foreign.err" || status=$?
[ "$status" -eq 1 ] || fail "a foreign folder gave exit status $status, not 1"
[ "$(ls -A "$work/foreign")" = "notes.txt" ] || fail "something was written into a foreign folder"
grep -q "nothing written" "$work/foreign.err" || fail "the refusal does not say so: $(cat "$work/foreign.err")"
"$tool" --game-dir "$changes/stats/game" site "$work/against-again" --against "$demo" >/dev/null
diff -r "$changes/stats/site" "$work/against-again" >/dev/null || fail "two runs with --against wrote different sites"
for bad in "$changes/stats/game" "$work/against-again"; do
  status=0
  "$tool" --game-dir "$changes/stats/game" site "$work/against-again" --against "$bad" >/dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "--against $bad gave exit status $status, not 2"
done
if [ "$failed" -eq 0 ]; then
  echo "site folder: the same bytes twice (with --against too), an earlier site rewritten as it was, a foreign folder refused, --against naming the output or the game refused"
fi
exit "$failed"
