#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's start-up against the floor: whole-process wall time and peak
# memory of the viewer opening the demo install, writing its screenshot and
# closing, side by side with an empty Qt6 window that is shown, grabbed to PNG
# and closed; the median of RUNS runs each, and their ratios.
#   scripts/startup-floor.sh BUILD_DIR [RUNS]   (BUILD_DIR holds ZarnV2Item and ZarnDemoGen)
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cat > "$work/floor.cpp" <<'CPP'
#include <QApplication>
#include <QPixmap>
#include <QWidget>
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(800, 488);
  window.show();
  QApplication::processEvents();
  return window.grab().save(argv[1], "PNG") ? 0 : 1;
}
CPP
g++ -O2 -fPIC -std=c++20 "$work/floor.cpp" -o "$work/floor" $(pkg-config --cflags --libs Qt6Widgets)
"$build/ZarnDemoGen" "$work/demo" > /dev/null

# "seconds kilobytes" of one run.
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1; cat "$work/time"; }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

: > "$work/floor.txt"; : > "$work/window.txt"
for ((i = 0; i < runs; ++i)); do
  measure "$work/floor" "$work/floor.png" >> "$work/floor.txt"
  measure "$build/ZarnV2Item" --game-dir "$work/demo" --screenshot "$work/window.png" >> "$work/window.txt"
done
floorTime=$(cut -d' ' -f1 "$work/floor.txt" | median); floorMem=$(cut -d' ' -f2 "$work/floor.txt" | median)
windowTime=$(cut -d' ' -f1 "$work/window.txt" | median); windowMem=$(cut -d' ' -f2 "$work/window.txt" | median)
awk -v ft="$floorTime" -v fm="$floorMem" -v wt="$windowTime" -v wm="$windowMem" -v n="$runs" 'BEGIN {
  printf "start-up, median of %d runs: window %.0f ms, %.1f MiB; empty Qt window %.0f ms, %.1f MiB\n", n, wt * 1000, wm / 1024, ft * 1000, fm / 1024
  printf "wall time %.2fx the floor, peak memory %.2fx the floor\n", wt / ft, wm / fm }'
