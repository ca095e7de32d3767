#!/usr/bin/env bash
# Where the build's time goes: the compile and link time per library or
# program, and the slowest sources, read from the build's .ninja_log.
#   scripts/build-cost.sh [build folder] [how many sources, default 20]
# The times are each step's wall time as ninja saw it: with several jobs at
# once they add up to more than the build took, but they rank fairly.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${FATHOMIX_BUILD_DIR:-build}}
top=${2:-20}
log="$build/.ninja_log"
if [ ! -f "$log" ]; then
  echo "build-cost: no $log (build first)" >&2
  exit 2
fi
# A log keeps every build's steps; the last line for an output is the
# step that made what is there now.
awk -v top="$top" '
  /^#/ { next }
  { last[$4] = ($2 - $1) / 1000.0 }
  END {
    for (out in last) {
      t = last[out]
      total += t
      # An object lies in <folder>/CMakeFiles/<target>.dir/...; a program or
      # library is the output itself.
      if (match(out, /CMakeFiles\/[^\/]+\.dir\//)) {
        target = substr(out, RSTART + 11, RLENGTH - 16)
        src = substr(out, RSTART + RLENGTH)
        sub(/\.o$/, "", src)
        sources[target ": " src] = t
      } else if (match(out, /[^\/]+_autogen\//)) {
        # the meta-object compiler step of a library
        target = substr(out, RSTART, RLENGTH - 9)
      } else {
        target = out
        sub(/.*\//, "", target)
        sub(/^lib/, "", target)
        sub(/\.a$/, "", target)
      }
      cost[target] += t
      steps[target]++
    }
    printf "%-34s %9s %6s\n", "library or program", "seconds", "steps"
    n = 0
    for (t in cost) order[++n] = t
    for (i = 1; i <= n; i++)
      for (j = i + 1; j <= n; j++)
        if (cost[order[j]] > cost[order[i]]) { x = order[i]; order[i] = order[j]; order[j] = x }
    for (i = 1; i <= n; i++)
      printf "%-34s %9.1f %6d\n", order[i], cost[order[i]], steps[order[i]]
    printf "%-34s %9.1f\n\n", "all steps", total
    printf "The %d slowest sources:\n", top
    m = 0
    for (s in sources) list[++m] = s
    for (i = 1; i <= m && i <= top; i++)
      for (j = i + 1; j <= m; j++)
        if (sources[list[j]] > sources[list[i]]) { x = list[i]; list[i] = list[j]; list[j] = x }
    for (i = 1; i <= m && i <= top; i++)
      printf "%8.1f  %s\n", sources[list[i]], list[i]
  }' "$log"
