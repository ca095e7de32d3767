#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

install_missing
install_missing "$FATHOMIX_TEST_PACKAGES"
# Warnings are errors here, in the fuzz build too, so that none comes back.
export FATHOMIX_WERROR=ON
start=$(date +%s)
configure_and_build
built=$(date +%s)
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" || status=$?
tested=$(date +%s)
tests_status=$status

# Every C++ file keeps the layout .clang-format gives it.
layout_status=0
scripts/format.sh --check || layout_status=1
[ "$layout_status" -eq 0 ] || status=1

# Every fuzz target runs for a bounded time; any crash or sanitizer report
# fails the run. The targets are built once, then run side by side, as many
# at a time as there are processors, so that each still has one to itself.
fuzz/build.sh || status=1
running=0
for target in fuzz/*.cpp; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz/run.sh "$(basename "$target" .cpp)" 20 &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
done_at=$(date +%s)
# The fuzz runs print a lot after the tests: tell again, last, what failed.
if [ "$tests_status" -ne 0 ]; then
  echo "Failed tests (their output's end):"
  awk '/^[0-9]+\/[0-9]+ Test: /{name=$0; n=0; delete out} {out[n++]=$0}
       /^Test Failed\./{print name; s=(n>40)?n-40:0; for(i=s;i<n;i++) print "  " out[i]}' \
    "$BUILD_DIR/Testing/Temporary/LastTest.log" || true
fi
if [ "$layout_status" -ne 0 ]; then
  echo "Files that differ from the layout of .clang-format are listed above (scripts/format.sh --check)."
fi
echo "Build time: $((built - start)) s; test time: $((tested - built)) s; fuzz time: $((done_at - tested)) s; total: $((done_at - start)) s"
exit $status
