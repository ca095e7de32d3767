#!/usr/bin/env python3
"""Checks the cross points, perimeter and centroid functions over a table
of point sets against geometry computed here: every pair of segments
intersected with numpy (the crossings of two lines), the segment walk and
segment test the functions are defined by, scipy's convex hull (of the
points' pixels, in drawing order, and of their values for points on a
grid) and numpy's bounding box rounded to single precision."""
import os
import subprocess
import sys
import tempfile

import numpy as np
from scipy.spatial import ConvexHull


def crossing_lines(x1, y1, x2, y2, x3, y3, x4, y4):
    """Whether segment 1-2 crosses segment 3-4, and the crossing point of
    the two lines: slopes and intercepts, then the side of each end point
    against the other line."""
    dx1, dx2 = x2 - x1, x4 - x3
    if dx1 == 0 or dx2 == 0:
        return None
    m1, m2 = (y2 - y1) / dx1, (y4 - y3) / dx2
    b1, b2 = y1 - m1 * x1, y3 - m2 * x3
    x = x2 if abs(m2 - m1) <= 1e-15 else (b1 - b2) / (m2 - m1)
    y = m1 * x + b1
    dy1, dy2 = y2 - y1, y4 - y3
    c1, c2 = x1 * y2 - x2 * y1, x3 * y4 - x4 * y3
    s1 = dy1 * x3 - dx1 * y3 - c1
    s2 = dy1 * x4 - dx1 * y4 - c1
    s3 = dy2 * x1 - dx2 * y1 - c2
    s4 = dy2 * x2 - dx2 * y2 - c2
    if ((s1 > 0) != (s2 > 0) and (s3 > 0) != (s4 > 0)) or ((s1 != 0) != (s2 != 0) and (s3 != 0) != (s4 != 0)):
        return (x, y)
    return None


def walk(a, b):
    """Both X lists ascending: segment i of the first line against segment
    j of the second, advancing the one that ends first."""
    if len(a) < 2 or len(b) < 2:
        return []
    out, i, j = [], 0, 0
    while i < len(a) - 1 and j < len(b) - 1:
        p = crossing_lines(*a[i], *a[i + 1], *b[j], *b[j + 1])
        if p is not None:
            out.append(p)
        if b[j + 1][0] >= a[i + 1][0]:
            i += 1
        else:
            j += 1
    return out


def all_pairs(a, b):
    """Every segment pair solved as p + t r = q + u s, kept when both
    parameters lie strictly inside (generic data has no touching ends)."""
    out = []
    for i in range(len(a) - 1):
        p, r = np.array(a[i]), np.array(a[i + 1]) - np.array(a[i])
        for j in range(len(b) - 1):
            q, s = np.array(b[j]), np.array(b[j + 1]) - np.array(b[j])
            m = np.array([r, -s]).T
            if abs(np.linalg.det(m)) < 1e-12:
                continue
            t, u = np.linalg.solve(m, q - p)
            if 0 < t < 1 and 0 < u < 1:
                out.append(tuple(p + t * r))
    return sorted(out)


def near(got, want, rel=1e-9):
    return len(got) == len(want) and all(
        abs(g[0] - w[0]) <= rel * max(1, abs(w[0])) and abs(g[1] - w[1]) <= rel * max(1, abs(w[1]))
        for g, w in zip(got, want))


def cyclic_equal(got, want):
    """The same polygon from any start, in either direction."""
    if len(got) != len(want):
        return False
    if not want:
        return True
    for seq in (want, want[::-1]):
        for k in range(len(seq)):
            if seq[k:] + seq[:k] == got:
                return True
    return False


def build_sets():
    rng = np.random.default_rng(1415)
    sets = []

    def line(xs, ys):
        return [(float(x), float(y)) for x, y in zip(xs, ys)]

    # Crossings: random walks on their own X grids (generic: checked
    # against every segment pair too) and the edge cases.
    for k, (n1, n2, x0) in enumerate([(2, 2, 0), (12, 9, 0), (40, 55, -20), (60, 17, 45000), (25, 25, 3.5)]):
        xa = np.sort(rng.uniform(x0, x0 + 100, n1))
        xb = np.sort(rng.uniform(x0 + 5, x0 + 95, n2))
        ya = np.cumsum(rng.normal(0, 3, n1))
        yb = np.cumsum(rng.normal(0, 3, n2)) + rng.normal(0, 2)
        sets.append(("cross_random%d" % k, "cross", line(xa, ya), line(xb, yb), True))
    xs = np.linspace(0, 20, 41)
    sets.append(("cross_sine_cosine_same_x", "cross", line(xs, np.sin(xs)), line(xs, np.cos(xs)), True))
    sets.append(("cross_two_straight_lines", "cross", [(0, 0), (2, 2)], [(0, 2), (2, 0)], True))
    sets.append(("cross_parallel", "cross", [(0, 0), (4, 4)], [(0, 1), (4, 5)], True))
    sets.append(("cross_apart_in_x", "cross", [(0, 0), (1, 1)], [(5, 1), (6, 0)], True))
    sets.append(("cross_one_point", "cross", [(0, 0)], [(0, 1), (2, -1)], True))
    sets.append(("cross_touching_corner", "cross", [(0, 0), (1, 1), (2, 0)], [(0, 1), (2, 1)], False))
    sets.append(("cross_vertical_step", "cross", [(0, 0), (1, 0), (1, 5), (3, 5)], [(0, 3), (3, 3)], False))
    # Ending together at a point both lines pass: the walk moves on along
    # the first line there, so the second line's next segment is not
    # tried against the finished one.
    sets.append(("cross_ending_together", "cross", [(1, 1), (4, 3)], [(1, 2), (2, 1), (4, 3), (5, 1)], False))
    sets.append(("cross_same_line", "cross", [(0, 0), (2, 2), (4, 4)], [(0, 0), (2, 2), (4, 4)], False))

    # Perimeters: random clouds (pixel hull) and points on a grid with
    # points along the edges (value hull: only the corners).
    for k, n in enumerate([3, 5, 20, 100]):
        pts = rng.uniform(-50, 150, (n, 2))
        sets.append(("perimeter_cloud%d" % k, "perimeter", line(pts[:, 0], pts[:, 1]), [], "pixel"))
    ang = np.sort(rng.uniform(0, 2 * np.pi, 30))
    sets.append(("perimeter_circle", "perimeter", line(10 * np.cos(ang), 10 * np.sin(ang)), [], "pixel"))
    sets.append(("perimeter_triangle", "perimeter", [(0, 0), (10, 0), (5, 10)], [], "value"))
    grid = [(x, y) for x in range(0, 11, 2) for y in range(0, 11, 2)]
    sets.append(("perimeter_grid", "perimeter", [(float(x), float(y)) for x, y in grid], [], "value"))
    sets.append(("perimeter_sloped_edge", "perimeter",
                 [(0, 0), (12, 0), (12, 9)] + [(4.0 * k, 3.0 * k) for k in range(1, 3)] + [(6, 2), (9, 1)], [],
                 "value"))

    # Centroids: clouds, one point, values single precision cannot hold.
    for k, n in enumerate([1, 2, 7, 100]):
        pts = rng.normal(0, 1000, (n, 2))
        sets.append(("centroid_cloud%d" % k, "centroid", line(pts[:, 0], pts[:, 1]), [], None))
    sets.append(("centroid_one_point", "centroid", [(0.1, 7.3)], [], None))
    sets.append(("centroid_large", "centroid", [(1e8 + 0.3, -45000.123), (1e8 + 0.9, 45000.7)], [], None))
    sets.append(("centroid_box_not_mean", "centroid", [(0, 0), (1, 0), (10, 4)], [], None))
    sets.append(("centroid_empty", "centroid", [], [], None))
    sets.append(("centroid_horizontal", "hcentroid", [(0, 0), (1, 0), (10, 4), (-3, 2.5)], [], None))
    return sets


def parse(text):
    res, cur = {}, None
    for ln in text.splitlines():
        f = ln.split(",")
        if f[0] == "set":
            cur = res.setdefault(f[1], {"out": [], "src": []})
        elif f[0] == "out":
            cur["out"].append(tuple(float(v) for v in f[1:]))
        elif f[0] == "src":
            cur["src"].append((int(f[1]), int(f[2])))
    return res


def main():
    sets = build_sets()
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
        for name, kind, a, b, _ in sets:
            f.write("set,%s,%s\n" % (name, kind))
            for x, y in a:
                f.write("a,%r,%r\n" % (x, y))
            for x, y in b:
                f.write("b,%r,%r\n" % (x, y))
        path = f.name
    try:
        out = subprocess.run([sys.argv[1], path], check=True, capture_output=True, text=True).stdout
    finally:
        os.unlink(path)
    got = parse(out)
    failures = []

    def check(name, ok, what):
        if not ok:
            failures.append("%s: %s" % (name, what))

    for name, kind, a, b, extra in sets:
        if name not in got:
            failures.append("%s: not computed" % name)
            continue
        res = got[name]["out"]
        if kind == "cross":
            pts = [(p[0], p[1]) for p in res]
            want = walk(a, b)
            check(name, near(pts, want, 1e-12), "walk gives %s, got %s" % (want, pts))
            if extra:
                brute = all_pairs(a, b)
                check(name, near(sorted(pts), brute), "all segment pairs give %s, got %s" % (brute, pts))
        elif kind == "perimeter":
            src = got[name]["src"]
            check(name, len(src) == len(a), "pixels of %d points for %d" % (len(src), len(a)))
            check(name, len(res) >= 2 and res[0] == res[-1], "not closed: %s" % res)
            poly = res[:-1]
            if extra == "pixel":
                hull = ConvexHull(np.array(src, dtype=float))
                want = [src[v] for v in hull.vertices]
                have = [(int(p[2]), int(p[3])) for p in poly]
                check(name, cyclic_equal(have, want), "pixel hull %s, got %s" % (want, have))
            else:
                arr = np.array(a)
                hull = ConvexHull(arr)
                want = [tuple(arr[v]) for v in hull.vertices]
                px = np.array(src, dtype=float)
                pixel = max(np.ptp(arr[:, 0]) / max(np.ptp(px[:, 0]), 1), np.ptp(arr[:, 1]) / max(np.ptp(px[:, 1]), 1))
                # Each output corner within a pixel of the hull corner
                # at its place in the polygon.
                snapped = []
                for p in poly:
                    d = [abs(p[0] - w[0]) + abs(p[1] - w[1]) for w in want]
                    k = int(np.argmin(d))
                    snapped.append(want[k] if d[k] <= 2 * pixel else None)
                check(name, None not in snapped and cyclic_equal(snapped, want),
                      "value hull %s, got %s" % (want, poly))
            if len(a) == 3 and extra == "value":
                check(name, len(res) == 4, "a triangle is four points closed: %s" % res)
        else:
            if not a:
                check(name, res == [], "empty source gives %s" % res)
                continue
            arr = np.array(a)
            cx = float(np.float32((arr[:, 0].min() + arr[:, 0].max()) / 2))
            cy = float(np.float32((arr[:, 1].min() + arr[:, 1].max()) / 2))
            want = [(cy, cx)] if kind == "hcentroid" else [(cx, cy)]
            check(name, res == want, "want %s, got %s" % (want, res))
            if len(a) == 1:
                single = (float(np.float32(a[0][0])), float(np.float32(a[0][1])))
                check(name, res == [single], "one point gives itself: %s" % (res,))

    for f in failures:
        print(f)
    print("%d sets, %d failures" % (len(sets), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
