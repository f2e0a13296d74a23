# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the project needs, only those missing, and
# configures the test builds. Sourced by run.sh, test.sh and the test scripts.
zarn_packages=(
  cmake g++ make ninja-build pkg-config
  qt6-base-dev libgl-dev
  libjpeg62-turbo-dev libicu-dev
  nlohmann-json3-dev
  fonts-ipafont-gothic
  libgtest-dev libbenchmark-dev
  libcli11-dev libstb-dev libpng-dev
  xvfb xdotool imagemagick x11-utils openbox
  clang libclang-rt-14-dev
  # The Windows build of the layers without Qt, and Wine to run its tests.
  g++-mingw-w64-x86-64-posix googletest wine wine64 locales
  # The manual pages, and the Debian package's checks: the package checker,
  # the desktop metadata's validators, man, and the shells whose completion is tried.
  help2man dpkg-dev lintian appstream desktop-file-utils man-db bash-completion zsh
  # The website's browser tests: a headless browser driven from Python.
  chromium chromium-driver python3-selenium
  # The Python module `zarn`, built against Debian's own Python, and its tests.
  pybind11-dev python3-pybind11 python3-dev python3-pytest
  # check's SARIF log against the structure SARIF 2.1.0 requires.
  python3-jsonschema
)

zarn_setup() {
  local missing=()
  local p
  for p in "${zarn_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures a test build in its folder (further arguments go to cmake): Ninja,
# unity builds, the stricter warnings as errors, and ccache as the compiler
# launcher when it is installed (CCACHE_DISABLE=1 turns it off for a run).
zarn_configure_tests() {
  local dir=$1
  shift
  # A folder that an older checkout configured for another generator is made anew.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  local launcher=
  if command -v ccache >/dev/null; then
    launcher=ccache
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_UNITY_BUILD=ON -DZARN_WERROR=ON -DCMAKE_C_COMPILER_LAUNCHER="$launcher" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" "$@" >/dev/null
}
