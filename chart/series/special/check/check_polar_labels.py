#!/usr/bin/env python3
"""Checks the angle labels round a polar circle against the label rules
recomputed with numpy from the case's geometry alone: which labels the
anti-overlap rule keeps, their texts, the point each is written at (the
circle's radius, the pen's half width and the margin, rounded halves to
even; rotated labels pushed out by half a text height), and the alignment
and angle of each. Where a product is a half in exact arithmetic (cos 60
degrees times an odd radius) the last bit of the floating sine decides the
rounding: there either neighbour is accepted."""
import subprocess
import sys

import numpy as np


def rounds(v):
    """The integers v rounds to, halves to even; both neighbours of a
    value within floating noise of a half."""
    lo = np.floor(v)
    if abs(v - lo - 0.5) < 1e-9:
        return {int(lo), int(lo) + 1}
    return {int(round(v))}


def plus(base, offsets, sign=1):
    return {b + sign * o for b in base for o in offsets}


def fmt(a):
    # The shortest general format of 15 significant digits.
    s = "%.15g" % a
    return s


def expected(c, aligns):
    left, right, center = aligns
    th, cw = c["th"], c["cw"]
    inc = c["inc"] if c["inc"] > 0 else 10.0
    k = 1
    if c["antioverlap"]:
        t2 = max(th, 2)
        v = max(int(np.round(c["circleheight"] / t2)), 1)
        m = int(np.round(180 / inc))
        if v < m:
            k = max(m // v, 1)
    out = []
    a, i = 0.0, 0
    while a < 360:
        if i % k == 0:
            out.append(label(c, i, a, left, right, center))
        a += inc
        i += 1
    return out


def label(c, index, angle, left, right, center):
    th, cw = c["th"], c["cw"]
    if angle >= 360:
        angle -= 360
    shown = 360 - angle if c["clockwise"] else angle
    text = ("0" if shown == 360 else fmt(shown)) + "\u00b0"
    if c["inside"]:
        rx, ry, f = c["axr"] - 3 * cw, c["ayr"] - th, -c["margin"] * 0.01
    else:
        rx, ry, f = c["xr"] + c["half"], c["yr"] + c["half"], c["margin"] * 0.01
    r1 = rx + round(rx * f)
    r2 = ry + round(f * ry)
    theta = angle * np.pi / 180 + c["rotation"] * np.pi / 180
    x = plus({c["cx"]}, rounds(r1 * np.cos(theta)))
    y = plus({c["cy"]}, rounds(r2 * np.sin(theta)), -1)
    t = angle + c["rotation"]
    if c["rotated"]:
        s = -1 if (t <= 90 or t >= 270) else 1
        x = plus(x, rounds(np.sin(t * np.pi / 180) * th * 0.5), s)
        y = plus(y, rounds(th * 0.5 * np.cos(t * np.pi / 180)), s)
    if t >= 360:
        t -= 360
    if c["rotated"]:
        if t <= 90 or t >= 270:
            al = left
        else:
            al = right
            t += 180
        return ("rot", x, y, al, t, text)
    if t == 0 or t == 180:
        y = plus(y, {th // 2}, -1)
    elif 0 < t < 180:
        y = plus(y, {th}, -1)
    right_half = t <= 90 or t >= 270
    if t == 90 or t == 270:
        al = center
    elif c["inside"]:
        al = right if right_half else left
    else:
        al = left if right_half else right
    return ("text", x, y, al, None, text)


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    aligns = None
    cases = []
    for line in out.splitlines():
        f = line.split(",")
        if f[0] == "aligns":
            aligns = tuple(int(v) for v in f[1:4])
        elif f[0] == "case":
            keys = ["cx", "cy", "xr", "yr", "axr", "ayr", "half", "circleheight", "inside", "rotated", "margin",
                    "rotation"]
            c = {"name": f[1], "got": []}
            c.update({key: int(v) for key, v in zip(keys, f[2:14])})
            c["inc"] = float(f[14])
            c["antioverlap"], c["clockwise"], c["th"], c["cw"] = (int(v) for v in f[15:19])
            cases.append(c)
        elif f[0] == "text":
            cases[-1]["got"].append(("text", int(f[1]), int(f[2]), int(f[3]), None, ",".join(f[4:])))
        elif f[0] == "rot":
            cases[-1]["got"].append(("rot", int(f[1]), int(f[2]), int(f[3]), float(f[4]), ",".join(f[5:])))
    failures = []
    labels = 0
    for c in cases:
        want = expected(c, aligns)
        got = c["got"]
        labels += len(got)
        if len(got) != len(want):
            failures.append(f"{c['name']}: {len(got)} labels, numpy {len(want)}")
        for g, w in zip(got, want):
            same = (g[0] == w[0] and g[1] in w[1] and g[2] in w[2] and g[3] == w[3] and g[5] == w[5]
                    and (g[4] is None or abs(g[4] - w[4]) < 1e-9))
            if not same:
                failures.append(f"{c['name']}: {g} vs numpy {w}")
    if len(cases) < 15 or labels < 200:
        failures.append(f"only {len(cases)} cases and {labels} labels")
    for f in failures[:40]:
        print(f)
    print(f"{len(cases)} cases, {labels} labels checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
