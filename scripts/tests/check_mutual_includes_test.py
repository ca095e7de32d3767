#!/usr/bin/env python3
"""scripts/check-mutual-includes.py over small trees made here: which
includes make a pair, what is left out, and when the baseline fails."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-mutual-includes.py")

README = """# Fixture

## Layout

| Folder | Library | What it holds |
|---|---|---|
| `lib/` | `lib` | the lower library |
| `lib/upper/` | `lib_upper` | a library in a folder under the other's |
| `tools/` |  | no library |

## After
"""


class MutualIncludes(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.write("README.md", README)
        self.baseline = os.path.join(self.root, "baseline.txt")

    def tearDown(self):
        self.dir.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def unit(self, path, h_includes=(), cpp_includes=()):
        """path.h and path.cpp, each including the headers named."""
        self.write(path + ".h", "#pragma once\n" + "".join(f'#include "{i}"\n' for i in h_includes))
        self.write(path + ".cpp", f'#include "{path}.h"\n' + "".join(f'#include "{i}"\n' for i in cpp_includes))

    def run_check(self, baseline, *more):
        """The check's exit code and output with the baseline given (None:
        the file as it stands)."""
        if baseline is not None:
            with open(self.baseline, "w", encoding="utf-8") as f:
                f.write(baseline)
        done = subprocess.run(
            [sys.executable, SCRIPT, self.root, "--baseline", self.baseline, *more],
            capture_output=True,
            text=True,
            timeout=60,
        )
        return done.returncode, done.stdout + done.stderr

    def test_pairs_counted(self):
        # (what the tree holds, lib's pairs, lib_upper's pairs, a line the report holds)
        cases = [
            (
                "each source includes the other's header",
                lambda: (self.unit("lib/A", cpp_includes=["lib/B.h"]), self.unit("lib/B", cpp_includes=["lib/A.h"])),
                1,
                0,
                "A <-> B",
            ),
            (
                "headers and sources both ways still make one pair",
                lambda: (
                    self.unit("lib/A", h_includes=["lib/B.h"], cpp_includes=["lib/B.h"]),
                    self.unit("lib/B", h_includes=["lib/A.h"], cpp_includes=["lib/A.h"]),
                ),
                1,
                0,
                "A <-> B",
            ),
            (
                "one unit's header and the other's source",
                lambda: (self.unit("lib/A", h_includes=["lib/B.h"]), self.unit("lib/B", cpp_includes=["lib/A.h"])),
                1,
                0,
                "A <-> B",
            ),
            (
                "one way only",
                lambda: (self.unit("lib/A", cpp_includes=["lib/B.h"]), self.unit("lib/B")),
                0,
                0,
                None,
            ),
            (
                "a chain A->B->C->A has no two units including each other",
                lambda: (
                    self.unit("lib/A", cpp_includes=["lib/B.h"]),
                    self.unit("lib/B", cpp_includes=["lib/C.h"]),
                    self.unit("lib/C", cpp_includes=["lib/A.h"]),
                ),
                0,
                0,
                None,
            ),
            (
                "three units all including each other make three pairs",
                lambda: (
                    self.unit("lib/A", cpp_includes=["lib/B.h", "lib/C.h"]),
                    self.unit("lib/B", cpp_includes=["lib/A.h", "lib/C.h"]),
                    self.unit("lib/C", cpp_includes=["lib/A.h", "lib/B.h"]),
                ),
                3,
                0,
                "B <-> C",
            ),
            (
                "a test folder's units are left out",
                lambda: (
                    self.unit("lib/A", cpp_includes=["lib/tests/Fixture.h"]),
                    self.unit("lib/tests/Fixture", cpp_includes=["lib/A.h"]),
                ),
                0,
                0,
                None,
            ),
            (
                "units of two libraries are no pair of either",
                lambda: (
                    self.unit("lib/A", cpp_includes=["lib/upper/B.h"]),
                    self.unit("lib/upper/B", cpp_includes=["lib/A.h"]),
                ),
                0,
                0,
                None,
            ),
            (
                "the nested library counts its own pairs",
                lambda: (
                    self.unit("lib/upper/A", cpp_includes=["lib/upper/B.h"]),
                    self.unit("lib/upper/B", cpp_includes=["lib/upper/A.h"]),
                ),
                0,
                1,
                "A <-> B",
            ),
            (
                "files that share a base name in different folders are different units",
                lambda: (
                    self.unit("lib/A", cpp_includes=["lib/sub/A.h"]),
                    self.unit("lib/sub/A", cpp_includes=["lib/A.h"]),
                ),
                1,
                0,
                "A <-> sub/A",
            ),
            (
                "a source holding a part of its unit is no pair with its own header",
                lambda: (
                    self.unit("lib/A", cpp_includes=["lib/B.h"]),
                    self.write("lib/APart.cpp", '#include "lib/A.h"\n'),
                    self.unit("lib/B"),
                ),
                0,
                0,
                None,
            ),
            (
                "a part source its header names joins that unit",
                lambda: (
                    self.write("lib/A.h", "#pragma once\n// Drawing (Painting.cpp).\n"),
                    self.write("lib/A.cpp", '#include "lib/A.h"\n'),
                    self.write("lib/Painting.cpp", '#include "lib/A.h"\n#include "lib/B.h"\n'),
                    self.unit("lib/B", cpp_includes=["lib/A.h"]),
                ),
                1,
                0,
                "A <-> B",
            ),
            (
                "a part source named by no header joins the unit its name starts with",
                lambda: (
                    self.unit("lib/Axis"),
                    self.write("lib/AxisDraw.cpp", '#include "lib/Axis.h"\n#include "lib/Series.h"\n'),
                    self.unit("lib/Series", cpp_includes=["lib/Axis.h"]),
                ),
                1,
                0,
                "Axis <-> Series",
            ),
            (
                "a folder outside every library is not looked at",
                lambda: (
                    self.unit("tools/A", cpp_includes=["tools/B.h"]),
                    self.unit("tools/B", cpp_includes=["tools/A.h"]),
                ),
                0,
                0,
                None,
            ),
        ]
        for what, make, lib, upper, line in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                make()
                code, out = self.run_check(f"lib {lib}\nlib/upper {upper}\n")
                self.assertEqual(code, 0, out)
                self.assertIn(f"lib: {lib} mutual include pairs", out)
                self.assertIn(f"lib/upper: {upper} mutual include pairs", out)
                self.assertNotIn("note:", out)
                if line:
                    self.assertIn(line, out)
                else:
                    self.assertNotIn("<->", out)

    def make_one_pair(self):
        self.unit("lib/A", cpp_includes=["lib/B.h"])
        self.unit("lib/B", cpp_includes=["lib/A.h"])

    def test_baseline(self):
        # (baseline file, fails, what the output must hold)
        cases = [
            ("lib 1\nlib/upper 0\n", False, None),
            ("lib 0\nlib/upper 0\n", True, "lib: 1 mutual include pairs, the baseline allows 0"),
            ("lib/upper 0\n", True, "lib: 1 mutual include pairs, the baseline allows 0"),
            ("lib 3\nlib/upper 0\n", False, "note: lib is down to 1 mutual include pairs from 3"),
            ("# a comment\n\nlib 1\nlib/upper 0\nold 2\n", False, "note: old in baseline.txt is no library folder"),
            ("lib one\n", True, 'expected "library-folder count"'),
        ]
        self.make_one_pair()
        for baseline, fails, line in cases:
            with self.subTest(baseline=baseline):
                code, out = self.run_check(baseline)
                self.assertEqual(code != 0, fails, out)
                if line:
                    self.assertIn(line, out)

    def test_grown_pair_fails_until_undone(self):
        self.make_one_pair()
        code, out = self.run_check("lib 1\nlib/upper 0\n")
        self.assertEqual(code, 0, out)
        self.unit("lib/C", cpp_includes=["lib/A.h"])
        self.unit("lib/A", cpp_includes=["lib/B.h", "lib/C.h"])
        code, out = self.run_check("lib 1\nlib/upper 0\n")
        self.assertNotEqual(code, 0, out)
        self.assertIn("A <-> C", out)
        self.unit("lib/C")
        code, out = self.run_check("lib 1\nlib/upper 0\n")
        self.assertEqual(code, 0, out)

    def test_write_sets_the_baseline(self):
        self.make_one_pair()
        code, out = self.run_check(None, "--write")
        self.assertEqual(code, 0, out)
        with open(self.baseline, encoding="utf-8") as f:
            lines = [line.split() for line in f if line.strip() and not line.startswith("#")]
        self.assertEqual(lines, [["lib", "1"], ["lib/upper", "0"]])


if __name__ == "__main__":
    unittest.main()
