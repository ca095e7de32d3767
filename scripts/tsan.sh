#!/usr/bin/env bash
# Builds the project and its tests with ThreadSanitizer (in build-tsan/, or
# FATHOMIX_TSAN_BUILD_DIR) and runs the tests; a data race reported fails
# the test it comes from (the sanitizer's exit code, 66).
#   scripts/tsan.sh [ctest arguments...]     e.g. -R '^(serial|platform|app_windows|app)$'
# The build takes its parallelism from CMAKE_BUILD_PARALLEL_LEVEL and the
# test run from CTEST_PARALLEL_LEVEL (both default to the processor count).
# The programs of the build (build-tsan/app/fathomix, build-tsan/sim/
# fathomix-sim) run under the same options when TSAN_OPTIONS is exported as
# below.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

install_missing
install_missing "$FATHOMIX_TEST_PACKAGES"
BUILD_DIR=${FATHOMIX_TSAN_BUILD_DIR:-build-tsan}
use_compiler_cache
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFATHOMIX_TSAN=ON \
  "${CACHE_ARGS[@]}" >/dev/null
cmake --build "$BUILD_DIR"
cmake --build "$BUILD_DIR" --target fathomix-sim

export QT_QPA_PLATFORM=offscreen
# Qt and the system libraries are not built for the sanitizer: what they do
# inside themselves (their own locks are futexes it cannot see, their thread
# pools, their event queues) is not checked, which leaves the races where
# the project's code is on both sides. An ordering that Qt makes between two
# pieces of the project's code is marked where it is made (platform/
# HandOver.h).
export TSAN_OPTIONS=${TSAN_OPTIONS:-ignore_noninstrumented_modules=1:second_deadlock_stack=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
