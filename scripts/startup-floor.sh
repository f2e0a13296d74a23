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

# Each run timed on its own (wall clock, and the peak resident memory that
# wait4 reports for that child alone), the floor and the window taking turns.
/usr/bin/python3 - "$runs" "$work" "$build" <<'PY'
import os, statistics, subprocess, sys, time
runs, work, build = int(sys.argv[1]), sys.argv[2], sys.argv[3]
def measure(argv):
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{argv[0]} failed ({status})")
    return wall * 1000, usage.ru_maxrss / 1024
floor, window = [], []
for _ in range(runs):
    floor.append(measure([f"{work}/floor", f"{work}/floor.png"]))
    window.append(measure([f"{build}/ZarnV2Item", "--game-dir", f"{work}/demo", "--screenshot", f"{work}/window.png"]))
ft, fm = statistics.median(t for t, _ in floor), statistics.median(m for _, m in floor)
wt, wm = statistics.median(t for t, _ in window), statistics.median(m for _, m in window)
print(f"start-up, median of {runs} runs: window {wt:.1f} ms, {wm:.1f} MiB; empty Qt window {ft:.1f} ms, {fm:.1f} MiB")
print(f"wall time {wt / ft:.2f}x the floor, peak memory {wm / fm:.2f}x the floor")
PY
