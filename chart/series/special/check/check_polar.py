#!/usr/bin/env python3
"""Checks the screen positions of polar, polar bar and radar points and the
pixel radii of rings against the polar mapping written out here with numpy:

- a radius value's distance from the centre: d = Max - Value on an inverted
  axis, else Value - Min; the centre when Max = Min or d < 0 (d <= 0 on a
  logarithmic axis); linear r = d * R / (Max - Min), unrounded;
  logarithmic r = Round(R / (a - b) * (ln Value - b)), inverted
  Round(R / (a - b) * (a - ln Value)), a = ln Max, b = ln Min (0 when
  Min <= 0);
- the pixel: X = cx + Round(r cos t), Y = cy - Round(r sin t),
  t = (angle + rotation) in radians; polar kinds take X against the
  horizontal axis with the horizontal value radius and Y against the
  vertical axis with the vertical value radius; a radar takes both against
  the vertical axis;
- value radii: the circle's radii less half the circle pen, less the
  pointer's size when it is visible and inflates the margins;
- a ring: ratio = (Value - Min) / (Max - Min), radii Round(R * ratio),
  both 0 when Max = Min;
- a radar: rotation 90, the spoke count the largest point count of the
  chart's series, angle increment 360 / count, angle of point i
  360 / count * i (i counted from the end when the labels are clockwise),
  its label the point's label or, when empty, the index in decimals.
Round is to the nearest integer with halves to even (Python's round)."""
import math
import subprocess
import sys

import numpy as np


def rnd(v):
    return int(round(v))


def near_half(v):
    # The two sides may differ in the last bit of a cosine: a coordinate
    # this close to a half may round either way.
    return abs(abs(v - math.floor(v)) - 0.5) < 1e-9


def distance(angle_deg, value, radius, ax):
    """The pixel distance from the centre, or None for the centre."""
    mn, mx, log, inv = ax
    d = mx - value if inv else value - mn
    if mx == mn:
        return None
    if log:
        if d <= 0 or value <= 0:
            return None
        a = math.log(mx)
        b = math.log(mn) if mn > 0 else 0.0
        if a == b:
            return None
        return float(rnd(radius / (a - b) * ((a - math.log(value)) if inv else (math.log(value) - b))))
    if d < 0:
        return None
    return d * radius / (mx - mn)


def coord(centre, r, angle_deg, rotation, use_cos):
    if r is None:
        return centre, False
    t = (rotation * np.pi / 180) + angle_deg * np.pi / 180
    v = r * (np.cos(t) if use_cos else np.sin(t))
    return (centre + rnd(v)) if use_cos else (centre - rnd(v)), near_half(v)


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    failures = []
    counts = {"case": 0, "pt": 0, "radar": 0, "ring": 0}
    case = None

    def check(ok, what):
        if not ok:
            failures.append(f"{case['name']} ({case['kind']}): {what}")

    def check_pixel(got, want, loose, what):
        check(got == want or (loose and abs(got - want) == 1), f"{what}: got {got}, numpy {want}")

    for line in out.splitlines():
        f = line.split(",")
        tag = f[0]
        counts[tag] = counts.get(tag, 0) + 1
        if tag == "case":
            n = list(map(int, f[3:]))
            case = dict(name=f[1], kind=f[2], cx=n[0], cy=n[1], xr=n[2], yr=n[3], axr=n[4], ayr=n[5],
                        h=n[6], pvis=n[7], infl=n[8], hs=n[9], vs=n[10], rot=n[11])
            want_x = case["xr"] - case["h"] - (case["hs"] if case["pvis"] and case["infl"] else 0)
            want_y = case["yr"] - case["h"] - (case["vs"] if case["pvis"] and case["infl"] else 0)
            check(case["axr"] == want_x, f"horizontal value radius {case['axr']}, expected {want_x}")
            check(case["ayr"] == want_y, f"vertical value radius {case['ayr']}, expected {want_y}")
            if case["kind"] == "radar":
                check(case["rot"] == 90, f"radar rotation {case['rot']}")
        elif tag == "axis":
            case[f[1]] = (float(f[2]), float(f[3]), f[4] == "1", f[5] == "1")
        elif tag == "pt":
            i, angle, value, x, y = int(f[1]), float(f[2]), float(f[3]), int(f[4]), int(f[5])
            rx = distance(angle, value, case["axr"], case["h"])
            ry = distance(angle, value, case["ayr"], case["v"])
            wx, lx = coord(case["cx"], rx, angle, case["rot"], True)
            wy, ly = coord(case["cy"], ry, angle, case["rot"], False)
            check_pixel(x, wx, lx, f"point {i} x (angle {angle}, value {value})")
            check_pixel(y, wy, ly, f"point {i} y (angle {angle}, value {value})")
        elif tag == "radar":
            i, count, maxcount, cw = int(f[1]), int(f[2]), int(f[3]), f[4] == "1"
            value, x, y = float(f[5]), int(f[6]), int(f[7])
            got_angle, inc, label = float(f[8]), float(f[9]), f[10]
            check(maxcount == case["spokes"], f"spoke count {maxcount}, expected {case['spokes']}")
            if maxcount > 0:
                check(abs(inc - 360 / maxcount) < 1e-12, f"angle increment {inc}, expected {360 / maxcount}")
            k = count - i - 1 if cw else i
            angle = 0.0 if maxcount <= 0 else 360 / maxcount * k
            check(abs(got_angle - angle) < 1e-9, f"point {i} angle {got_angle}, expected {angle}")
            lk = count - i - 1 if cw else i
            want_label = case["labels"][lk] if case["labels"][lk] else str(lk)
            check(label == want_label, f"point {i} label {label!r}, expected {want_label!r}")
            rx = distance(angle, value, case["axr"], case["v"])
            ry = distance(angle, value, case["ayr"], case["v"])
            wx, lx = coord(case["cx"], rx, angle, 90, True)
            wy, ly = coord(case["cy"], ry, angle, 90, False)
            check_pixel(x, wx, lx, f"point {i} x (angle {angle}, value {value})")
            check_pixel(y, wy, ly, f"point {i} y (angle {angle}, value {value})")
        elif tag == "ring":
            value, rx, ry = float(f[1]), int(f[2]), int(f[3])
            mn, mx = case["v"][0], case["v"][1]
            if mx == mn:
                wx = wy = 0
            else:
                ratio = (value - mn) / (mx - mn)
                wx, wy = rnd(case["axr"] * ratio), rnd(ratio * case["ayr"])
            check(rx == wx and ry == wy, f"ring at {value}: ({rx}, {ry}), numpy ({wx}, {wy})")
        elif tag == "radarset":
            case["spokes"] = max(int(f[1]), int(f[2]))
            case["labels"] = [""] * int(f[1])
        elif tag == "label":
            case["labels"][int(f[1])] = f[2]

    for what, n in (("polar cases", counts["case"]), ("points", counts["pt"] + counts["radar"]),
                    ("rings", counts["ring"])):
        if n == 0:
            failures.append(f"no {what} in the dump")
    if failures:
        print("\n".join(failures))
        print(f"{len(failures)} failures")
        return 1
    print(f"{counts['case']} cases, {counts['pt'] + counts['radar']} points and {counts['ring']} rings agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
