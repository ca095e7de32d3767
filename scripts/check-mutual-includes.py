#!/usr/bin/env python3
"""Mutual include pairs inside each library of the README's layout table.

A unit is a header with its source of the same base name in the same
folder of one library (its tests left out), and the sources that hold
parts of it without a header of their own: those the header names
("ChartAxisDraw.cpp" in ChartAxis.h), else those whose base name starts
with the header's (the longest such name). Two units are a mutual pair
when a file of each includes a header of the other: they cannot be read,
changed or tested apart, and every pair makes the next one easier to add.
Prints each library's count and pairs and compares the counts with the
baseline (one line "library-folder count" per library); fails when a
library's count grows above it. Run as the test `mutual_includes`.

    scripts/check-mutual-includes.py [repository root] [--baseline FILE] [--write]

--write sets the baseline to the counts found, for after pairs are undone.
"""
import argparse
import importlib.util
import os
import sys

_spec = importlib.util.spec_from_file_location("check_layers", os.path.join(os.path.dirname(__file__), "check-layers.py"))
layers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(layers)

# Folders of a library that hold its tests, not the library itself.
TEST_FOLDERS = {"tests"}


def is_test_path(path, library):
    """Whether path lies in a test folder below its library's folder."""
    below = os.path.relpath(os.path.dirname(path), library)
    return any(part in TEST_FOLDERS for part in below.split(os.sep))


def resolve(root, rel, included):
    """The repository-relative path an include names, or None when it names
    no file of the tree (a system or generated header)."""
    for candidate in (included, os.path.join(rel, included)):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def part_units(root, rel, files):
    """{source name: unit name} for the sources of one folder that have no
    header of their own: the header that names the source, else the header
    whose base name is the longest start of the source's."""
    headers = sorted(os.path.splitext(n)[0] for n in files if n.endswith(".h"))
    texts = {}
    for h in headers:
        with open(os.path.join(root, rel, h + ".h"), encoding="utf-8", errors="replace") as f:
            texts[h] = f.read()
    parts = {}
    for name in files:
        base, ext = os.path.splitext(name)
        if ext != ".cpp" or base in texts:
            continue
        naming = [h for h in headers if name in texts[h]]
        if len(naming) == 1:
            parts[name] = naming[0]
            continue
        starts = [h for h in headers if base.startswith(h)]
        if starts:
            parts[name] = max(starts, key=len)
    return parts


def unit_includes(root, libraries):
    """library -> {unit: {included unit: (including file, included header)}}
    for includes between units of one library; a unit is its path less the
    extension."""
    found = {library: {} for library in libraries}
    for rel, files in layers.source_folders(root):
        parts = part_units(root, rel, files)
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.normpath(os.path.join(rel, name))
            library = layers.owner(path, libraries)
            if library is None or is_test_path(path, library):
                continue
            unit = os.path.splitext(path)[0]
            if name in parts:
                unit = os.path.normpath(os.path.join(rel, parts[name]))
            edges = found[library].setdefault(unit, {})
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = layers.INCLUDE.match(line)
                    if not m or not m.group(1).endswith(".h"):
                        continue
                    included = resolve(root, rel, m.group(1))
                    if included is None or layers.owner(included, libraries) != library:
                        continue
                    if is_test_path(included, library):
                        continue
                    other = os.path.splitext(included)[0]
                    if other != unit and other != os.path.splitext(path)[0]:
                        edges.setdefault(other, (path, included))
    return found


def mutual_pairs(edges):
    """[(a, b, a's include of b, b's include of a)] with a < b."""
    pairs = []
    for a in sorted(edges):
        for b in sorted(edges[a]):
            if a < b and a in edges.get(b, {}):
                pairs.append((a, b, edges[a][b], edges[b][a]))
    return pairs


def read_baseline(path):
    counts = {}
    if not os.path.isfile(path):
        return counts
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) != 2 or not words[1].isdigit():
                raise SystemExit(f'{path}:{number}: expected "library-folder count", found {line.strip()!r}')
            counts[words[0]] = int(words[1])
    return counts


def write_baseline(path, counts):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Mutual include pairs per library that scripts/check-mutual-includes.py\n")
        f.write("# allows; lower a count once pairs are undone, never raise one.\n")
        for library in counts:
            f.write(f"{library} {counts[library]}\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--baseline", help="the baseline file (default: scripts/mutual-includes.txt)")
    parser.add_argument("--write", action="store_true", help="write the counts found as the baseline")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    baseline_path = args.baseline or os.path.join(root, "scripts", "mutual-includes.txt")

    libraries = [folder for folder, library in layers.layout_rows(root) if library]
    if not libraries:
        print(f"{root}/README.md: the layout table names no library folder")
        return 1
    includes = unit_includes(root, set(libraries))
    counts = {}
    for library in libraries:
        pairs = mutual_pairs(includes[library])
        counts[library] = len(pairs)
        print(f"{library}: {len(pairs)} mutual include pairs")
        for a, b, (a_file, b_header), (b_file, a_header) in pairs:
            name = lambda unit: os.path.relpath(unit, library)
            print(f"  {name(a)} <-> {name(b)}   ({a_file} includes {b_header}; {b_file} includes {a_header})")

    if args.write:
        write_baseline(baseline_path, counts)
        print(f"wrote {baseline_path}")
        return 0

    baseline = read_baseline(baseline_path)
    grown = []
    for library in libraries:
        allowed = baseline.get(library, 0)
        if counts[library] > allowed:
            grown.append(f"{library}: {counts[library]} mutual include pairs, the baseline allows {allowed}")
        elif counts[library] < allowed:
            print(
                f"note: {library} is down to {counts[library]} mutual include pairs from {allowed}: "
                f"lower its line in {os.path.relpath(baseline_path, root)}"
            )
    for library in sorted(set(baseline) - set(libraries)):
        print(f"note: {library} in {os.path.relpath(baseline_path, root)} is no library folder of the layout table")
    if grown:
        print("\n".join(grown))
        print("Units that include each other grew in number: break the new pairs above (a forward declaration,")
        print("or moving what both need into a unit of its own) instead of raising the baseline.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
