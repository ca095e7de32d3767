#!/usr/bin/env python3
"""Checks the B-spline, the smoothing function and the basic functions of
the chart library against numpy and scipy on the same points: the curve
as scipy's cubic B-spline on uniform knots over the points (with a phantom
point beyond each end, and, interpolated, the control points numpy solves
for so that the curve passes through the points), and every combination
of values as numpy's sum, product, extremes, mean and median and scipy's
mode."""
import functools
import subprocess
import sys

import numpy as np
from scipy import stats
from scipy.interpolate import BSpline


def sets(text):
    cur = None
    for line in text.splitlines():
        f = line.split(",")
        if f[0] == "set":
            cur = {"kind": f[1], "name": f[2], "param": int(f[3]), "src": {}, "val": [], "out": []}
            yield cur
        elif f[0] == "src":
            cur["src"].setdefault(int(f[1]), []).append((float(f[2]), float(f[3])))
        elif f[0] == "val":
            cur["val"].append(tuple(float(v) for v in f[1:]))
        elif f[0] == "out":
            cur["out"].append((float(f[1]), float(f[2])))


def curve(points, interpolated):
    """The curve through the points as a function of t in 0..1."""
    v = np.asarray(points, float)
    m = len(v)
    if interpolated and m >= 3:
        a = np.zeros((m, m))
        a[0, 0] = a[-1, -1] = 1
        for i in range(1, m - 1):
            a[i, i - 1:i + 2] = (1 / 6, 2 / 3, 1 / 6)
        v = np.linalg.solve(a, v)
    c = np.vstack([2 * v[0] - v[1], v, 2 * v[-1] - v[-2]])
    spline = BSpline(np.arange(-2, m + 4, dtype=float), c, 3, extrapolate=False)
    return lambda t: spline((m - 1) * np.asarray(t) + 1)


def divide(values):
    # A zero divisor is passed over.
    return functools.reduce(lambda r, d: r / d if d != 0 else r, values[1:], values[0])


COMBINE = {
    "add": np.sum,
    "subtract": lambda a: a[0] - np.sum(a[1:]),
    "multiply": np.prod,
    "divide": divide,
    "high": np.max,
    "low": np.min,
    "average": np.mean,
    "median": np.median,
    "mode": lambda a: stats.mode(a, keepdims=False).mode,
}


def problems(s):
    """What is wrong with one set's results, as text."""
    src = s["src"]
    pts = src[0]
    if s["kind"] == "spline":
        v = np.asarray(s["val"])
        want = curve(pts, s["param"] == 1)(v[:, 0])
        span = max(np.ptp(np.asarray(pts), axis=0).max(), 1.0)
        err = np.abs(v[:, 1:] - want).max() / span
        if err >= 1e-9:
            yield f"curve off by {err:g} of the span"
        return
    got = np.asarray(s["out"]).reshape(-1, 2)
    if s["kind"].startswith("smooth"):
        fragments = min(len(pts) * s["param"], 600)
        if len(got) != fragments + 1:
            yield f"{len(got)} points, {fragments + 1} expected"
            return
        want = curve(pts, s["kind"] == "smooth1")(np.arange(fragments + 1) / fragments)
        span = max(np.ptp(np.asarray(pts), axis=0).max(), 1.0)
        err = np.abs(got - want).max() / span
        if err >= 1e-9:
            yield f"smoothed points off by {err:g} of the span"
        return
    y = np.asarray(pts)[:, 1]
    if s["kind"] == "pareto":
        a = np.abs(y)
        want = 100 * np.cumsum(a) / a.sum()
    else:
        fn = COMBINE[s["kind"]]
        if len(src) > 1:
            ys = np.asarray([[p[1] for p in src[k]] for k in sorted(src)])
            want = np.asarray([fn(ys[:, i]) for i in range(ys.shape[1])])
        elif s["param"] == 0:
            # All points give one value, at one or both ends of the X range.
            want = np.full(len(got) if len(got) in (1, 2) else 1, fn(y))
        else:
            p = s["param"]
            want = np.asarray([fn(y[i:i + p]) for i in range(0, len(y), p)])
    if len(got) != len(want) or not np.allclose(got[:, 1], want, rtol=1e-12, atol=1e-9):
        yield f"{got[:, 1]} vs {want}"


def main():
    text = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    # Every set is read whole before it is checked.
    found = list(sets(text))
    report = [f"{s['kind']} {s['name']} {s['param']}: {p}" for s in found for p in problems(s)]
    if len(found) < 70:
        report.append(f"only {len(found)} sets in the dump")
    print("\n".join(report + [f"{len(found)} sets checked, {len(report)} failures"]))
    return 1 if report else 0


if __name__ == "__main__":
    sys.exit(main())
