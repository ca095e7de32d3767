#!/usr/bin/env python3
"""The libraries' layers, as the README's layout table gives them, lowest
first: every library folder has a row there, and a library's sources and
tests include, link and compile only what lies in its own row or a row
above it. Prints each place that reaches up and fails; run as the test
`layers`.

    scripts/check-layers.py [repository root]
"""
import os
import re
import sys

ROW = re.compile(r"^\|\s*`([^`]+)/`\s*\|\s*(?:`([^`]+)`)?\s*\|")
FOLDER_CALL = re.compile(r"\bfathomix_folder\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
KEYWORDS = {"DEPS", "TEST_DEPS", "TEST_SOURCES", "TEST_SUPPORT", "SEPARATE", "TIMEOUT", "COST"}


def layout_rows(root):
    """(folder, library or None) per row of the README's layout table."""
    rows = []
    in_layout = False
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                in_layout = line.strip() == "## Layout"
                continue
            if in_layout:
                m = ROW.match(line)
                if m:
                    rows.append((m.group(1), m.group(2)))
    return rows


def source_folders(root):
    """Every folder of the tree outside build trees and hidden folders."""
    for here, dirs, files in os.walk(root):
        dirs[:] = sorted(
            d for d in dirs if not d.startswith(".") and not os.path.exists(os.path.join(here, d, "CMakeCache.txt"))
        )
        yield os.path.relpath(here, root), files


def library_folders(root):
    """folder -> (library, {keyword: [words]}) for every fathomix_folder call."""
    found = {}
    for rel, files in source_folders(root):
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(root, rel, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for call in FOLDER_CALL.finditer(text):
            words = call.group(1).split()
            args = {}
            key = None
            for w in words[1:]:
                if w in KEYWORDS:
                    key = w
                    args.setdefault(key, [])
                elif key:
                    args[key].append(w)
            found[rel] = (words[0], args)
    return found


def owner(path, folders):
    """The deepest library folder holding path (relative to the root)."""
    d = os.path.dirname(path)
    while d:
        if d in folders:
            return d
        d = os.path.dirname(d)
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults = []
    rows = layout_rows(root)
    folders = library_folders(root)
    rank = {}
    for i, (folder, library) in enumerate(rows):
        if library is None:
            if folder in folders:
                faults.append(f"README: the row of {folder}/ names no library; the build has `{folders[folder][0]}`")
            continue
        if folder not in folders:
            faults.append(f"README: {folder}/ (`{library}`) is no library folder of the build")
        elif folders[folder][0] != library:
            faults.append(f"README: {folder}/ is `{library}` in the table but `{folders[folder][0]}` in the build")
        rank[folder] = i
    for folder, (library, _) in sorted(folders.items()):
        if folder not in rank:
            faults.append(f"README: the layout table has no row for {folder}/ (`{library}`)")
    for folder in sorted(rank):
        parent = owner(folder, folders)
        if parent and rank[parent] > rank[folder]:
            faults.append(f"README: {folder}/ lies under {parent}/ but its row comes before that one's")
    if faults:
        print("\n".join(faults))
        return 1
    by_library = {library: folder for folder, (library, _) in folders.items()}

    def above(target, folder):
        return rank[target] > rank[folder]

    for folder, (library, args) in sorted(folders.items()):
        cmake = f"{folder}/CMakeLists.txt"
        for key in ("DEPS", "TEST_DEPS"):
            for dep in args.get(key, []):
                if dep in by_library and above(by_library[dep], folder):
                    faults.append(f"{cmake}: `{library}` links `{dep}` ({key}), which lies above it")
        for src in args.get("TEST_SOURCES", []):
            o = owner(src, folders)
            if o and above(o, folder):
                faults.append(f"{cmake}: `{library}` compiles {src} into its tests, which lies above it")

    for rel, files in source_folders(root):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.normpath(os.path.join(rel, name))
            own = owner(path, folders)
            if own is None:
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    included = m.group(1)
                    if not os.path.isfile(os.path.join(root, included)):
                        included = os.path.normpath(os.path.join(rel, included))
                        if not os.path.isfile(os.path.join(root, included)):
                            continue
                    target = owner(included, folders)
                    if target and above(target, own):
                        faults.append(
                            f"{path}:{number}: `{folders[own][0]}` includes {included} of `{folders[target][0]}`, "
                            "which lies above it"
                        )
    if faults:
        print("\n".join(faults))
        print(f"{len(faults)} places reach above their library's row of the README's layout table")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
