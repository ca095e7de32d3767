#!/usr/bin/env python3
"""Checks the GDI canvas's gradient styles and the smooth shadow's blur,
pixel by pixel, against the rules worked out here independently of the
program, on what the dump program beside it prints.

Gradient styles: bands along X or Y, rings from the centre, the corner
sweep and the diagonal lines. A fill is a pattern copy of [left, right) x
[top, bottom); a line of the diagonal styles runs at 45 degrees and leaves
out its last point, so a pixel (x, y) of the rectangle lies on line
k = (x - Left) + (Bottom - y) (up) or (x - Left) + (y - Top) + 1 (down).
The corner sweep runs one round more than "while j < H or i < W" would: that
round paints the column x = Left + W - 1, which would otherwise stay white
whenever W >= H.

Smooth shadow: kernel weights round(base ^ (-(i - R)^2 / R) * 100000) with
base = (blur + 180) * 0.01 and the power taken in single precision (numpy
float32), capped at the largest 32-bit integer; a horizontal pass with
integer division, then each background channel multiplied by
S / (255 * W) and rounded half to even.

Radial blend: the end colour filled over the ordered rectangle, then
ellipses from step N (at most 255, one less for an odd width or height)
down to 0 around the centre moved by the radial offsets plus one, growing
by half the width and height per step, each coloured linearly (balance 50)
or by the power curve."""
import math
import subprocess
import sys

import numpy as np

f32 = np.float32
START = (10, 200, 30)  # red, green, blue of the dump's start colour
END = (250, 20, 140)


def tdiv(a, b):
    """Integer division truncating towards zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def sigmoid(x, balance, steps):
    return math.exp(math.log((x + 1) / (steps + 1)) * (balance * 0.01 + 0.5))


def gradient(direction, w, h, balance):
    """The rectangle (2, 2, 2 + w, 2 + h) filled on a white (w + 4) x (h + 4)
    picture, as 0xRRGGBB values, row by row."""
    img = [[0xFFFFFF] * (w + 4) for _ in range(h + 4)]
    left, top, right, bottom = 2, 2, 2 + w, 2 + h
    start, end = START, END
    # Every style but top-bottom, left-right and the diagonals swaps them.
    if direction not in (0, 2, 8, 9):
        start, end = end, start
    diff = [end[c] - start[c] for c in range(3)]
    state = {"n": 1, "colour": 0}

    def colour(i):
        n = state["n"]
        if balance == 50:
            ch = [start[c] + tdiv(i * diff[c], n) for c in range(3)]
        else:
            x = sigmoid(i, balance, n)
            ch = [round(diff[c] * x) + start[c] for c in range(3)]
        return (ch[0] << 16) | (ch[1] << 8) | ch[2]

    def brush(i):
        state["colour"] = colour(i)

    def fill(l, t, r, b):
        for y in range(max(t, 0), min(b, h + 4)):
            for x in range(max(l, 0), min(r, w + 4)):
                img[y][x] = state["colour"]

    if direction in (0, 1, 2, 3):
        along_x = direction in (2, 3)
        size = w if along_x else h
        steps = min(size, 256)
        state["n"] = steps - 1
        if state["n"] >= 1:
            done = 0
            for i in range(steps):
                brush(i)
                d = size * (i + 1) // steps
                if along_x:
                    fill(right - d, top, right - done, bottom)
                else:
                    fill(left, bottom - d, right, bottom - done)
                done = d
    elif direction == 4:
        half_w, half_h, s = w // 2, h // 2, 1
        state["n"] = max(half_w + half_h, 1)
        cy = cx = 0
        while True:
            brush(cy + cx)
            col_h, row_w = h - 2 * cy, w - 2 * cx
            fill(left + cx, top + cy, left + cx + s, top + cy + col_h)
            fill(right - cx - 1, top + cy, right - cx - 1 + s, top + cy + col_h)
            fill(left + cx, top + cy, left + cx + row_w, top + cy + s)
            fill(left + cx, bottom - cy - s, left + cx + row_w, bottom - cy)
            if cy < half_h:
                cy += s
            if cx < half_w:
                cx += s
            if not (cy < half_h or cx < half_w):
                break
    elif direction in (5, 6):
        from_top = direction == 5
        fixed = top if from_top else bottom
        y = fixed
        state["n"] = max(w + h, 1)
        j = i = 0
        done = False
        while True:
            brush(i + j)
            if not done:
                x = left + i - 1
                fill(x, min(y, fixed), x + 1, max(y, fixed))
            if j < h:
                j += 1
                if from_top:
                    fill(left, y, left + i, y + 1)
                    if y < bottom:
                        y += 1
                else:
                    fill(left, y - 1, left + i, y)
                    if y > top:
                        y -= 1
            if i < w:
                i += 1
            else:
                done = True
            if not (j < h or not done):
                break
    else:
        total = max(w, h) + min(w, h)
        state["n"] = min(max(total - 1, 1), 255)
        for y in range(top, bottom):
            for x in range(left, right):
                k = (x - left) + (bottom - y) if direction == 8 else (x - left) + (y - top) + 1
                if k < total:
                    img[y][x] = colour(state["n"] * k // total)
    return img


def kernel(radius, blur):
    base = f32(f32(blur + 180) * f32(0.01))
    if not base > 0:
        base = f32(1)
    weights = [0] * (2 * radius + 1)
    weights[radius] = 100000
    for i in range(radius):
        e = f32(-f32(i - radius) * f32(i - radius) / f32(radius))
        v = float(np.power(base, e)) * 100000
        weights[i] = weights[2 * radius - i] = min(int(np.rint(v)), 2**31 - 1)
    return weights


def shadow(left, top, radius, blur, src, back):
    """src: 10 rows of 12 pixels, back: 24 rows of 30, pixels [b, g, r]."""
    w, h = 12, 10
    k = kernel(radius, blur)
    sx, sy = max(0, -left), max(0, -top)
    ex, ey = min(w, 30 - left) - 1, min(h, 24 - top) - 1
    tmp = [[[0, 0, 0] for _ in range(w)] for _ in range(h)]
    for y in range(sy, ey + 1):
        for x in range(sx, ex + 1):
            s, ws = [0, 0, 0], 0
            for i in range(max(0, x - radius), min(w - 1, x + radius) + 1):
                ws += k[i - x + radius]
                for c in range(3):
                    s[c] += k[i - x + radius] * src[y][i][c]
            tmp[y][x] = [s[c] // ws for c in range(3)]
    out = [[p[:] for p in row] for row in back]
    for x in range(sx, ex + 1):
        for y in range(sy, ey + 1):
            s, ws = [0, 0, 0], 0
            for j in range(max(0, y - radius), min(ey, y + radius) + 1):
                ws += k[j - y + radius]
                for c in range(3):
                    s[c] += k[j - y + radius] * tmp[j][x][c]
            if ws:
                p = back[y + top][x + left]
                out[y + top][x + left] = [round(p[c] * (s[c] / (255.0 * ws))) for c in range(3)]
    return out


def radial(left, top, right, bottom, balance, rx, ry):
    l, t, r, b = min(left, right), min(top, bottom), max(left, right), max(top, bottom)
    w, h = r - l, b - t
    n = min(max(w, h), 255)
    inv = 1 / n
    dw, dh = w * 0.5 * inv, h * 0.5 * inv
    diff = [END[c] - START[c] for c in range(3)]
    if balance == 50:
        diff = [d * inv for d in diff]
    fills = [("F", l, t, r, b, END)]
    if w % 2 or h % 2:
        n -= 1
    xc, yc = (l + r) * 0.5 + (rx + 1), (t + b) * 0.5 + (ry + 1)
    for i in range(n, -1, -1):
        if balance == 50:
            colour = tuple((START[c] + round(diff[c] * i)) & 255 for c in range(3))
        else:
            f = sigmoid(i, balance, n)
            colour = tuple(START[c] + round(diff[c] * f) for c in range(3))
        fills.append(("E", round(xc - dw * i), round(yc - dh * i), round(xc + dw * i), round(yc + dh * i), colour))
    return fills


def rows(values, width, height, per_pixel):
    it = iter(values)
    return [[[next(it) for _ in range(per_pixel)] if per_pixel > 1 else next(it) for _ in range(width)]
            for _ in range(height)]


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout.splitlines()
    failures = checked = 0
    k = 0
    while k < len(out):
        head = out[k].split()
        if head[0] == "gradient":
            direction, w, h, balance = map(int, head[1:])
            got = rows([int(v, 16) for v in out[k + 1].split()], w + 4, h + 4, 1)
            want = gradient(direction, w, h, balance)
            k += 2
            name = f"gradient {direction} {w}x{h} balance {balance}"
        elif head[0] == "radial":
            args = list(map(int, head[1:]))
            k += 1
            got = []
            while k < len(out) and out[k][0] in "EF" and out[k][1] == " ":
                f = out[k].split()
                c = int(f[5], 16)
                got.append((f[0], *map(int, f[1:5]), (c & 255, (c >> 8) & 255, (c >> 16) & 255)))
                k += 1
            want = radial(*args)
            name = "radial " + " ".join(head[1:])
        else:
            left, top, radius = map(int, head[1:4])
            blur = float(head[4])
            src = rows(list(map(int, out[k + 1].split())), 12, 10, 3)
            back = rows(list(map(int, out[k + 2].split())), 30, 24, 3)
            got = rows(list(map(int, out[k + 3].split())), 30, 24, 3)
            want = shadow(left, top, radius, blur, src, back)
            k += 4
            name = f"shadow at {left},{top} radius {radius} blur {blur}"
        checked += 1
        if got != want and head[0] == "radial":
            failures += 1
            first = next((i for i, (g, w) in enumerate(zip(got, want)) if g != w), min(len(got), len(want)))
            print(f"{name}: {len(got)} fills, {len(want)} expected; first difference at fill {first}")
        elif got != want:
            failures += 1
            wrong = [(x, y, got[y][x], want[y][x]) for y in range(len(want)) for x in range(len(want[0]))
                     if got[y][x] != want[y][x]]
            print(f"{name}: {len(wrong)} pixels differ, first (x, y, got, want): {wrong[:3]}")
    print(f"{checked} cases checked, {failures} differ")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
