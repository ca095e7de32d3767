# Shared by run.sh and test.sh: install what is missing, configure, build.
# Sourced, not run.

FATHOMIX_PACKAGES="cmake ninja-build g++ clang ccache qt6-base-dev zlib1g-dev libjpeg-dev libtiff-dev libgif-dev libcurl4-openssl-dev libgtest-dev locales fonts-dseg fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-roboto-unhinted unixodbc odbc-mdbtools"

# What only the tests need: the programs that read the files ours write.
FATHOMIX_TEST_PACKAGES="libxml2-utils poppler-utils libreoffice-draw-nogui libreoffice-calc-nogui libreoffice-writer-nogui python3-uno python3-pyftpdlib python3-html5lib python3-pil python3-sklearn python3-scipy python3-numpy python3-pandas python3-skimage python3-contourpy python3-pyproj ffmpeg emf2svg xvfb openbox xdotool clang-format libsqliteodbc mdbtools mrtg-contrib"

# Installs whichever of the packages named (by default the build's) are missing.
install_missing() {
  local missing=()
  for p in ${1:-$FATHOMIX_PACKAGES}; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  # The locale-independence tests decode and export under German and
  # British locales.
  local loc
  for loc in de_DE en_GB; do
    if ! locale -a 2>/dev/null | grep -qi "^$loc\.utf-\?8\$"; then
      local sudo=""
      [ "$(id -u)" -eq 0 ] || sudo="sudo"
      $sudo localedef -i "$loc" -f UTF-8 "$loc.UTF-8" || echo "warning: could not build the $loc.UTF-8 locale"
    fi
  done
}

BUILD_DIR=${FATHOMIX_BUILD_DIR:-build}

# The compiler cache keeps its folder outside the clone (ccache's own, in
# the user's cache folder, unless CCACHE_DIR names another), and paths
# inside the clone are hashed relative to it: another clone of the same
# commit on this machine builds from the cache.
use_compiler_cache() {
  CACHE_ARGS=()
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=$PWD
    export CCACHE_NOHASHDIR=1
    CACHE_ARGS=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
}

# Configures the build and builds the given targets (all the tests need,
# without a target). Warnings are errors only where FATHOMIX_WERROR is ON,
# as the test command sets it.
configure_and_build() {
  use_compiler_cache
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFATHOMIX_WERROR="${FATHOMIX_WERROR:-OFF}" \
    "${CACHE_ARGS[@]}" >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build "$BUILD_DIR" --target "$@"
  else
    cmake --build "$BUILD_DIR"
  fi
}
