#!/usr/bin/env python3
"""Checks the polynomial fits, trends, correlation and histograms of the
library against numpy on the same points: numpy.polyfit for the
coefficients and fitted values, corrcoef for the correlation, a degree-1
fit of the logarithms for the exponential trend and numpy.histogram for
the bin counts."""
import subprocess
import sys

import numpy as np


def sets(text):
    cur = None
    for line in text.splitlines():
        f = line.split(",")
        if f[0] == "set":
            cur = {"name": f[1], "kind": f[2], "param": int(f[3]), "pt": [], "coef": [], "out": [], "error": None}
            yield cur
        elif f[0] == "pt":
            cur["pt"].append((float(f[1]), float(f[2])))
        elif f[0] == "coef":
            cur["coef"].append(float(f[2]))
        elif f[0] == "out":
            cur["out"].append((float(f[1]), float(f[2])))
        elif f[0] == "error":
            cur["error"] = ",".join(f[1:])


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    failures = []
    seen = 0

    def check(name, ok, what):
        if not ok:
            failures.append(f"{name}: {what}")

    # Evaluated after all sets are read: the generator must not be closed
    # half way.
    for s in list(sets(out)):
        seen += 1
        name = s["name"]
        pts = np.array(s["pt"])
        x, y = pts[:, 0], pts[:, 1]
        o = np.array(s["out"]) if s["out"] else np.zeros((0, 2))
        if s["kind"] == "fit":
            n = s["param"]
            if name == "fewx":
                check(name, s["error"] == "Cannot process fitting", f"error {s['error']!r}")
                continue
            check(name, s["error"] is None, f"unexpected error {s['error']!r}")
            if s["error"] is not None:
                continue
            xs, ys = x - x.min(), y - y.min()
            want = np.polyfit(xs, ys, n - 1)[::-1]
            got = np.array(s["coef"])
            scale = np.abs(ys).max() / np.maximum(np.abs(xs).max(), 1.0) ** np.arange(n)
            check(name, np.allclose(got, want, rtol=1e-7, atol=1e-9 * scale.max()),
                  f"coefficients {got} vs numpy {want}")
            # numpy fits the shifted X too: at 45000 its own Vandermonde
            # matrix is too ill-conditioned for a degree-6 comparison.
            fitted = np.polyval(np.polyfit(xs, y, n - 1), o[:, 0] - x.min())
            span = np.ptp(y) or 1.0
            err = np.abs(o[:, 1] - fitted).max() / span
            check(name, err < 1e-8, f"fitted values off by {err:g} of the Y range")
            check(name, len(o) == len(x) and np.array_equal(o[:, 0], x), "output X are not the source X")
        elif s["kind"] == "trend":
            m, b = np.polyfit(x, y, 1)
            want = [(x[0], m * x[0] + b), (x[-1], m * x[-1] + b)]
            check(name, np.allclose(o, want, rtol=1e-10, atol=1e-9), f"{o} vs {want}")
        elif s["kind"] == "exptrend":
            b, lnm = np.polyfit(x, np.log(y), 1)
            want = [(x[0], np.exp(lnm + b * x[0])), (x[-1], np.exp(lnm + b * x[-1]))]
            check(name, np.allclose(o, want, rtol=1e-9), f"{o} vs {want}")
        elif s["kind"] == "correlation":
            want = np.corrcoef(x, y)[0, 1]
            # A line output allows no single point: a level line instead.
            check(name, len(o) == 2 and np.allclose(o[:, 1], want, rtol=0, atol=1e-12), f"{o} vs {want}")
            check(name, len(o) == 2 and o[0, 0] == x.min() and o[1, 0] == x.max(), "level line not across X")
        elif s["kind"] == "histogram":
            counts, edges = np.histogram(y, bins=s["param"], range=(y.min(), y.max()))
            centres = (edges[:-1] + edges[1:]) / 2
            check(name, np.array_equal(o[:, 1], counts), f"counts {o[:, 1]} vs numpy {counts}")
            check(name, np.allclose(o[:, 0], centres, rtol=0, atol=1e-9), "bin centres differ")
    if seen < 20:
        failures.append(f"only {seen} sets in the dump")
    for f in failures:
        print(f)
    print(f"{seen} sets checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
