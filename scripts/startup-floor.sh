#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's start-up against the floor: whole-process wall time and peak
# memory of the viewer opening the demo install, writing its screenshot and
# closing, side by side with an empty Qt6 window that is shown, grabbed to PNG
# and closed; the median of RUNS runs each, and their ratios. Beside them, for
# what the floor leaves out: the same window with a Japanese label in the
# window's font and a 276 x 344 picture, as the viewer's are. With a second
# build, its viewer is measured in the same runs, for a before and after.
#   scripts/startup-floor.sh BUILD_DIR [RUNS [BASELINE_BUILD_DIR]]
#   (each BUILD_DIR holds ZarnV2Item; the first also ZarnDemoGen)
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-7}
baseline=${3:+$(cd "$3" && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cat > "$work/floor.cpp" <<'CPP'
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <cstring>
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(800, 488);
  // "labelled": the viewer's kinds of content, without its data.
  if (argc > 2 && std::strcmp(argv[2], "labelled") == 0) {
    QLabel* text = new QLabel(QString::fromUtf8("ヒューマノイド 装備一覧"), &window);
    text->setFont(QFont("IPAPGothic", 12));
    text->move(8, 8);
    QImage picture(276, 344, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x, y / 2, (x * y) & 0xFF));
    QLabel* shown = new QLabel(&window);
    shown->setPixmap(QPixmap::fromImage(picture));
    shown->setGeometry(8, 104, 276, 344);
  }
  window.show();
  QApplication::processEvents();
  return window.grab().save(argv[1], "PNG") ? 0 : 1;
}
CPP
g++ -O2 -fPIC -std=c++20 "$work/floor.cpp" -o "$work/floor" $(pkg-config --cflags --libs Qt6Widgets)
"$build/ZarnDemoGen" "$work/demo" > /dev/null

# Each run timed on its own (wall clock, and the peak resident memory that
# wait4 reports for that child alone), the programs taking turns.
/usr/bin/python3 - "$runs" "$work" "$build" "$baseline" <<'PY'
import os, statistics, subprocess, sys, time
runs, work, build, baseline = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
def measure(argv):
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{argv[0]} failed ({status})")
    return wall * 1000, usage.ru_maxrss / 1024
def viewer(folder):
    return [f"{folder}/ZarnV2Item", "--game-dir", f"{work}/demo", "--screenshot", f"{work}/window.png"]
programs = {"empty Qt window": [f"{work}/floor", f"{work}/floor.png"],
            "window": viewer(build),
            "labelled Qt window": [f"{work}/floor", f"{work}/labelled.png", "labelled"]}
if baseline:
    programs["baseline window"] = viewer(baseline)
times = {name: [] for name in programs}
for _ in range(runs):
    for name, argv in programs.items():
        times[name].append(measure(argv))
median = {name: (statistics.median(t for t, _ in m), statistics.median(r for _, r in m)) for name, m in times.items()}
ft, fm = median["empty Qt window"]
print(f"start-up, median of {runs} runs each, taking turns:")
for name, (t, m) in median.items():
    print(f"  {name:20s} {t:6.1f} ms {m:6.1f} MiB   {t / ft:.2f}x  {m / fm:.2f}x the floor")
wt, wm = median["window"]
print(f"wall time {wt / ft:.2f}x the floor, peak memory {wm / fm:.2f}x the floor")
lt, lm = median["labelled Qt window"]
print(f"against the labelled window: wall time {wt / lt:.2f}x, peak memory {wm / lm:.2f}x")
PY
