#!/usr/bin/env python3
"""Checks the statistical, oscillator, trend, volume, band, Williams and
compression indicators over a table of cases: random price bars of
several lengths and periods, and the edges (fewer points than the period,
null points, bars whose high equals their low, zero and missing volumes,
calendar groups across gaps). The expected values are the indicator
definitions written out plainly with numpy and pandas."""
import datetime
import subprocess
import sys
import tempfile
from collections import defaultdict

import numpy as np
import pandas as pd


def round_even(v):
    # Python's round() sends halves to the even neighbour.
    return int(round(v))


def ema(values, span):
    return pd.Series(values, dtype=float).ewm(span=span, adjust=False).mean().to_numpy()


# ---- expected values, each a dict line -> list of (x, y)

def statistic(kind, c, nulls, period, complete, include_nulls):
    def value(v):
        n = len(v)
        if kind == "RMS":
            return 0.0 if n < 2 else np.sqrt((v ** 2).sum() / (n if complete else n - 1))
        if kind == "StdDev":
            if n <= 1:
                return 0.0
            q = (n * (v ** 2).sum() - v.sum() ** 2) / (n * n if complete else n * (n - 1))
            return 0.0 if q < 0 else np.sqrt(q)
        if kind == "Variance":
            return 0.0 if n == 0 else ((v - v.mean()) ** 2).sum() / n
        power = 3 if kind == "Skewness" else 4
        s = pd.Series(c).std(ddof=1) if len(c) > 1 else 0.0
        d = (len(c) - 1) * s ** power
        return 0.0 if d == 0 else ((c - c.mean()) ** power).sum() / d

    def window(a, b):
        keep = [i for i in range(a, b) if include_nulls or not nulls[i]]
        return c[keep]

    if kind in ("Skewness", "Kurtosis") or period == 0:
        return {"main_y": [value(window(0, len(c)))]}
    p = round_even(period)
    return {"main_y_groups": [value(window(i, i + p)) for i in range(0, len(c) - p + 1, p)]}


def rsi(x, o, c, period, close_style):
    out = []
    p = round_even(period)
    for last in range(p - 1, len(c)):
        first = last - p + 1
        up = down = 0.0
        if close_style:
            for t in range(first + 1, last + 1):
                d = c[t] - c[t - 1]
                if d < 0:
                    down -= d
                else:
                    up += d
        else:
            for t in range(first, last + 1):
                if o[t] > c[t]:
                    down += c[t]
                else:
                    up += c[t]
        up, down = up / p, down / p
        out.append((x[last], 100.0 if down == 0 else min(100.0, max(0.0, 100 - 100 / (abs(up / down) + 1)))))
    return {"main": out}


def stochastic(x, h, l, c, period):
    p = round_even(period)
    out = []
    for last in range(p - 1, len(c)):
        lo, hi = l[last - p + 1:last + 1].min(), h[last - p + 1:last + 1].max()
        out.append((x[last], 0.0 if lo == hi else 100 * (c[last] - lo) / (hi - lo)))
    return {"main": out}


def macd(x, c, period, period2, period3):
    if len(c) <= 1:
        return {"main": [], "signal": [], "hist": []}
    line = ema(c, period2) - ema(c, period)
    signal = ema(line, period3)
    return {"main": list(zip(x, line)), "signal": list(zip(x, signal)), "hist": list(zip(x, line - signal))}


def pvo(x, v, period, period2, percent):
    # The exponential averages give nothing for fewer than 2 points, so
    # there is no difference to take either.
    if len(v) < 2 or period <= 0:
        return {"main": []}
    e1, e2 = ema(v, period), ema(v, period2)
    out = []
    for i in range(len(v)):
        r = e1[i] - e2[i] if not percent else ((e1[i] - e2[i]) / e1[i] if e1[i] != 0 else e2[i])
        out.append((x[i], r * 100))
    return {"main": out}


def sar(x, h, l, c, af0, ms):
    n = len(c)
    if n <= 2:
        return {"main": []}
    s = [c[0], h[1]]
    long_, af, eph, epl = True, af0, h[0], l[0]
    for i in range(2, n):
        val = s[i - 1] + af * ((eph if long_ else epl) - s[i - 1])
        if long_ and l[i] < val:
            long_, val, epl, af = False, eph, l[i], af0
        elif not long_ and h[i] > val:
            long_, val, eph, af = True, epl, h[i], af0
        elif long_:
            if h[i] > eph:
                eph, af = h[i], min(af + af0, ms)
            val = min(val, l[i - 1], l[i - 2])
        else:
            if l[i] < epl:
                epl, af = l[i], min(af + af0, ms)
            val = max(val, h[i - 1], h[i - 2])
        s.append(val)
    return {"main": list(zip(x[2:], s[2:]))}


def true_ranges(h, l, c):
    return [h[0] - l[0]] + [max(h[i] - l[i], abs(h[i] - c[i - 1]), abs(l[i] - c[i - 1])) for i in range(1, len(c))]


def adx(x, h, l, c, period):
    n = len(c)
    empty = {"main": [], "di_up": [], "di_down": []}
    if period < 2 or 2 * period > n:
        return empty
    p = round_even(period)
    tr = true_ranges(h, l, c)
    up = [0.0] + [0.0 if l[i - 1] - l[i] >= h[i] - h[i - 1] else max(h[i] - h[i - 1], 0) for i in range(1, n)]
    dn = [0.0] + [0.0 if h[i] - h[i - 1] >= l[i - 1] - l[i] else max(l[i - 1] - l[i], 0) for i in range(1, n)]
    s_tr, s_up, s_dn = sum(tr[1:p + 1]), sum(up[1:p + 1]), sum(dn[1:p + 1])
    diu, did = [], []
    for i in range(p, n):
        if i > p:
            s_tr = s_tr - s_tr / period + tr[i]
            s_up = s_up - s_up / period + up[i]
            s_dn = s_dn - s_dn / period + dn[i]
        # No movement at all: no direction either (0).
        diu.append(100 * s_up / s_tr if s_tr else 0.0)
        did.append(100 * s_dn / s_tr if s_tr else 0.0)

    def dx(k):
        a, b = diu[k - p], did[k - p]
        return 0.0 if a + b == 0 else 100 * abs(a - b) / (a + b)

    b = round_even(2 * period - 2)
    out = []
    for i in range(b, n):
        if i == b:
            val = sum(dx(k) for k in range(p, b + 1)) / (period - 1)
        else:
            val = (dx(i) + (period - 1) * val) / period
        out.append((x[i], val))
    return {"main": out, "di_up": list(zip(x[p:], diu)), "di_down": list(zip(x[p:], did))}


def atr(x, h, l, c, period):
    n = len(c)
    if period < 1 or n < period:
        return {"main": []}
    k = round_even(period)
    tr = true_ranges(h, l, c)
    s, out = 0.0, []
    for i in range(n):
        if i < k - 1:
            s += tr[i]
            continue
        s = (s + tr[i]) / period if i == k - 1 else ((period - 1) * s + tr[i]) / period
        out.append((x[i], s))
    return {"main": out}


def obv(x, o, c, v):
    out, r = [], 0.0
    for i in range(min(len(c), len(v))):
        r = v[i] if i == 0 else (r + v[i] if c[i] > o[i] else r - v[i])
        out.append((x[i], r))
    return {"main": out}


def clv_values(h, l, c, v):
    m = [1.0 if h[i] == l[i] else ((c[i] - l[i]) - (h[i] - c[i])) / (h[i] - l[i]) for i in range(len(c))]
    return [m[i] * v[i] if i < len(v) else m[i] for i in range(len(c))]


def clv(x, h, l, c, v, accumulate):
    m = clv_values(h, l, c, v)
    if accumulate:
        m = list(np.cumsum(m))
    return {"main": list(zip(x, m))}


def money_flow(x, h, l, c, v, period):
    if len(v) == 0:
        return {"main": []}
    m = clv_values(h, l, c, v)
    p = round_even(period)
    out = []
    for i in range(len(c)):
        js = range(max(0, i - p), i + 1)
        s = sum(m[j] for j in js)
        vol = sum(v[j] for j in js if j < len(v))
        out.append((x[i], s / vol if vol != 0 else s))
    return {"main": out}


RED, GREEN, BLUE = 0x0000FF, 0x008000, 0xFF0000


def rise_fall(values, first_colour, by_size=False):
    """Each new bar red when it does not rise above the bar before (by size
    with by_size), else green; the second bar recolours the first; the
    first takes the series colour."""
    size = abs if by_size else (lambda a: a)
    cols = []
    for n, v in enumerate(values):
        if n == 0:
            c = first_colour
        elif n == 1:
            c = RED if size(values[0]) > size(v) else GREEN
            cols[0] = c
        else:
            c = RED if size(v) <= size(values[n - 1]) else GREEN
        cols.append(c)
    return cols


def sma_at(v, p):
    """index of the window's last point -> mean of the p values ending there."""
    return {i: float(np.mean(v[i - p + 1:i + 1])) for i in range(p - 1, len(v))}


def smma(v, p):
    """Smoothed average: the first window's mean, then
    (prev * p - prev + next) / p; each at its window's last point."""
    out = {}
    if len(v) < p:
        return out
    prev = float(np.mean(v[:p]))
    out[p - 1] = prev
    for i in range(p, len(v)):
        prev = (prev * p - prev + v[i]) / p
        out[i] = prev
    return out


def coloured(points, first_colour, by_size=False):
    cols = rise_fall([y for _, y in points], first_colour, by_size)
    return points, [(x, c) for (x, _), c in zip(points, cols)]


def awesome(x, h, l, period):
    if period < 1 or len(x) < 34:
        return []
    med = (h + l) / 2
    a, b = sma_at(med, 5), sma_at(med, 34)
    return [(x[i], a[i] - b[i]) for i in range(len(x)) if i in a and i in b]


def oscillator(cls, x, h, l, period, plain):
    if plain or period < 1 or len(x) < 34:
        pts = []
    elif cls == "AO":
        pts = awesome(x, h, l, period)
    else:
        ao = awesome(x, h, l, 1)
        ma = sma_at(np.array([y for _, y in ao]), 5)
        pts = [(ao[j][0], ao[j][1] - ma[j]) for j in range(len(ao)) if j in ma]
    main, cols = coloured(pts, GREEN)
    return {"main": main, "main_color": cols}


def alligator_lines(x, med):
    if len(x) < 13:
        return [], [], []
    return [[(x[i] + shift, y) for i, y in sorted(smma(med, p).items())] for p, shift in ((13, 8), (8, 5), (5, 3))]


def alligator(x, med):
    jaw, teeth, lips = alligator_lines(x, med)
    return {"main": jaw, "teeth": teeth, "lips": lips}


def gator(x, med):
    jaw, teeth, lips = alligator_lines(x, med)
    up = [(jaw[i][0], abs(jaw[i][1] - teeth[i][1])) for i in range(len(jaw))]
    down = [(jaw[i][0], -abs(teeth[i][1] - lips[i][1])) for i in range(len(jaw))]
    up, up_cols = coloured(up, GREEN, True)
    down, down_cols = coloured(down, GREEN, True)
    return {"main": up, "main_color": up_cols, "bottom": down, "bottom_color": down_cols}


def bollinger(x, v, period, exponential, deviation):
    p = round_even(period)
    upper, lower = [], []
    if period > 0 and p >= 1:
        k = 2 / (period + 1)
        e = [v[0]]
        for a in v[1:]:
            e.append(k * a + (1 - k) * e[-1])
        for i in range(p, len(v) + 1):
            w = v[i - p:i]
            q = (p * (w ** 2).sum() - w.sum() ** 2) / (p * p)
            sd = np.sqrt(q) if q > 0 else 0.0
            avg = e[i - 1] if exponential else float(np.mean(w))
            upper.append((x[i - 1], avg + deviation * sd))
            lower.append((x[i - 1], avg - deviation * sd))
    return {"main": upper, "lower": lower}


def cci(x, typ, period, constant):
    p = round_even(period)
    out = []
    if p >= 1 and len(typ) >= p:
        c = constant if constant != 0 else 1.0
        for i in range(p - 1, len(typ)):
            w = typ[i - p + 1:i + 1]
            a = float(np.mean(w))
            md = np.abs(a - w).sum() / p
            if md != 0:
                out.append((x[i], (typ[i] - a) / (c * md)))
    return {"main": out}


def rvi(x, o, h, l, c, period, plain):
    if plain or period < 2 or len(c) < period:
        return {"main": [], "signal": []}
    r = np.array([0.0 if h[i] == l[i] else (c[i] - o[i]) / (h[i] - l[i]) for i in range(len(c))])
    p = round_even(period)
    main = [(x[i], y) for i, y in sorted(sma_at(r, p).items())]
    signal = [(x[i], y) for i, y in sorted(sma_at(r, 4).items())]
    return {"main": main, "signal": signal}


def decode(d):
    """A day count from 30 December 1899 with its time of day, to the
    millisecond."""
    total = round(d * 86400000)
    day, ms = divmod(total, 86400000)
    t = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=day, milliseconds=ms)
    return t


COMPRESS_KEYS = [
    lambda t, d: int(np.trunc(d)),         # day
    lambda t, d: t.isoweekday(),           # week: Monday 1 .. Sunday 7
    lambda t, d: t.month,
    lambda t, d: (t.month - 1) // 2,
    lambda t, d: (t.month - 1) // 3,
    lambda t, d: t.year,
    lambda t, d: t.second,
    lambda t, d: t.second // 10,
    lambda t, d: t.minute,
    lambda t, d: t.minute // 2,
    lambda t, d: t.minute // 5,
    lambda t, d: t.minute // 10,
    lambda t, d: t.minute // 15,
    lambda t, d: t.minute // 20,
    lambda t, d: t.minute // 30,
    lambda t, d: t.hour,
    lambda t, d: t.hour // 2,
    lambda t, d: t.hour // 3,
    lambda t, d: t.hour // 6,
    lambda t, d: t.hour // 12,
]
WEEK = 1


def compress(x, o, h, l, c, plain, period, kind):
    if plain:
        o = h = l = c
    n = round_even(period)
    bars = []  # [date, open, high, low, close]
    prev = 0
    for i in range(len(x)):
        if n != 0:
            new = i % n == 0
        else:
            key = COMPRESS_KEYS[kind](decode(x[i]), x[i])
            new = (key < prev) if kind == WEEK else (key != prev)
            prev = key
        if i == 0 or new:
            bars.append([x[i], o[i], h[i], l[i], c[i]])
        else:
            b = bars[-1]
            b[0], b[4] = x[i], c[i]
            b[2], b[3] = max(b[2], h[i]), min(b[3], l[i])
    return {"main": [(b[0], b[4]) for b in bars], "open": [(b[0], b[1]) for b in bars],
            "high": [(b[0], b[2]) for b in bars], "low": [(b[0], b[3]) for b in bars]}


def dated(rng, n, unit, most):
    """n random bars whose dates step 1 .. most units (a whole number of
    milliseconds each) from a random day in 2020-2030."""
    x, o, h, l, c = bars(rng, n)
    start = 43831 + int(rng.integers(0, 3650))
    steps = rng.integers(1, most + 1, n - 1) * unit
    ms = np.concatenate([[0], np.cumsum(steps)])
    return (start + ms / 86400000.0, o, h, l, c)


# ---- the cases

def bars(rng, n, flat=0.0):
    """n random bars, dated from a random day; with flat, that share of
    them has high = low = open = close."""
    x = 40000 + rng.integers(0, 1000) + np.arange(n, dtype=float)
    c = 100 + np.cumsum(rng.normal(0, 2, n))
    o = c + rng.normal(0, 1.5, n)
    h = np.maximum(o, c) + rng.uniform(0, 2, n)
    l = np.minimum(o, c) - rng.uniform(0, 2, n)
    for i in range(n):
        if rng.random() < flat:
            o[i] = h[i] = l[i] = c[i]
    return x, o, h, l, c


def build_cases():
    rng = np.random.default_rng(20261216)
    cases = []

    def add(name, cls, data, settings=None, volume=None, nulls=None):
        x, o, h, l, c = data
        settings = settings or {}
        nulls = nulls if nulls is not None else [0] * len(c)
        volume = [] if volume is None else list(volume)
        cases.append((name, cls, settings, x, o, h, l, c, nulls, volume))

    for k in range(4):
        n = int(rng.integers(25, 70))
        d = bars(rng, n, flat=0.15 if k == 3 else 0.0)
        vol = rng.integers(0, 5000, n).astype(float)
        if k == 2:
            vol[rng.integers(0, n, 5)] = 0
        # Statistics, whole and by period, both forms; nulls left in and out.
        nulls = [1 if rng.random() < 0.1 else 0 for _ in range(n)]
        for kind in ("RMS", "StdDev", "Variance", "Skewness", "Kurtosis"):
            for period in (0, 5):
                for complete in (0, 1):
                    if complete and kind not in ("RMS", "StdDev"):
                        continue
                    for inc in (1, 0):
                        add(f"{kind}_{k}_{period}_{complete}_{inc}", kind, d,
                            {"Period": period, "Complete": complete, "IncludeNulls": inc}, nulls=nulls)
        for period in (1, 3, 9, 14):
            add(f"RSIoc_{k}_{period}", "RSI", d, {"Period": period})
            add(f"RSIc_{k}_{period}", "RSI", d, {"Period": period, "Close": 1})
            add(f"Stoch_{k}_{period}", "Stochastic", d, {"Period": period})
        for p1, p2, p3 in ((26, 12, 9), (10, 4, 3), (7, 7, 2)):
            add(f"MACD_{k}_{p1}_{p2}_{p3}", "MACD", d, {"Period": p1, "Period2": p2, "Period3": p3})
        for p1, p2, pct in ((12, 26, 1), (5, 9, 0), (3, 20, 1)):
            add(f"PVO_{k}_{p1}_{p2}_{pct}", "PVO", d, {"Period": p1, "Period2": p2, "Percentage": pct}, volume=vol + 1)
        for af, ms in ((0.02, 0.2), (0.05, 0.1), (0.1, 0.4)):
            add(f"SAR_{k}_{af}_{ms}", "SAR", d, {"AF": af, "MS": ms})
        for period in (14, 5, 2.5, 3.5, 2):
            add(f"ADX_{k}_{period}", "ADX", d, {"Period": period})
        for period in (14, 1, 2.5, 3.5, 7):
            add(f"ATR_{k}_{period}", "ATR", d, {"Period": period})
        add(f"OBV_{k}", "OBV", d, volume=vol)
        add(f"OBVshort_{k}", "OBV", d, volume=vol[: n // 2])
        for acc in (1, 0):
            add(f"CLV_{k}_{acc}", "CLV", d, {"Accumulate": acc}, volume=vol)
            add(f"CLVshort_{k}_{acc}", "CLV", d, {"Accumulate": acc}, volume=vol[: n // 3])
            add(f"CLVnovol_{k}_{acc}", "CLV", d, {"Accumulate": acc})
        for period in (21, 3, 4.5, 0):
            add(f"MF_{k}_{period}", "MoneyFlow", d, {"Period": period}, volume=vol)
        add(f"MFshort_{k}", "MoneyFlow", d, {"Period": 5}, volume=vol[: n // 2])
        add(f"MFzero_{k}", "MoneyFlow", d, {"Period": 5}, volume=np.zeros(n))
        add(f"MFnovol_{k}", "MoneyFlow", d, {"Period": 5})

    # Fewer points than the period.
    short = bars(rng, 4)
    for cls, settings in (("RSI", {"Period": 6}), ("Stochastic", {"Period": 5}), ("ADX", {"Period": 3}),
                          ("ATR", {"Period": 5}), ("SAR", {}), ("MACD", {}), ("StdDev", {"Period": 0}),
                          ("Skewness", {}), ("RMS", {"Period": 0})):
        add(f"short_{cls}", cls, short, settings)
    one = bars(rng, 1)
    for cls in ("MACD", "SAR", "ATR", "RMS", "StdDev", "Variance", "Skewness", "Kurtosis"):
        add(f"one_{cls}", cls, one, {"Period": 1} if cls == "ATR" else {})
    add("one_PVO", "PVO", one, volume=[10.0])
    zero = bars(rng, 12)
    add("zero_PVO", "PVO", zero, volume=np.zeros(12))
    add("zero_PVO_plain", "PVO", zero, {"Percentage": 0}, volume=np.zeros(12))
    add("zero_OBV", "OBV", zero, volume=np.zeros(12))
    # Every bar flat: no range, no movement.
    x, o, h, l, c = bars(rng, 30)
    flat = (x, c.copy(), c.copy(), c.copy(), c.copy())
    for cls, settings in (("Stochastic", {"Period": 5}), ("ADX", {"Period": 4}), ("ATR", {"Period": 4}),
                          ("SAR", {}), ("RSI", {"Period": 4}), ("RSI", {"Period": 4, "Close": 1})):
        add(f"flat_{cls}_{len(cases)}", cls, flat, settings)
    add("flat_CLV", "CLV", flat, {"Accumulate": 0}, volume=np.arange(30.0))
    add("flat_MF", "MoneyFlow", flat, {"Period": 4}, volume=np.arange(30.0))
    # A constant series: no deviation, so no skewness nor kurtosis.
    const = (x, np.full(30, 7.0), np.full(30, 7.0), np.full(30, 7.0), np.full(30, 7.0))
    add("const_Skewness", "Skewness", const)
    add("const_Kurtosis", "Kurtosis", const)

    # Band, Williams and compression indicators.
    for k in range(4):
        n = int(rng.integers(36, 80))
        d = bars(rng, n, flat=0.2 if k == 3 else 0.0)
        nulls = [1 if rng.random() < 0.1 else 0 for _ in range(n)]
        for cls in ("AO", "AC"):
            add(f"{cls}_{k}", cls, d, {"Period": 1})
            add(f"{cls}p0_{k}", cls, d, {"Period": 0})
            add(f"{cls}plain_{k}", cls, d, {"Plain": 1})
        add(f"Alligator_{k}", "Alligator", d)
        add(f"Alligatorplain_{k}", "Alligator", d, {"Plain": 1})
        add(f"Gator_{k}", "Gator", d)
        for period, exp, dev in ((10, 1, 2), (10, 0, 2), (5, 1, 0), (7, 0, 1.5), (4.5, 1, 2.5), (2, 0, 3)):
            add(f"Boll_{k}_{period}_{exp}_{dev}", "Bollinger", d,
                {"Plain": 1, "Period": period, "Exponential": exp, "Deviation": dev}, nulls=nulls)
        add(f"Bollbars_{k}", "Bollinger", d, {"Period": 6, "Exponential": 0})
        for period, const_ in ((20, 0.015), (5, 0.015), (4.5, 0.03), (7, 0)):
            add(f"CCI_{k}_{period}_{const_}", "CCI", d, {"Period": period, "Constant": const_})
        add(f"CCIplain_{k}", "CCI", d, {"Plain": 1, "Period": 6})
        for period in (10, 2, 5, 1):
            add(f"RVI_{k}_{period}", "RVI", d, {"Period": period})
        add(f"RVIplain_{k}", "RVI", d, {"Plain": 1, "Period": 4})
        for period in (3, 1, 2.5, 3.5, 7):
            add(f"Cmpn_{k}_{period}", "Compress", d, {"Period": period})
        add(f"Cmpnplain_{k}", "Compress", d, {"Period": 4, "Plain": 1})
    # Calendar groups: each key over dates stepping in a unit that makes it
    # change now and then, with gaps of several units.
    day, minute, second = 86400000, 60000, 1000
    for kind, unit, most in ((0, day // 4, 3), (1, day, 4), (1, day, 10), (2, day, 20), (2, day, 200),
                             (3, day, 25), (4, day, 40), (5, day, 90), (6, second // 4, 3), (7, second, 6),
                             (8, second * 7, 6), (9, minute // 2, 3), (10, minute, 3), (11, minute, 5),
                             (12, minute, 6), (13, minute, 8), (14, minute, 12), (15, minute * 7, 6),
                             (16, minute * 20, 6), (17, minute * 30, 5), (18, minute * 60, 4), (19, minute * 60, 8)):
        d = dated(rng, int(rng.integers(20, 60)), unit, most)
        add(f"Cmpcal_{kind}_{unit}_{most}", "Compress", d, {"Period": 0, "Compress": kind})
        if kind in (1, 2):
            add(f"Cmpcalplain_{kind}_{most}", "Compress", d, {"Period": 0, "Compress": kind, "Plain": 1})

    # Short sources and flat or constant prices.
    for m in (33, 34, 37, 38, 12, 13):
        d = bars(rng, m)
        for cls in ("AO", "AC", "Alligator", "Gator"):
            add(f"len{m}_{cls}", cls, d)
    for m, period in ((10, 10), (9, 10), (2, 2), (3, 2)):
        d = bars(rng, m)
        add(f"len{m}_Boll_{period}", "Bollinger", d, {"Plain": 1, "Period": period})
        add(f"len{m}_Bolls_{period}", "Bollinger", d, {"Plain": 1, "Period": period, "Exponential": 0})
        add(f"len{m}_CCI_{period}", "CCI", d, {"Period": period})
        add(f"len{m}_RVI_{period}", "RVI", d, {"Period": period})
    add("flat_CCI", "CCI", flat, {"Period": 5})
    add("flat_RVI", "RVI", flat, {"Period": 3})
    add("flat_Boll", "Bollinger", flat, {"Plain": 1, "Period": 5})
    add("flat_Gator", "Gator", flat)
    add("flat_AO", "AO", flat)
    add("const_CCIplain", "CCI", const, {"Plain": 1, "Period": 4})
    return cases


def expected(case):
    name, cls, k, x, o, h, l, c, nulls, v = case
    v = np.asarray(v, dtype=float)
    period = float(k.get("Period", 0))
    if cls in ("RMS", "StdDev", "Variance", "Skewness", "Kurtosis"):
        return statistic(cls, c, nulls, period, bool(k.get("Complete", 0)), bool(k.get("IncludeNulls", 1)))
    if cls == "RSI":
        return rsi(x, o, c, period, bool(k.get("Close", 0)))
    if cls == "Stochastic":
        return stochastic(x, h, l, c, period)
    if cls == "MACD":
        return macd(x, c, k.get("Period", 26), k.get("Period2", 12), k.get("Period3", 9))
    if cls == "PVO":
        return pvo(x[: len(v)], v, k.get("Period", 12), k.get("Period2", 26), bool(k.get("Percentage", 1)))
    if cls == "SAR":
        return sar(x, h, l, c, k.get("AF", 0.02), k.get("MS", 0.2))
    if cls == "ADX":
        return adx(x, h, l, c, k.get("Period", 14))
    if cls == "ATR":
        return atr(x, h, l, c, k.get("Period", 14))
    if cls == "OBV":
        return obv(x, o, c, v)
    if cls == "CLV":
        return clv(x, h, l, c, v, bool(k.get("Accumulate", 1)))
    if cls == "MoneyFlow":
        return money_flow(x, h, l, c, v, k.get("Period", 21))
    plain = bool(k.get("Plain", 0))
    if cls in ("AO", "AC"):
        return oscillator(cls, x, h, l, k.get("Period", 1), plain)
    med = c if plain else (h + l) / 2
    if cls == "Alligator":
        return alligator(x, med)
    if cls == "Gator":
        return gator(x, med)
    if cls == "Bollinger":
        return bollinger(x, c, k.get("Period", 10), bool(k.get("Exponential", 1)), k.get("Deviation", 2))
    if cls == "CCI":
        return cci(x, c if plain else (h + l + c) / 3, k.get("Period", 20), k.get("Constant", 0.015))
    if cls == "RVI":
        return rvi(x, o, h, l, c, k.get("Period", 10), plain)
    if cls == "Compress":
        return compress(x, o, h, l, c, plain, k.get("Period", 0), int(k.get("Compress", 1)))
    raise ValueError(cls)


def case_line(case):
    name, cls, k, x, o, h, l, c, nulls, v = case
    head = " ".join([name, cls] + [f"{a}={b!r}" for a, b in k.items()])
    rows = ";".join(f"{x[i]!r},{o[i]!r},{h[i]!r},{l[i]!r},{c[i]!r},{nulls[i]}" for i in range(len(c)))
    return f"{head} | {rows} | " + ";".join(repr(float(a)) for a in v)


def close(a, b):
    return np.isclose(a, b, rtol=1e-9, atol=1e-9)


def compare(name, want, got):
    problems = []
    for line, w in want.items():
        if line == "main_y":
            ys = [y for _, y in got.get("main", [])]
            if not ys or not all(close(y, w[0]) for y in ys):
                problems.append(f"main: got {ys[:3]}, expected every value {w[0]}")
            continue
        if line == "main_y_groups":
            ys = [y for _, y in got.get("main", [])]
            if len(ys) != len(w) or not all(close(a, b) for a, b in zip(ys, w)):
                problems.append(f"main: got {ys[:4]} ({len(ys)}), expected {w[:4]} ({len(w)})")
            continue
        g = got.get(line, [])
        if len(g) != len(w):
            problems.append(f"{line}: {len(g)} points, expected {len(w)}")
            continue
        bad = [i for i, (a, b) in enumerate(zip(g, w)) if not (close(a[0], b[0]) and close(a[1], b[1]))]
        if bad:
            i = bad[0]
            problems.append(f"{line}: {len(bad)} points differ, first at {i}: got {g[i]}, expected {w[i]}")
    return [f"{name}: {p}" for p in problems]


def main():
    dump = sys.argv[1]
    cases = build_cases()
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        for case in cases:
            f.write(case_line(case) + "\n")
        path = f.name
    out = subprocess.run([dump, path], check=True, capture_output=True, text=True).stdout
    got = defaultdict(lambda: defaultdict(list))
    ended = set()
    for row in out.splitlines():
        name, line, x, y = row.split(",")
        if line == "end":
            ended.add(name)
        else:
            got[name][line].append((float(x), float(y)))
    failures = []
    for case in cases:
        if case[0] not in ended:
            failures.append(f"{case[0]}: not computed")
            continue
        failures += compare(case[0], expected(case), got[case[0]])
    for f in failures:
        print(f)
    print(f"{len(cases)} cases checked, {len(failures)} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
