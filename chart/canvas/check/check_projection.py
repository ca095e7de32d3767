#!/usr/bin/env python3
"""Checks the canvas's projection, worked out here independently of the
program from its rules, on what the dump program beside it prints.

View set-up: the orthogonal factors from the ortho angle (over 90: X factor
-1 and the angle 180 - a; Y factor 1 when the cosine is below 0.01, else
the tangent); the view terms from minus the elevation, minus the rotation
and the tilt rounded. Projection: centres from the chart rectangle plus the
rounded rotation centre offset, the depth centre round(depth / 2 + offset
z), screen offsets plus the rounded scroll offsets, zoom / 100 in 3D,
perspective factor perspective * zoom / 120 / width. Integer projection and
its inverse exact (round half to even); the floating projection, done in
single precision by the program, to a relative 2e-3."""
import math
import subprocess
import sys

import numpy as np

f32 = np.float32
DEG = math.pi / 180
RECT = (13, 7, 213, 127)
DEPTH = 77
CENTRE_OFFSET = tuple(float(f32(v)) for v in (3.4, -2.6, 5.5))


class View:
    def __init__(self, fields, centre_offset=CENTRE_OFFSET):
        ortho, angle = int(fields[0]), int(fields[1])
        rotation, elevation, tilt = map(float, fields[2:5])
        perspective, zoom = int(fields[5]), int(fields[6])
        horiz, vert = float(fields[7]), float(fields[8])
        self.is3d = bool(int(fields[9]))
        self.ortho = self.is3d and bool(ortho)
        if self.ortho:
            if angle > 90:
                self.ox, angle = -1, 180 - angle
            else:
                self.ox = 1
            s, c = math.sin(angle * DEG), math.cos(angle * DEG)
            self.oy = 1 if c < 0.01 else s / c
        elif self.is3d:
            e, r, t = -elevation, -rotation, round(tilt)
            self.s1, self.c1 = math.sin(e * DEG), math.cos(e * DEG)
            self.s2, self.c2 = math.sin(r * DEG), math.cos(r * DEG)
            self.s3, self.c3 = math.sin(t * DEG), math.cos(t * DEG)
            self.tilt = t != 0
            s1, c1, s2, c2, s3, c3 = self.s1, self.c1, self.s2, self.c2, self.s3, self.c3
            self.c2s3 = c2 * s3
            self.c2c3 = max(c2 * c3, 0.00001)
            self.txx = max(s1 * s2 * s3 + c1 * c3, 0.00001)
            self.tyx = c3 * s1 * s2 - c1 * s3
            self.txz = c1 * s2 * s3 - c3 * s1
            self.tyz = c1 * c3 * s2 + s1 * s3
        self.xc = (RECT[0] + RECT[2]) // 2 + round(centre_offset[0])
        self.yc = (RECT[1] + RECT[3]) // 2 + round(centre_offset[1])
        self.zc = round(DEPTH * 0.5 + centre_offset[2])
        self.xo = self.xc + round(horiz)
        self.yo = self.yc + round(vert)
        self.zoom = zoom * 0.01 if self.is3d else 1.0
        self.persp = perspective * self.zoom / 120 / max(1, RECT[2] - RECT[0]) if perspective > 0 else 0

    def rotated(self, x, y, z):
        x1, y1, z1 = x - self.xc, y - self.yc, z - self.zc
        t = z1 * self.c2 - x1 * self.s2
        a = x1 * self.c2 + z1 * self.s2
        b = y1 * self.c1 - t * self.s1
        g = self.zoom / ((t * self.c1 + y1 * self.s1) * self.persp + 1) if self.persp else self.zoom
        return a, b, g

    def project(self, x, y, z):
        f = self.zoom
        if self.ortho:
            if z == 0:
                return round((x - self.xc) * f) + self.xo, round((y - self.yc) * f) + self.yo
            return round((x - self.xc + z * self.ox) * f) + self.xo, round((y - self.yc - z * self.oy) * f) + self.yo
        if not self.is3d:
            return x, y
        a, b, g = self.rotated(x, y, z)
        if not self.tilt:
            return round(a * g) + self.xo, round(b * g) + self.yo
        return (round((a * self.c3 - b * self.s3) * g) + self.xo, round((b * self.c3 + a * self.s3) * g) + self.yo)

    def project_float(self, x, y, z):
        f = self.zoom
        if self.ortho:
            return (x - self.xc + z * self.ox) * f + self.xo, (y - self.yc - z * self.oy) * f + self.yo
        if not self.is3d:
            return (x - self.xc) * f + self.xo, (y - self.yc) * f + self.yo
        a, b, g = self.rotated(x, y, z)
        return (a * self.c3 - b * self.s3) * g + self.xo, (b * self.c3 + a * self.s3) * g + self.yo

    def inverse(self, x, y, z):
        if self.zoom == 0:
            return x, y
        k = 1 / self.zoom
        if self.ortho:
            return round((x - self.xo) * k - z * self.ox) + self.xc, round((y - self.yo) * k + z * self.oy) + self.yc
        if self.is3d:
            z1 = z - self.zc
            return (round(((x - self.xo) * k - z1 * self.txz - (y - self.yc) * self.c2s3) / self.txx) + self.xc,
                    round(((y - self.yo) * k - z1 * self.tyz - (x - self.xc) * self.tyx) / self.c2c3) + self.yc)
        return x, y


def near(a, b):
    return abs(a - b) <= 2e-3 * max(1.0, abs(b))


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout.splitlines()
    view = None
    points = failures = 0
    for line in out:
        fields = line.split()
        if fields[0] == "view":
            view = View(fields[1:])
            continue
        x, y, z, sx, sy = map(int, fields[:5])
        fx, fy = float(fields[5]), float(fields[6])
        ix, iy = int(fields[7]), int(fields[8])
        points += 1
        want = view.project(x, y, z)
        want_f = view.project_float(x + 0.25, y - 0.5, z + 0.75)
        want_i = view.inverse(sx, sy, z)
        wrong = []
        if (sx, sy) != want:
            wrong.append(f"projection {(sx, sy)} not {want}")
        if not (near(fx, want_f[0]) and near(fy, want_f[1])):
            wrong.append(f"floating projection {(fx, fy)} not {want_f}")
        if (ix, iy) != want_i:
            wrong.append(f"inverse {(ix, iy)} not {want_i}")
        if wrong:
            failures += 1
            if failures <= 10:
                print(f"{line.split()[:3]} in view {view.__dict__.get('is3d')}: " + "; ".join(wrong))
    print(f"{points} points checked, {failures} differ")
    return 1 if failures or points == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
