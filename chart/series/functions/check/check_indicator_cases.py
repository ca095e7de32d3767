#!/usr/bin/env python3
"""Checks the statistical, oscillator, trend and volume indicators over a
table of cases: random price bars of several lengths and periods, and the
edges (fewer points than the period, null points, bars whose high equals
their low, zero and missing volumes). The expected values are the
indicator definitions written out plainly with numpy and pandas."""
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
