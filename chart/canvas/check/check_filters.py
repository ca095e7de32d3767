#!/usr/bin/env python3
"""Checks every picture filter against its rule computed independently with
numpy, pixel by pixel, on the two pictures the dump program prints.

Numbers the rules call Single are rounded to 32-bit floats where they are
stored (np.float32); the arithmetic between stored values is done in double
precision. Round is half to even (numpy's rint, Python's round)."""
import math
import subprocess
import sys

import numpy as np

f32 = np.float32


def s(x):
    """A value stored as Single, read back as a Python float."""
    return float(f32(x))


def tdiv(a, b):
    """Integer division truncating towards zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def clamp(v):
    return max(0, min(255, int(v)))


def per_pixel(img, fn):
    out = img.copy()
    h, w, _ = img.shape
    for y in range(h):
        for x in range(w):
            out[y, x] = fn(*(int(c) for c in img[y, x]))
    return out


def per_byte(img, fn):
    table = np.array([fn(i) for i in range(256)], dtype=np.int64)
    return table[img]


# --- colour space -------------------------------------------------------------

def rgb_to_hls(r, g, b):
    mx, mn = max(r, g, b), min(r, g, b)
    L = s(((mx + mn) * 240 + 255) / 510)
    if mx == mn:
        return 160, round(L), 0
    d = mx - mn
    if L <= 120:
        S = s((d * 240 + (mx + mn) / 2) / (mx + mn))
    else:
        S = s((d * 240 + (510 - mx - mn) / 2) / (510 - mx - mn))
    rd = s(((mx - r) * 40 + d / 2) / d)
    gd = s(((mx - g) * 40 + d / 2) / d)
    bd = s(((mx - b) * 40 + d / 2) / d)
    if r == mx:
        H = s(bd - gd)
    elif g == mx:
        H = s(80 + rd - bd)
    else:
        H = s(160 + gd - rd)
    if H < 0:
        H = s(H + 240)
    if H > 240:
        H = s(H - 240)
    return round(H), round(L), round(S)


def hls_to_rgb(H, L, S):
    if S == 0:
        v = min(255, round(L * 255 / 240))
        return v, v, v
    if L <= 120:
        m2 = s((L * (240 + S) + 120) / 240)
    else:
        m2 = s(L + S - (L * S + 120) / 240)
    m1 = s(2 * L - m2)

    def channel(h):
        if h < 0:
            h += 240
        if h > 240:
            h -= 240
        if h < 40:
            v = round(m1 + (h * (m2 - m1) + 20) / 40)
        elif h < 120:
            v = round(m2)
        elif h < 160:
            v = round(m1 + ((m2 - m1) * (160 - h) + 20) / 40)
        else:
            v = round(m1)
        return min(255, round((v * 255 + 120) / 240))

    return channel(H + 80), channel(H), channel(H - 80)


def color_rgb(c):
    return c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF


# --- pixel rules ---------------------------------------------------------------

def grey(method):
    def fn(r, g, b):
        if method == "simple":
            v = (r + g + b) // 3
        elif method == "eye":
            v = round(0.299 * r + 0.587 * g + 0.114 * b)
        elif method == "eye2":
            v = (11 * r + 16 * g + 5 * b) >> 5
        else:
            v = (max(r, g, b) + min(r, g, b)) >> 1
        return v, v, v
    return lambda img: per_pixel(img, fn)


def brightness(amount, percent):
    d = round(s(amount * 0.01) * 255) if percent else amount
    return lambda img: per_byte(img, lambda c: clamp(c + d))


def contrast(amount, percent):
    a = s(amount * 0.01)

    def fn(c):
        f = round(c * a) if percent else amount
        return clamp(c + tdiv(f * (c - 128), 256))
    return lambda img: per_byte(img, fn)


def colour(dr, dg, db):
    return lambda img: per_pixel(img, lambda r, g, b: (clamp(r + dr), clamp(g + dg), clamp(b + db)))


def replace(method, lo, hi, c):
    new = color_rgb(c)

    def fn(r, g, b):
        v = rgb_to_hls(r, g, b)[{"hue": 0, "lum": 1, "sat": 2}[method]]
        return new if lo <= v <= hi else (r, g, b)
    return lambda img: per_pixel(img, fn)


def hue_lum_sat(dh, dl, ds):
    def fn(r, g, b):
        H, L, S = rgb_to_hls(r, g, b)
        H, L, S = clamp(H + dh), clamp(L + dl), clamp(S + ds)
        return hls_to_rgb(H, L, S)
    return lambda img: per_pixel(img, fn)


def gamma(amount, percent):
    g = max(abs(amount) * 0.01 if percent else abs(amount) / 255, 0.001)
    t = [0] + [round(math.exp(math.log(i / 255) / g) * 255) for i in range(1, 256)]
    return lambda img: per_byte(img, lambda c: t[c])


def sepia(img):
    def fn(r, g, b):
        return (clamp(round(0.393 * r + 0.769 * g + 0.189 * b)),
                clamp(round(0.349 * r + 0.686 * g + 0.168 * b)),
                clamp(round(0.272 * r + 0.534 * g + 0.131 * b)))
    return per_pixel(img, fn)


# --- rectangles and blocks ---------------------------------------------------------

def whole(img):
    h, w, _ = img.shape
    return 0, 0, w - 1, h - 1


def region(img, left, top, width, height):
    h, w, _ = img.shape
    right = min(w - 1, left + width) if width else max(left, w - 1)
    bottom = min(h - 1, top + height) if height else max(top, h - 1)
    return left, top, right, bottom


def mosaic(amount, percent):
    def run(img):
        out = img.copy()
        L, T, R, B = whole(img)
        size = amount
        if percent:
            size = max(1, round(min(R - L, B - T) * amount * 0.01))

        def block(x0, y0, x1, y1):
            part = out[y0:y1 + 1, x0:x1 + 1]
            inv = s(1 / ((x1 - x0 + 1) * (y1 - y0 + 1)))
            avg = [round(int(part[..., k].sum()) * inv) for k in range(3)]
            out[y0:y1 + 1, x0:x1 + 1] = avg

        def row(y0, y1):
            left = L
            while left < R - size:
                block(left, y0, left + size - 1, y1)
                left += size
            if left < R:
                block(left, y0, R, y1)

        top = T
        while top < B - size:
            row(top, top + size - 1)
            top += size
        if top < B:
            row(top, B)
        return out
    return run


def flip(rect=None):
    def run(img):
        out = img.copy()
        L, T, R, B = rect(img) if rect else whole(img)
        y = T
        while y < T + (B - T + 1) // 2:
            out[y, L:R + 1], out[T + B - y, L:R + 1] = img[T + B - y, L:R + 1].copy(), img[y, L:R + 1].copy()
            y += 1
        return out
    return run


def reverse(img):
    out = img.copy()
    L, T, R, B = whole(img)
    for x in range(L, L + (R - L + 1) // 2):
        out[T:B + 1, x], out[T:B + 1, L + R - x] = img[T:B + 1, L + R - x].copy(), img[T:B + 1, x].copy()
    return out


# --- convolutions ---------------------------------------------------------------------

def convolve_pass(img, weights, rect):
    L, T, R, B = rect
    out = img.copy()
    ones = all(w == 1 for w in weights)
    factor = s(1 / s(sum(weights)))
    for y in range(T + 1, B):
        for x in range(L + 1, R):
            for k in range(3):
                n = [int(img[y + dy, x + dx, k]) for dy in (-1, 0, 1) for dx in (-1, 0, 1)]
                if ones:
                    v = sum(n) // 9
                else:
                    v = clamp(round(factor * sum(w * b for w, b in zip(weights, n))))
                out[y, x, k] = v
    return out


def kernel(weights):
    return lambda img: convolve_pass(img, weights, whole(img))


def blur(amount, steps, rect=None):
    def run(img):
        w = [1, 1, 1, 1, amount, 1, 1, 1, 1]
        r = rect(img) if rect else whole(img)
        for _ in range(steps):
            img = convolve_pass(img, w, r)
        return img
    return run


def bevel(bright, size):
    def run(img):
        out = img.astype(np.int64)
        L, T, R, B = whole(img)
        for k in range(size):
            if k < (B - T) // 2:
                for x in range(L + k, R - k + 1):
                    out[T + k, x] = np.minimum(255, out[T + k, x] + bright)
                    out[B - k, x] = np.maximum(0, out[B - k, x] - bright)
            if k < (R - L) // 2:
                for y in range(T + k + 1, B - k + 1):
                    out[y, L + k] = np.minimum(255, out[y, L + k] + bright)
                    out[y, R - k] = np.maximum(0, out[y, R - k] - bright)
        return out
    return run


def equalize(img):
    out = img.copy()
    L, T, R, B = whole(img)
    inner = img[T + 1:B, L + 1:R]
    mn, mx = inner.min(axis=(0, 1)), inner.max(axis=(0, 1))
    if all(mn == 0) and all(mx == 255):
        return out
    for k in range(3):
        f = s(255 / (int(mx[k]) - int(mn[k]))) if mx[k] != mn[k] else 0.0
        out[T + 1:B, L + 1:R, k] = [[round((int(v) - int(mn[k])) * f) for v in line] for line in inner[..., k]]
    return out


def sobel(img):
    out = img.copy()
    L, T, R, B = whole(img)
    g = np.zeros((B - T + 1, R - L + 1), dtype=np.int64)
    g[1:-1, 1:-1] = img[T + 1:B, L + 1:R].astype(np.int64).sum(axis=2) // 3
    for y in range(1, B - T):
        for x in range(1, R - L):
            gx = sum(wt * (g[y + d, x - 1] - g[y + d, x + 1]) for d, wt in ((-1, 1), (0, 2), (1, 1)))
            gy = sum(wt * (g[y - 1, x + d] - g[y + 1, x + d]) for d, wt in ((-1, 1), (0, 2), (1, 1)))
            out[T + y, L + x] = min(255, abs(gx) + abs(gy))
    return out


# --- geometry ----------------------------------------------------------------------

def rotate(angle, autosize=True, back=0xFFFFFF):
    def run(img):
        a = angle
        while a > 360:
            a -= 360
        if a == 180:
            return reverse(flip()(img))
        if a == 0:
            return img
        h, w, _ = img.shape
        if a in (90, 270):
            out = np.zeros((w, h, 3), dtype=np.int64)
            for y in range(h):
                for x in range(w):
                    if a == 90:
                        out[x, h - 1 - y] = img[y, x]
                    else:
                        out[w - 1 - x, y] = img[y, x]
            return out
        theta = s((360 - a) * math.pi / 180)
        sn, cs = s(math.sin(theta)), s(math.cos(theta))
        if not autosize:
            nw, nh = w, h
        elif sn * cs > 0:
            nw, nh = abs(round(w * cs + h * sn)), abs(round(w * sn + h * cs))
        else:
            nw, nh = abs(round(w * cs - h * sn)), abs(round(w * sn - h * cs))
        out = np.empty((nh, nw, 3), dtype=np.int64)
        out[...] = color_rgb(back) if (w > 1 and h > 1) else (255, 255, 255)
        for y in range(nh):
            for x in range(nw):
                dx, dy = x - nw // 2, y - nh // 2
                sx = round(dx * cs - dy * sn + w // 2)
                sy = round(dx * sn + dy * cs + h // 2)
                if 0 <= sx < w and 0 <= sy < h:
                    out[y, x] = img[sy, sx]
        return out
    return run


def mirror(direction):
    def run(img):
        if direction == "down":
            return np.concatenate([img, img[::-1]], axis=0)
        if direction == "up":
            return np.concatenate([img[::-1], img], axis=0)
        if direction == "right":
            return np.concatenate([img, img[:, ::-1]], axis=1)
        return np.concatenate([img[:, ::-1], img], axis=1)
    return run


def lanczos3(x):
    if x == 0:
        return 1.0
    t = abs(x)
    if t >= 3:
        return 0.0
    return s(s(math.sin(math.pi * t) / (math.pi * t)) * s(math.sin(math.pi * t / 3) / (math.pi * t / 3)))


def triangle(x):
    t = abs(x)
    return s(1 - t) if t < 1 else 0.0


def sampling(src_size, dst_size, scale, kern, radius):
    # "All in Single": every operation rounds to a 32-bit float.
    inv = s(1 / scale)
    width = s(radius * inv)
    wscale = s(1024 * scale) if scale < 1 else 1024.0
    lists = []
    for i in range(dst_size):
        centre = s(i * inv)
        entries = []
        for j in range(math.floor(s(centre - width)), math.ceil(s(centre + width)) + 1):
            arg = s(s(centre - j) * scale) if scale < 1 else s(centre - j)
            wt = round(s(kern(arg) * wscale))
            if wt == 0:
                continue
            idx = -j if j < 0 else (2 * src_size - 1 - j if j >= src_size else j)
            if idx < 0:
                idx = -idx
            entries.append((min(max(idx, 0), src_size - 1), wt))
        lists.append(entries)
    return lists


def channel(total):
    return 255 if total > 261120 else (0 if total < 0 else total >> 10)


def stretch(src, dst, kern, radius):
    """Smooth resampling of src into dst's size; dst holds what it had."""
    sh, sw, _ = src.shape
    dh, dw, _ = dst.shape
    if min(sh, sw, dh, dw) <= 1:
        return dst
    xs, ys = s((dw - 1) / (sw - 1)), s((dh - 1) / (sh - 1))
    work = np.zeros((sh, dw, 3), dtype=np.int64)
    for x, entries in enumerate(sampling(sw, dw, xs, kern, radius)):
        for k in range(3):
            work[:, x, k] = [channel(sum(wt * int(src[y, i, k]) for i, wt in entries)) for y in range(sh)]
    if dh <= 2:
        return dst
    out = dst.copy()
    for y, entries in enumerate(sampling(sh, dh, ys, kern, radius)):
        for k in range(3):
            out[y, :, k] = [channel(sum(wt * int(work[i, x, k]) for i, wt in entries)) for x in range(dw)]
    return out


def white(w, h):
    return np.full((h, w, 3), 255, dtype=np.int64)


def resize(w, h):
    return lambda img: stretch(img, white(w, h), lanczos3, 3)


def tile(cols, rows):
    def run(img):
        out = img.copy()
        L, T, R, B = whole(img)
        tw, th = (R - L) // cols, (B - T) // rows
        small = stretch(img, white(tw, th), lanczos3, 3)
        for r in range(rows):
            for c in range(cols):
                out[th * r:th * (r + 1), tw * c:tw * (c + 1)] = small
        return out
    return run


def crop_smooth(left, top, width, height):
    # The platform's rectangle copy takes, for each destination pixel, the
    # source pixel at the start of its share of the (width - 1) x
    # (height - 1) source rectangle.
    def run(img):
        tmp = white(width, height)
        for y in range(height):
            for x in range(width):
                tmp[y, x] = img[top + y * (height - 1) // height, left + x * (width - 1) // width]
        return stretch(tmp, img.copy(), lanczos3, 3)
    return run


CASES = {
    "invert": lambda img: 255 - img,
    "grey_simple": grey("simple"),
    "grey_eye": grey("eye"),
    "grey_eye2": grey("eye2"),
    "grey_light": grey("light"),
    "bright_p5": brightness(5, True),
    "bright_p30": brightness(30, True),
    "bright_pm10": brightness(-10, True),
    "bright_a40": brightness(40, False),
    "contrast_p5": contrast(5, True),
    "contrast_p60": contrast(60, True),
    "contrast_pm30": contrast(-30, True),
    "contrast_a64": contrast(64, False),
    "contrast_am64": contrast(-64, False),
    "color": colour(70, -40, 0),
    "replace_hue": replace("hue", 0, 0, 0xFFFFFF),
    "replace_hue_band": replace("hue", 30, 90, 0x336699),
    "replace_lum": replace("lum", 100, 160, 0x102030),
    "replace_sat": replace("sat", 0, 120, 0xFF00FF),
    "hls_hue": hue_lum_sat(30, 0, 0),
    "hls_all": hue_lum_sat(-50, 20, -40),
    "hls_lum": hue_lum_sat(0, -30, 0),
    "gamma_p70": gamma(70, True),
    "gamma_a200": gamma(200, False),
    "sepia": sepia,
    "mosaic_a4": mosaic(4, False),
    "mosaic_p30": mosaic(30, True),
    "flip": flip(),
    "reverse": reverse,
    "flip_region": flip(lambda img: region(img, 2, 3, 5, 6)),
    "blur": blur(1, 1),
    "blur_a2s3": blur(2, 3),
    "blur_a0": blur(0, 1),
    "blur_region": blur(5, 1, lambda img: region(img, 3, 2, 9, 7)),
    "sharpen": kernel([-0.125] * 4 + [2] + [-0.125] * 4),
    "emboss": kernel([0, -1, 0, -1, 1, 1, 0, -1, 0]),
    "soften": kernel([0, 0, 0, 0, 1, 1, 0, 1, 1]),
    "bevel": bevel(64, 3),
    "equalize": equalize,
    "sobel": sobel,
    "rotate_90": rotate(90),
    "rotate_270": rotate(270),
    "rotate_180": rotate(180),
    "rotate_30": rotate(30, back=0x00204060),
    "rotate_135": rotate(135, back=0x00204060),
    "rotate_30_fixed": rotate(30, autosize=False),
    "rotate_m90": rotate(-90),
    "mirror_down": mirror("down"),
    "mirror_up": mirror("up"),
    "mirror_right": mirror("right"),
    "mirror_left": mirror("left"),
    "resize_up": resize(41, 30),
    "resize_down": resize(9, 7),
    "tile": tile(3, 3),
    "crop_smooth": crop_smooth(3, 2, 8, 6),
    "stretch_fast": lambda img: stretch(img, white(31, 5), triangle, 1),
}


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout.splitlines()
    got = {}
    for head, body in zip(out[0::2], out[1::2]):
        name, w, h = head.split()
        got[name] = np.array(body.split(), dtype=np.int64).reshape(int(h), int(w), 3)
    failures = 0
    seen = set()
    for key, result in got.items():
        picture, case = key.split(":")
        if case == "input":
            continue
        seen.add(case)
        want = CASES[case](got[picture + ":input"].copy())
        if want.shape != result.shape:
            print(f"{key}: size {result.shape[1]} x {result.shape[0]}, want {want.shape[1]} x {want.shape[0]}")
            failures += 1
            continue
        diff = np.argwhere((want != result).any(axis=2))
        if len(diff):
            y, x = diff[0]
            print(f"{key}: {len(diff)} pixels differ, first ({x}, {y}): {tuple(result[y, x])}, want {tuple(want[y, x])}")
            failures += 1
    missing = set(CASES) - seen
    if missing:
        print("not run:", sorted(missing))
        failures += 1
    print(f"{len(got)} results checked, {failures} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
