#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's SPDX line at the top of every source file of the
# repository that lacks one, in that file's own comment syntax: after a
# shebang, a zsh #compdef line, an XML declaration or an HTML doctype, which
# must stay first, and after a Python coding line, which must stay in the
# first two. A second run changes nothing.
#
#   scripts/add-spdx.sh           add the line where it is missing; names each file changed
#   scripts/add-spdx.sh --check   change nothing; name each file lacking it, exit 1 if any does
set -euo pipefail
cd "$(dirname "$0")/.."

licence=GPL-3.0-or-later
tag="SPDX-License-Identifier: $licence"
# Where an existing line is looked for: a file may open with a shebang and a
# coding line, or an XML declaration, before its SPDX line.
lines_searched=5

check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

# The tracked files and the new ones not ignored, so a run before committing
# sees new files too; a copy of the tree without git is walked instead.
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . -path ./build -prune -o -path ./.git -prune -o -type f -printf '%P\0'
  fi
}

# The comment style a file takes: c (//), hash (#), css (/* */), markup (<!-- -->),
# or nothing for a file that is not source (data, images, fixtures, docs).
style_of() {
  local path=$1 name=${1##*/}
  case "$path" in
    fuzz/corpus/*) return ;;  # the fuzzers' inputs: data, not source
  esac
  name=${name%.in}  # a configure_file template takes its product's syntax
  case "$name" in
    CMakeLists.txt | *.cmake | *.sh | *.bash | *.zsh | *.py | *.desktop | *.h2m) echo hash; return ;;
    *.cpp | *.cc | *.cxx | *.c | *.h | *.hpp | *.hh | *.js | *.mjs) echo c; return ;;
    *.css) echo css; return ;;
    *.html | *.htm | *.xml | *.svg) echo markup; return ;;
    *.*) return ;;
  esac
  # No extension: a script by its first line.
  local first
  IFS= read -r first <"$path" 2>/dev/null || true
  case "$first" in
    '#!'*sh* | '#!'*python* | '#compdef'*) echo hash ;;
    '#!'*node*) echo c ;;
  esac
}

comment_for() {
  case "$1" in
    c) echo "// $tag" ;;
    hash) echo "# $tag" ;;
    css) echo "/* $tag */" ;;
    markup) echo "<!-- $tag -->" ;;
  esac
}

has_tag() {
  awk -v n="$lines_searched" 'NR > n { exit } /SPDX-License-Identifier:/ { found = 1; exit } END { exit !found }' "$1"
}

add_tag() {
  local path=$1 line=$2 python=0 temp
  case "$path" in *.py | *.py.in) python=1 ;; esac
  temp=$(mktemp)
  awk -v line="$line" -v python="$python" '
    # Lines that must stay where they are: the first for an interpreter, zsh,
    # XML or HTML, and a Python coding line in the first two.
    !done && NR == 1 && /^(#!|#compdef|<\?xml|<!DOCTYPE|<!doctype)/ { print; next }
    !done && NR <= 2 && python && /^[ \t\f]*#.*coding[:=]/ { print; next }
    !done { print line; done = 1 }
    { print }
    END { if (!done) print line }
  ' "$path" >"$temp"
  # Written over in place, so the file keeps its mode (scripts stay executable).
  cat "$temp" >"$path"
  rm -f "$temp"
}

lacking=0
while IFS= read -r -d '' path; do
  [ -f "$path" ] || continue  # listed by git but deleted in the work tree
  style=$(style_of "$path")
  [ -n "$style" ] || continue
  has_tag "$path" && continue
  lacking=$((lacking + 1))
  if $check; then
    echo "$path"
  else
    add_tag "$path" "$(comment_for "$style")"
    echo "added: $path"
  fi
done < <(list_files)

if $check && [ "$lacking" -gt 0 ]; then
  echo "$lacking file(s) lack the line '$tag': scripts/add-spdx.sh adds it" >&2
  exit 1
fi
exit 0
