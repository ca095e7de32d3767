#!/usr/bin/env python3
"""Checks the value range of 3D bars and their sample values against
numpy, computed from the rules of the kind: side by side or overlapping,
the largest offset raises the maximum and Y + offset of a negative offset
lowers the minimum; stacked modes keep the bar range. Samples: Y is 10
above an integer from 0 below the chart's value range rounded half to
even, the offset is the range over 1 to 5, and X steps evenly."""
import subprocess
import sys

import numpy as np


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    failures = []
    ranges, samples = [], []
    for line in out.splitlines():
        f = line.split(",")
        if f[0] == "range":
            ranges.append({"name": f"{f[1]} ({f[2]})", "mode": f[2], "base": (float(f[3]), float(f[4])),
                           "got": (float(f[5]), float(f[6])), "pt": []})
        elif f[0] == "pt":
            ranges[-1]["pt"].append((float(f[1]), float(f[2])))
        elif f[0] == "samples":
            samples.append({"name": f[1], "minx": float(f[2]), "step": float(f[3]), "dify": float(f[4]), "bar": []})
        elif f[0] == "bar":
            samples[-1]["bar"].append((float(f[1]), float(f[2]), float(f[3])))

    for r in ranges:
        pts = np.array(r["pt"])
        y, off = pts[:, 0], pts[:, 1]
        lo, hi = r["base"]
        if r["mode"] in ("none", "side"):
            hi = max(hi, off.max())
            neg = off < 0
            if neg.any():
                lo = min(lo, (y[neg] + off[neg]).min())
        if not np.allclose(r["got"], (lo, hi), rtol=0, atol=1e-9):
            failures.append(f"{r['name']}: range {r['got']} vs {(lo, hi)}")

    for s in samples:
        bars = np.array(s["bar"])
        x, y, off = bars[:, 0], bars[:, 1], bars[:, 2]
        limit = round(s["dify"])  # Python rounds an exact half to even
        base = y - 10
        if not (np.all(base == np.floor(base)) and base.min() >= 0 and base.max() < limit):
            failures.append(f"{s['name']}: Y - 10 outside the integers 0 .. {limit - 1}: {sorted(set(base))[:8]}")
        if len(set(base)) < min(limit, 3):
            failures.append(f"{s['name']}: only {sorted(set(base))} drawn below {limit}")
        allowed = np.abs(s["dify"] / np.arange(1, 6))
        near = np.isclose(off[:, None], allowed[None, :], rtol=1e-12, atol=0)
        if not near.any(axis=1).all():
            failures.append(f"{s['name']}: offsets {sorted(set(off))[:8]} not among {allowed}")
        if near.any(axis=0).sum() != 5:
            failures.append(f"{s['name']}: not every divisor 1 .. 5 drawn")
        want_x = s["minx"] + s["step"] * np.arange(len(x))
        if not np.allclose(x, want_x, rtol=1e-12, atol=1e-9):
            failures.append(f"{s['name']}: X {x[:4]} vs {want_x[:4]}")

    if len(ranges) != 16 or len(samples) != 5:
        failures.append(f"{len(ranges)} range sets and {len(samples)} sample sets read")
    for f in failures:
        print(f)
    print(f"{len(ranges)} range sets, {len(samples)} sample sets, {len(failures)} failures")
    sys.exit(1 if failures else 0)


main()
