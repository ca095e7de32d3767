#!/usr/bin/env bash
# Builds fuzz targets with clang and libFuzzer (address and undefined
# behaviour sanitizers) into build-fuzz/ at the repository root.
#   fuzz/build.sh [target...]     no target: all of them
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
if ! command -v clang++ >/dev/null; then
  echo "fuzz/build.sh: clang++ is not installed" >&2
  exit 2
fi
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  export CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# FATHOMIX_WERROR=ON (as the test command sets it) makes warnings errors;
# without it the build folder keeps what it was configured with.
werror=()
[ -z "${FATHOMIX_WERROR:-}" ] || werror=(-DFATHOMIX_WERROR="$FATHOMIX_WERROR")
mkdir -p "$build"
# Runs started side by side share this build: one configures and builds at
# a time, the others wait and then find their target built.
exec 9>"$build/.build.lock"
flock 9
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE= "${launcher[@]}" "${werror[@]}" >/dev/null
if [ $# -eq 0 ]; then
  cmake --build "$build"
else
  cmake --build "$build" --target "$@"
fi
