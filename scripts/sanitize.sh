#!/usr/bin/env bash
# Builds the project and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-sanitize/, or FATHOMIX_SANITIZE_BUILD_DIR)
# and runs every test; a sanitizer report fails the test it comes from.
#   scripts/sanitize.sh [ctest arguments...]     e.g. -R chart_tools
# The build takes its parallelism from CMAKE_BUILD_PARALLEL_LEVEL and the
# test run from CTEST_PARALLEL_LEVEL (both default to the processor count).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

install_missing
install_missing "$FATHOMIX_TEST_PACKAGES"
BUILD_DIR=${FATHOMIX_SANITIZE_BUILD_DIR:-build-sanitize}
use_compiler_cache
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFATHOMIX_SANITIZE=ON \
  "${CACHE_ARGS[@]}" >/dev/null
cmake --build "$BUILD_DIR"

export QT_QPA_PLATFORM=offscreen
# Undefined behaviour stops the test at its first report, as a memory
# error does; leaks are reported when a test program ends, except those
# inside Qt and the system libraries listed in the suppressions file.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/sanitize-leaks.supp:print_suppressions=0}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
