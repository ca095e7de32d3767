#!/usr/bin/env bash
# Builds the project and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-sanitize/, or FATHOMIX_SANITIZE_BUILD_DIR)
# and runs every test; a sanitizer report fails the test it comes from.
#   scripts/sanitize.sh [ctest arguments...]     e.g. -R chart_tools
# With --thread first, the same with ThreadSanitizer instead (in build-tsan/,
# or FATHOMIX_TSAN_BUILD_DIR), the program and the simulator included: a
# data race fails the test it comes from.
#   scripts/sanitize.sh --thread [ctest arguments...]   e.g. -R '^(serial|app_windows|app)$'
# The build takes its parallelism from CMAKE_BUILD_PARALLEL_LEVEL and the
# test run from CTEST_PARALLEL_LEVEL (both default to the processor count).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

THREAD=0
if [ "${1:-}" = "--thread" ]; then
  THREAD=1
  shift
fi

install_missing
install_missing "$FATHOMIX_TEST_PACKAGES"
use_compiler_cache
if [ "$THREAD" -eq 1 ]; then
  BUILD_DIR=${FATHOMIX_TSAN_BUILD_DIR:-build-tsan}
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFATHOMIX_TSAN=ON \
    "${CACHE_ARGS[@]}" >/dev/null
  cmake --build "$BUILD_DIR"
  cmake --build "$BUILD_DIR" --target fathomix-sim
else
  BUILD_DIR=${FATHOMIX_SANITIZE_BUILD_DIR:-build-sanitize}
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFATHOMIX_SANITIZE=ON \
    "${CACHE_ARGS[@]}" >/dev/null
  cmake --build "$BUILD_DIR"
fi

export QT_QPA_PLATFORM=offscreen
# Undefined behaviour stops the test at its first report, as a memory
# error does; leaks are reported when a test program ends, except those
# inside Qt and the system libraries listed in the suppressions file.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/sanitize-leaks.supp:print_suppressions=0}
# Qt and the system libraries are not built for the thread sanitizer: what
# they do inside themselves (their locks are futexes it cannot see, their
# thread pools, their event queues) is not checked, which leaves the races
# where the project's code is on both sides. An ordering that Qt makes
# between two pieces of the project's code is marked where it is made
# (platform/HandOver.h).
export TSAN_OPTIONS=${TSAN_OPTIONS:-ignore_noninstrumented_modules=1:second_deadlock_stack=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
