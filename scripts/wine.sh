# SPDX-License-Identifier: GPL-3.0-or-later
# The Wine side of the Windows stages, sourced by windows-tests.sh and
# zarntool-compare.sh: a prefix of their own inside the Windows build folder,
# headless, and a Japanese locale.
#
#   zarn_wine_start BUILD_DIR [fresh]   exports the environment, boots the prefix (a new one
#                                       with "fresh") and keeps a server running until the
#                                       calling script exits
zarn_wine_japanese=ja_JP.UTF-8

zarn_wine_start() {
  local build=$1 fresh=${2:-}
  local prefix="$PWD/$build/wineprefix"
  if [ "$fresh" = fresh ]; then
    rm -rf "$prefix"
  fi
  mkdir -p "$prefix"
  export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # The game's machines run code page 932, which Wine takes from a Japanese
  # locale; the C library must know that locale too, or Wine cannot name files
  # outside ASCII on the Unix side. It is built in the build folder, not installed.
  export LOCPATH="$PWD/$build/locale"
  if [ ! -d "$LOCPATH/$zarn_wine_japanese" ]; then
    mkdir -p "$LOCPATH"
    localedef -i ja_JP -f UTF-8 "$LOCPATH/$zarn_wine_japanese"
  fi
  unset DISPLAY WAYLAND_DISPLAY

  # A server that outlives each program, and a prefix booted before the first
  # one, so that no run pays for either. Booting also starts the prefix's
  # services: started later, by a test, they would inherit its output pipe and
  # keep ctest (and anything reading this script's output) waiting for ever;
  # for the same reason the server gets no output of ours, and is stopped at the end.
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wineserver -p </dev/null >/dev/null 2>&1
  LC_ALL=$zarn_wine_japanese wine wineboot --init </dev/null >/dev/null 2>&1
}
