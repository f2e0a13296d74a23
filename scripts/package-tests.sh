#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package stage: makes the Debian package from a build that is already
# there (the folder in ZARN_LINUX_BUILD, else test.sh's build/test) without
# compiling it again, and checks it as a distribution and a user would: the
# package checker, the desktop metadata, the manual pages, both programs run
# from the unpacked package, the shell completion; then that every source
# file carries the licence's SPDX line. Every check runs; the summary names
# those that failed, and so does the exit status. Called by test.sh after
# the normal build's tests; runs alone too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zarn_setup

build=${ZARN_LINUX_BUILD:-build/test}
if [ ! -f "$build/CPackConfig.cmake" ]; then
  echo "No configured build in $build: build one first, or name it in ZARN_LINUX_BUILD." >&2
  exit 1
fi
build=$(cd "$build" && pwd)
jobs=$(nproc)
started=$SECONDS
# Kept after the run, for a look at what failed.
out=$build/package-tests
rm -rf "$out"
mkdir -p "$out"

failed=()
# check NAME COMMAND...: runs one check; its output is shown only when it fails.
check() {
  local name=$1 log
  shift
  log=$out/check.log
  if "$@" >"$log" 2>&1; then
    echo "ok    $name"
  else
    echo "FAIL  $name"
    sed 's/^/      /' "$log"
    failed+=("$name")
  fi
}

echo "== package from $build"
# A build that test.sh has just made is up to date, and cpack then only
# installs it (stripped) into its staging folder. Run alone after an edit,
# the build's configuration (and so cpack's) is brought up to date first, and
# whatever is stale is built on all cores rather than cpack's one. The demo
# generator is not packaged; the completion is tried on its demo install.
cmake --build "$build" -j"$jobs" --target package-files ZarnDemoGen >"$out/build.log" 2>&1 || {
  cat "$out/build.log"
  exit 1
}
if ! CMAKE_BUILD_PARALLEL_LEVEL=$jobs cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" \
    >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "cpack failed" >&2
  exit 1
fi
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "cpack made no single package: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}
version=$(dpkg-deb --field "$deb" Version)
echo "$(basename "$deb"): version $version, $(du -k "$deb" | cut -f1) KiB"
root=$out/root
dpkg-deb --extract "$deb" "$root"
share=$root/usr/share

# Lintian prints nothing for a clean package (it names each tag it finds);
# its note that it runs as root is no finding.
lintian_clean() {
  local output status=0
  output=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
  grep -v "running with root privileges" <<<"$output" || true
  return "$status"
}
check "lintian: no error or warning" lintian_clean

app_id=io.github.zarnv2item.ZarnV2Item
check "appstreamcli validate" appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml"
# The metainfo, the desktop entry and the icons read together, as a software centre reads them.
check "appstreamcli validate-tree" appstreamcli validate-tree --no-net "$root"
check "desktop-file-validate" desktop-file-validate "$share/applications/$app_id.desktop"

# man prints its warnings (and groff's) on standard error; a clean page prints none.
man_clean() {
  local page=$1 warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
  # A page made from an empty or failed --help would hold no options.
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q -- "--version"
}
for page in "$share/man/man1/ZarnV2Item.1.gz" "$share/man/man1/zarntool.1.gz"; do
  check "man --warnings $(basename "$page")" man_clean "$page"
done

# Both programs as installed, from the unpacked package: the version is the
# package's, and the help works without a display.
versions_agree() {
  local viewer tool
  viewer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/ZarnV2Item" --version)
  tool=$("$root/usr/bin/zarntool" --version)
  echo "ZarnV2Item --version: $viewer"
  echo "zarntool --version: $tool"
  [[ $viewer == "ZarnV2Item "*"($version)" ]] && [[ $tool == "zarntool (ZarnV2Item) $version" ]] || return 1
  # The package's changelog and metainfo name the same release.
  local changelog release
  changelog=$(zcat "$share/doc/zarnv2item/changelog.gz" | dpkg-parsechangelog -l - -S Version)
  release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$share/metainfo/$app_id.metainfo.xml" | head -n 1)
  echo "changelog: $changelog, metainfo: $release, package: $version"
  [ "$changelog" = "$version" ] && [ "$release" = "$version" ]
}
check "--version of both programs, changelog and metainfo: $version" versions_agree
helps_work() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/ZarnV2Item" --help | grep -q -- "--game-dir" &&
    "$root/usr/bin/zarntool" --help | grep -q -- "--game-dir"
}
check "--help of both programs, without a display" helps_work

# The completion as bash loads it: found by bash-completion's own loader in
# the package's folder, then asked through COMP_WORDS as a shell would, in a
# non-interactive bash. Entry names come from the packaged zarntool, run by
# the completion on a demo install.
demo=$out/demo-game
"$build/ZarnDemoGen" "$demo" >/dev/null
bash_completion() {
  PATH="$root/usr/bin:$PATH" XDG_DATA_DIRS="$share" bash --norc --noprofile -s "$demo" <<'EOF'
source /usr/share/bash-completion/bash_completion
__load_completion zarntool
registration=$(complete -p zarntool) || exit 1
echo "$registration"
function=$(sed -n 's/.* -F \([^ ]*\) .*/\1/p' <<<"$registration")
# complete WORD...: what the completion offers for the last word.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function" zarntool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  echo "${COMPREPLY[*]}"
}
expect() {
  local want=$1 got
  shift
  got=$(complete_words "$@")
  echo "$* <TAB> -> $got"
  [ "$got" = "$want" ]
}
status=0
expect archive zarntool ar || status=1
expect "json" zarntool items --format j || status=1
expect "nsp-btn.xpf" zarntool --game-dir "$1" sprite ruk.dat nsp || status=1
# Every command and archive name that zarntool's help names is completed.
help=$(zarntool --help)
for command in $(sed -n '/^Commands:/,/^$/{/^  [a-z]/{s/^  \([a-z]*\).*/\1/;p}}' <<<"$help" | sort -u); do
  [[ " $(complete_words zarntool "$command") " == *" $command "* ]] || { echo "not completed: command $command"; status=1; }
done
for archive in $(sed -n "s/^ARCHIVE .*eleven: //p" <<<"$help" | sed 's/\.$//'); do
  [[ " $(complete_words zarntool archive list "$archive") " == *" $archive "* ]] || { echo "not completed: archive $archive"; status=1; }
done
exit $status
EOF
}
check "bash completion" bash_completion

# zsh: the completion where Debian's zsh looks for it, asked for one word
# through a pseudo-terminal, as a user's TAB would.
zsh_completion() {
  local file=$share/zsh/vendor-completions/_zarntool
  [ -f "$file" ] || { echo "missing: $file"; return 1; }
  zsh -n "$file" || return 1
  PATH="$root/usr/bin:$PATH" zsh -f -s "$(dirname "$file")" <<'EOF'
zmodload zsh/zpty
zpty shell zsh -f -i
zpty -w shell "PS1='> '; fpath=($1 \$fpath); autoload -U compinit; compinit -u -D"
zpty -w -n shell $'zarntool ar\t'
output=""
for i in {1..100}; do
  while zpty -r -t shell chunk; do output+=$chunk; done
  [[ $output == *"zarntool archive"* ]] && break
  sleep 0.1
done
zpty -d shell
[[ $output == *"zarntool archive"* ]] && print "zarntool ar<TAB> -> zarntool archive" ||
  { print -r -- "zarntool ar<TAB> gave: ${(q+)output}"; exit 1 }
EOF
}
check "zsh completion" zsh_completion

# The Python module from the unpacked package: in the folder that Debian's
# python3 searches for packages' modules, imported from there by it, and
# answering on the demo install.
python_module() {
  local folder=/usr/lib/python3/dist-packages
  ls "$root$folder"/zarn.cpython-*.so
  /usr/bin/python3 -c "import sys; assert '$folder' in sys.path, sys.path"
  PYTHONPATH="$root$folder" /usr/bin/python3 -c "
import zarn
assert zarn.__file__.startswith('$root$folder'), zarn.__file__
game = zarn.open('$demo')
print(zarn.__file__, len(game.items), 'items')
assert game.info['items'] == len(game.items) > 0"
}
check "Python module: installed where Debian's python3 finds it, and answers" python_module

# Every source file carries the licence's SPDX line; scripts/add-spdx.sh adds it.
spdx_lines() {
  local lacking=$out/spdx-lacking.txt
  scripts/add-spdx.sh --check >"$lacking" 2>&1 && return 0
  head -n 10 "$lacking"
  [ "$(wc -l <"$lacking")" -le 10 ] || echo "... the whole list: $lacking"
  return 1
}
check "SPDX lines (scripts/add-spdx.sh --check)" spdx_lines

echo "Package stage: $((SECONDS - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "Package checks failed: ${failed[*]}" >&2
  exit 1
fi
echo "All package checks passed."
