#!/usr/bin/env bash
# Lays out every C++ file of the tree by .clang-format.
#   scripts/format.sh           rewrites the files that differ
#   scripts/format.sh --check   changes nothing; lists what differs and
#                               exits 1 if any file does
# Versions of clang-format lay out the same file differently, so only the
# one the layout was made with is used.
set -euo pipefail
cd "$(dirname "$0")/.."

want=14
tool=""
for candidate in "clang-format-$want" clang-format; do
  if command -v "$candidate" >/dev/null &&
    "$candidate" --version | grep -q "version $want\."; then
    tool=$candidate
    break
  fi
done
if [ -z "$tool" ]; then
  echo "scripts/format.sh: clang-format $want is not installed" >&2
  exit 2
fi

# The tracked files in a clone; every C++ file outside the build folders
# where there is no repository.
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h'
  else
    find . \( -path './build*' -o -path './.git' \) -prune -o \
      -type f \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}

if [ "${1:-}" = "--check" ]; then
  # One run of the tool checks a whole batch of files (starting it is
  # much of the cost of a small file) and names each place it would change;
  # only the names of the files are kept, one line each, so that the
  # parallel runs' reports cannot interleave.
  export tool
  # Should the tool fail on a batch, its files are compared one at a time.
  files=$(list_sources | xargs -0 -r -n 100 -P "$(nproc)" sh -c '
    if report=$("$tool" --dry-run "$@" 2>&1); then
      printf "%s\n" "$report" |
        sed -n "s/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p" | uniq
    else
      for f; do
        "$tool" "$f" | cmp -s - "$f" || echo "$f"
      done
    fi' sh | sort -u)
  if [ -n "$files" ]; then
    echo "These files differ from the layout of .clang-format (scripts/format.sh lays them out):"
    printf '%s\n' "$files" | sed 's/^/  /'
    exit 1
  fi
  echo "Every C++ file has the layout of .clang-format."
else
  list_sources | xargs -0 -r -n 50 -P "$(nproc)" "$tool" -i
fi
