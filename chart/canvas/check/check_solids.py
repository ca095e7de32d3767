#!/usr/bin/env python3
"""Checks the solids of the GDI canvas (cubes, cylinders and cones,
pyramids, truncated pyramids), worked out here independently of the program
from their rules, on the polygons the dump program beside it prints. Points
are projected with the projection of check_projection.py (no rotation
centre offset); integer points must be equal, floating ones equal to a
thousandth.

Turn of three projected points: K(C; A, B) = (B.x - C.x)(A.y - C.y) -
(A.x - C.x)(B.y - C.y); culling: (P1.x - P2.x)(P3.y - P2.y) -
(P3.x - P2.x)(P1.y - P2.y) < 0."""
import math
import os
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_projection import View  # noqa: E402

SIDES = 32
FACE = (200, 150, 100)  # red, green, blue of the pyramids' brush


def turn(c, a, b):
    return (b[0] - c[0]) * (a[1] - c[1]) - (a[0] - c[0]) * (b[1] - c[1])


def cull(p1, p2, p3):
    return (p1[0] - p2[0]) * (p3[1] - p2[1]) - (p3[0] - p2[0]) * (p1[1] - p2[1]) < 0


def half(a):
    """Integer halving, truncating towards zero."""
    return int(a / 2)


def hex_colour(c):
    return "%06x" % (c[0] | (c[1] << 8) | (c[2] << 16))


def box(variant):
    return (150, 100, 60, 30, 60, 10) if variant >= 2 else (60, 30, 150, 100, 10, 60)


def cube(v, variant):
    left, top, right, bottom, z0, z1 = box(variant % 4)
    wire = variant >= 4
    p = v.project
    a, b, c, d = p(left, top, z0), p(right, top, z0), p(right, bottom, z0), p(right, top, z1)
    lb0, lt1, lb1, rb1 = p(left, bottom, z0), p(left, top, z1), p(left, bottom, z1), p(right, bottom, z1)
    faces = [[a, b, c, lb0] if wire or turn(c, b, lb0) > 0 else [lt1, p(right, top, z1), rb1, lb1]]
    if wire or turn(rb1, d, c) > 0:
        faces.append([b, d, rb1, c])
    if wire or turn(a, lt1, lb0) > 0:
        faces.append([a, lt1, lb1, lb0])
    if wire or turn(b, d, a) > 0:
        faces.append([a, b, d, lt1])
    if wire or turn(rb1, lb1, c) < 0:
        faces.append([lb0, lb1, rb1, c])
    return [("int", None, f) for f in faces]


def round_solid(v, variant):
    percent, variant = divmod(variant, 4)
    vertical = variant % 2 == 0
    left, top, right, bottom, _, _ = box(variant)
    z0, z1 = 10, 60
    zr, zc = half(z1 - z0), half(z1 + z0)
    step = 2 * math.pi / SIDES
    r = half(right - left) if vertical else half(bottom - top)
    centre = half(right + left) if vertical else half(bottom + top)

    def ring(radius, zradius, at):
        out = []
        for i in range(SIDES):
            a = round(radius * math.sin(i * step)) + centre
            z = zc - round(zradius * math.cos(i * step))
            out.append(v.project_float(a, at, z) if vertical else v.project_float(at, a, z))
        return out

    base = ring(r, zr, bottom if vertical else left)
    second = None
    if percent:
        if percent != 100:
            r, zr = round(r * percent * 0.01), round(zr * percent * 0.01)
        second = ring(r, zr, top if vertical else right)
    if vertical:
        far = bottom < top
    else:
        t = cull(v.project(0, 0, 0), v.project(0, 10, 0), v.project(0, 10, 10))
        far = (not t) if right < left else t
    work = second if second else base
    polys = [work] if second and not far else []
    key = (lambda q: q[0]) if vertical else (lambda q: q[1])
    lo = hi = 0
    for i in range(1, len(work)):
        if key(work[i]) < key(work[lo]):
            lo = i
        if key(work[i]) > key(work[hi]):
            hi = i
    n, mantle, i = len(work), [], lo
    while True:
        mantle.append(work[i])
        if i == hi:
            break
        i = (i + 1) % n
    if second:
        i = hi
        while True:
            mantle.append(base[i])
            if i == lo:
                break
            i = (i + n - 1) % n
    else:
        mantle.append(v.project_float(centre, top, zc) if vertical else v.project_float(right, centre, zc))
    polys.append(mantle)
    if far:
        polys.append(base)
    return [("float", None, q) for q in polys]


def pyramid(v, variant):
    vertical = variant % 2 == 0
    left, top, right, bottom, _, _ = box(variant)
    z0, z1 = 10, 60
    p = v.project
    colour = [FACE]
    out = []

    def darken(amount):
        colour[0] = tuple(x - amount if x > amount else 0 for x in FACE)

    def face(*points):
        out.append(("int", hex_colour(colour[0]), list(points)))

    zm = half(z0 + z1)
    if vertical and bottom != top:
        up = top < bottom
        v_, lf, rf = p(half(left + right), top, zm), p(left, bottom, z0), p(right, bottom, z0)
        lb, rb = p(left, bottom, z1), p(right, bottom, z1)
        face(lf, v_, rf)
        if cull(lf, v_, lb) != up:
            face(lf, v_, lb)
        darken(128)
        if cull(rf, v_, rb) == up:
            face(rf, v_, rb)
        if up and cull(v_, lb, rb):
            face(v_, lb, rb)
        if cull(lf, rf, lb) == up:
            darken(64)
            face(lf, rf, rb, lb)
    elif not vertical and right != left:
        to_right = left < right
        v_, tf, bf = p(right, half(top + bottom), zm), p(left, top, z0), p(left, bottom, z0)
        tb, bb = p(left, top, z1), p(left, bottom, z1)
        face(tf, v_, bf)
        if cull(tb, v_, bb) != to_right:
            face(tb, v_, bb)
        darken(64)
        if cull(tf, v_, tb) != to_right:
            face(tf, v_, tb)
        if cull(bb, v_, bf) != to_right:
            face(bb, v_, bf)
        if cull(tf, bf, tb) == to_right:
            darken(128)
            face(tf, tb, bb, bf)
    return out


def trunc(v, variant):
    f32 = lambda x: float(np.float32(x))  # noqa: E731
    up, flat = variant == 2, variant == 1
    left, right = f32(60.5), f32(150.25)
    top, bottom = (100.0, 30.0) if up else (30.0, 100.0)
    start_z, end_z = (35, 35) if flat else (10.5, 60)
    trunc_x, trunc_z = (0 if flat or variant == 3 else 20.5), 12
    xm, zm, down = (left + right) * 0.5, (start_z + end_z) * 0.5, bottom >= top
    pf = v.project_float
    out = []

    def bottom_cover():
        out.append([pf(left, bottom, start_z), pf(right, bottom, start_z), pf(right, bottom, end_z),
                    pf(left, bottom, end_z)])

    def top_cover():
        if trunc_x != 0:
            out.append([pf(xm - trunc_x, top, zm - trunc_z), pf(xm + trunc_x, top, zm - trunc_z),
                        pf(xm + trunc_x, top, zm + trunc_z), pf(xm - trunc_x, top, zm + trunc_z)])

    def front(flip, z_base, z_top):
        q = [pf(xm - trunc_x, top, z_top), pf(xm + trunc_x, top, z_top), pf(right, bottom, z_base),
             pf(left, bottom, z_base)]
        visible = cull(q[1], q[2], q[3])
        if flip:
            visible = not visible
        if not down:
            visible = not visible
        if visible:
            out.append(q)

    def side(flip, x_top, x_base):
        q = [pf(x_top, top, zm - trunc_z), pf(x_top, top, zm + trunc_z), pf(x_base, bottom, end_z),
             pf(x_base, bottom, start_z)]
        visible = cull(q[3], q[2], q[1])
        if not flip:
            visible = not visible
        if not down:
            visible = not visible
        if visible:
            out.append(q)

    bottom_first = bottom > top
    bottom_cover() if bottom_first else top_cover()
    if trunc_x == 0 and start_z == end_z:
        front(False, end_z, zm + trunc_z)
    else:
        front(True, end_z, zm + trunc_z)
        side(True, xm - trunc_x, left)
        front(False, start_z, zm - trunc_z)
        side(False, xm + trunc_x, right)
    top_cover() if bottom_first else bottom_cover()
    return [("float", None, q) for q in out]


SOLIDS = {"cube": cube, "round": round_solid, "pyramid": pyramid, "trunc": trunc}


def same(got, want):
    if len(got) != len(want):
        return False
    for (gkind, gcolour, gpoints), (wkind, wcolour, wpoints) in zip(got, want):
        if gkind != wkind or len(gpoints) != len(wpoints) or (wcolour and gcolour != wcolour):
            return False
        for g, w in zip(gpoints, wpoints):
            if gkind == "int" and tuple(g) != tuple(w):
                return False
            if gkind == "float" and (abs(g[0] - w[0]) > 1e-3 or abs(g[1] - w[1]) > 1e-3):
                return False
    return True


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout.splitlines()
    checked = failures = 0
    k = 0
    while k < len(out):
        kind, rotation, elevation, variant = out[k].split()
        k += 1
        got = []
        while k < len(out) and out[k].startswith("poly"):
            f = out[k].split()
            if f[0] == "poly":
                nums = list(map(int, f[2:]))
                got.append(("int", f[1], [(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)]))
            else:
                nums = list(map(float, f[1:]))
                got.append(("float", None, [(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)]))
            k += 1
        view = View(["0", "45", rotation, elevation, "0", "0", "100", "0", "0", "1"], (0.0, 0.0, 0.0))
        want = SOLIDS[kind](view, int(variant))
        checked += 1
        if not same(got, want):
            failures += 1
            if failures <= 10:
                print(f"{kind} variant {variant} at rotation {rotation}, elevation {elevation}: "
                      f"{len(got)} polygons drawn, {len(want)} expected")
    print(f"{checked} solids checked, {failures} differ")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
