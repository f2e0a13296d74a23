#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds the viewer, zarntool, the demo generator, the Python module
# and the manual pages (which the README's examples use next), says where they are, and
# starts the viewer: on GAME_DIR when given, else on the game the
# program finds itself (settings file or the Wine prefix's registry), else on
# the demo game install that the project generates. Without a display it does
# a batch run and prints the path of the screenshot it wrote.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
zarn_setup

mkdir -p build
echo "Building (log: build/build.log)..."
if ! { cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build build/release -j"$(nproc)" --target ZarnV2Item zarntool ZarnDemoGen zarn_python package-files; } >build/build.log 2>&1; then
  tail -n 30 build/build.log
  echo "The build failed; the whole log is in build/build.log." >&2
  exit 1
fi

viewer=build/release/ZarnV2Item
demo=build/demo-game
cat <<EOF
Built, in $PWD/build/release:
  ZarnV2Item   the viewer
  zarntool     the catalogue from the command line
  ZarnDemoGen  the demo install's generator
  python/      the Python module zarn (docs/python.md): PYTHONPATH=$PWD/build/release/python /usr/bin/python3
  manual pages packaging/generated/zarntool.1.gz, packaging/generated/ZarnV2Item.1.gz (read with man -l)
To call them by name, as the README's examples do:
  export PATH="$PWD/build/release:\$PATH"
EOF
args=()
if [ $# -ge 1 ]; then
  args=(--game-dir "$1")
else
  # Where the viewer finds a game, and how; then whether it can open it.
  if location=$("$viewer" --locate 2>&1); then
    dir=$(sed -n 's/^game_dir: //p' <<<"$location")
    how=$(sed -n 's/^found_by: //p' <<<"$location")
    if problem=$(QT_QPA_PLATFORM=offscreen "$viewer" --dump-state /dev/null 2>&1 >/dev/null); then
      echo "Found the game in $dir ($how); showing it (pass a folder to choose another)."
    else
      echo "Found a game in $dir ($how), but it cannot be opened: $problem"
      args=(--game-dir "$demo")
    fi
  else
    echo "No installed game found: $location"
    args=(--game-dir "$demo")
  fi
  if [ ${#args[@]} -gt 0 ]; then
    if [ ! -f "$demo/IINF.udf" ]; then
      build/release/ZarnDemoGen "$demo"
    fi
    echo "Showing the demo install in $demo."
  fi
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$viewer" "${args[@]}"
fi
shot="$PWD/build/zarnv2item-screenshot.png"
"$viewer" "${args[@]}" --screenshot "$shot"
echo "No display: wrote a screenshot to $shot"
