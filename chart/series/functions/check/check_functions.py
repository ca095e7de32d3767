#!/usr/bin/env python3
"""Checks every function of the library against an independent computation
on the same data set: pandas rolling windows and exponential means where
they apply, the indicator definitions written out plainly elsewhere."""
import subprocess
import sys
from collections import defaultdict

import numpy as np
import pandas as pd


def main():
    dump, data = sys.argv[1], sys.argv[2]
    out = subprocess.run([dump, data], check=True, capture_output=True, text=True).stdout
    got = defaultdict(list)
    for line in out.splitlines():
        name, x, y = line.split(",")
        got[name].append((float(x), float(y)))

    d = pd.read_csv(data)
    x, o, h, l, c, v = (d[k].to_numpy(float) for k in ("date", "open", "high", "low", "close", "volume"))
    n = len(c)
    cs = pd.Series(c)
    want = {}

    def tail(series, start):
        return list(zip(x[start:], np.asarray(series)[start:]))

    want["ma10"] = tail(cs.rolling(10).mean(), 9)
    w5 = np.arange(1, 6)
    want["ma_wi5"] = tail(cs.rolling(5).apply(lambda a: (a * w5).sum() / w5.sum(), raw=True), 4)
    xs = pd.Series(x)
    want["ma_wx5"] = tail((cs * xs).rolling(5).sum() / xs.rolling(5).sum(), 4)
    want["ema10"] = tail(cs.ewm(span=10, adjust=False).mean(), 0)
    want["expavg"] = [(x[0], c[0])] + [(x[i], 0.7 * c[i - 1] + 0.3 * c[i]) for i in range(1, n)]
    sm = [cs[:10].mean()]
    for i in range(10, n):
        sm.append((sm[-1] * 9 + c[i]) / 10)
    want["smma10"] = list(zip(x[9:], sm))
    want["mom5"] = tail(cs - cs.shift(4), 4)
    want["momdiv5"] = tail(100 * cs / cs.shift(4), 4)
    want["perf"] = tail(100 * (cs - c[0]) / c[0], 0)
    want["pct"] = [(x[0], 0.0)] + tail(100 * (cs - cs.shift(1)) / cs.shift(1), 1)
    want["slope"] = [(x[0], 0.0)] + tail((cs - cs.shift(1)) / (xs - xs.shift(1)), 1)
    groups = [c[i:i + 5] for i in range(0, n - 4, 5)]
    centres = [(x[i] + x[i + 4]) / 2 for i in range(0, n - 4, 5)]
    want["rms5"] = [(m, np.sqrt((g ** 2).sum() / 4)) for m, g in zip(centres, groups)]
    want["std5"] = [(m, pd.Series(g).std(ddof=1)) for m, g in zip(centres, groups)]
    want["stdp5"] = [(m, pd.Series(g).std(ddof=0)) for m, g in zip(centres, groups)]
    want["var5"] = [(m, pd.Series(g).var(ddof=0)) for m, g in zip(centres, groups)]
    s = cs.std(ddof=1)
    want["skew"] = [(x[0], ((c - c.mean()) ** 3).sum() / ((n - 1) * s ** 3)), (x[-1], ((c - c.mean()) ** 3).sum() / ((n - 1) * s ** 3))]
    want["kurt"] = [(x[0], ((c - c.mean()) ** 4).sum() / ((n - 1) * s ** 4)), (x[-1], ((c - c.mean()) ** 4).sum() / ((n - 1) * s ** 4))]

    def rsi(style):
        res = []
        for i in range(13, n):
            up = down = 0.0
            if style == "oc":
                for t in range(i - 13, i + 1):
                    if o[t] > c[t]:
                        down += c[t]
                    else:
                        up += c[t]
            else:
                for t in range(i - 12, i + 1):
                    dd = c[t] - c[t - 1]
                    if dd < 0:
                        down -= dd
                    else:
                        up += dd
            up, down = up / 14, down / 14
            res.append((x[i], 100.0 if down == 0 else min(100, max(0, 100 - 100 / (abs(up / down) + 1)))))
        return res

    want["rsi_oc"], want["rsi_c"] = rsi("oc"), rsi("c")
    want["stoch14"] = [(x[i], 0.0 if h[i - 13:i + 1].max() == l[i - 13:i + 1].min() else
                        100 * (c[i] - l[i - 13:i + 1].min()) / (h[i - 13:i + 1].max() - l[i - 13:i + 1].min()))
                       for i in range(13, n)]
    macd = cs.ewm(span=12, adjust=False).mean() - cs.ewm(span=26, adjust=False).mean()
    signal = macd.ewm(span=9, adjust=False).mean()
    want["macd"], want["macd_signal"], want["macd_hist"] = tail(macd, 0), tail(signal, 0), tail(macd - signal, 0)
    vs = pd.Series(v)
    e1, e2 = vs.ewm(span=12, adjust=False).mean(), vs.ewm(span=26, adjust=False).mean()
    want["pvo"] = tail(100 * (e1 - e2) / e1, 0)

    # Parabolic SAR
    sar = [c[0], h[1]]
    long_, af, eph, epl = True, 0.02, h[0], l[0]
    for i in range(2, n):
        val = sar[i - 1] + af * ((eph if long_ else epl) - sar[i - 1])
        if long_ and l[i] < val:
            long_, val, epl, af = False, eph, l[i], 0.02
        elif not long_ and h[i] > val:
            long_, val, eph, af = True, epl, h[i], 0.02
        elif long_:
            if h[i] > eph:
                eph, af = h[i], min(af + 0.02, 0.2)
            val = min(val, l[i - 1], l[i - 2])
        else:
            if l[i] < epl:
                epl, af = l[i], min(af + 0.02, 0.2)
            val = max(val, h[i - 1], h[i - 2])
        sar.append(val)
    want["sar"] = list(zip(x[2:], sar[2:]))

    # ADX, DI lines, ATR
    tr = [h[0] - l[0]] + [max(h[i] - l[i], abs(h[i] - c[i - 1]), abs(l[i] - c[i - 1])) for i in range(1, n)]
    up = [0.0] + [0.0 if (l[i - 1] - l[i]) >= (h[i] - h[i - 1]) else max(h[i] - h[i - 1], 0) for i in range(1, n)]
    dn = [0.0] + [0.0 if (h[i] - h[i - 1]) >= (l[i - 1] - l[i]) else max(l[i - 1] - l[i], 0) for i in range(1, n)]
    P = 14
    s_tr, s_up, s_dn = sum(tr[1:P + 1]), sum(up[1:P + 1]), sum(dn[1:P + 1])
    diu, did = [], []
    for i in range(P, n):
        if i > P:
            s_tr, s_up, s_dn = s_tr - s_tr / P + tr[i], s_up - s_up / P + up[i], s_dn - s_dn / P + dn[i]
        diu.append(100 * s_up / s_tr if s_tr else 0.0)
        did.append(100 * s_dn / s_tr if s_tr else 0.0)
    want["di_up"], want["di_down"] = list(zip(x[P:], diu)), list(zip(x[P:], did))
    dx = [100 * abs(a - b) / (a + b) if a + b else 0.0 for a, b in zip(diu, did)]
    B = 2 * P - 2
    adx = [sum(dx[0:B - P + 1]) / (P - 1)]
    for i in range(B + 1, n):
        adx.append((dx[i - P] + (P - 1) * adx[-1]) / P)
    want["adx"] = list(zip(x[B:], adx))
    atr = [sum(tr[:P]) / P]
    for i in range(P, n):
        atr.append(((P - 1) * atr[-1] + tr[i]) / P)
    want["atr14"] = list(zip(x[P - 1:], atr))

    # On-balance volume, close location value, money flow
    obv = [v[0]]
    for i in range(1, n):
        obv.append(obv[-1] + (v[i] if c[i] > o[i] else -v[i]))
    want["obv"] = list(zip(x, obv))
    clv = np.array([1.0 if h[i] == l[i] else ((c[i] - l[i]) - (h[i] - c[i])) / (h[i] - l[i]) for i in range(n)])
    want["clv"] = list(zip(x, clv))
    want["clv_acc"] = list(zip(x, np.cumsum(clv * v)))
    mf = []
    for i in range(n):
        j0 = max(0, i - 21)
        S, V = (clv[j0:i + 1] * v[j0:i + 1]).sum(), v[j0:i + 1].sum()
        mf.append(S / V if V else S)
    want["mf21"] = list(zip(x, mf))

    # Awesome and accelerator oscillators
    med = pd.Series((h + l) / 2)
    ao = (med.rolling(5).mean() - med.rolling(34).mean()).to_numpy()
    want["ao"] = tail(ao, 33)
    aos = pd.Series(ao[33:])
    ac = (aos - aos.rolling(5).mean()).to_numpy()
    want["ac"] = list(zip(x[33 + 4:], ac[4:]))

    def smma(series, p):
        out = [series[:p].mean()]
        for i in range(p, len(series)):
            out.append((out[-1] * (p - 1) + series[i]) / p)
        return np.array(out)

    medv = (h + l) / 2
    jaw, teeth, lips = smma(medv, 13), smma(medv, 8), smma(medv, 5)
    want["jaw"] = list(zip(x[12:] + 8, jaw))
    want["teeth"] = list(zip(x[7:] + 5, teeth))
    want["lips"] = list(zip(x[4:] + 3, lips))
    k = len(jaw)
    want["gator_up"] = list(zip(x[12:] + 8, np.abs(jaw - teeth[:k])))
    want["gator_down"] = list(zip(x[12:] + 8, -np.abs(teeth[:k] - lips[:k])))

    # Bollinger bands: the average of the window ending at point i - 1
    sd = cs.rolling(10).std(ddof=0).to_numpy()
    ema = cs.ewm(span=10, adjust=False).mean().to_numpy()
    sma = cs.rolling(10).mean().to_numpy()
    want["boll_up"] = list(zip(x[9:], ema[9:] + 2 * sd[9:]))
    want["boll_low"] = list(zip(x[9:], ema[9:] - 2 * sd[9:]))
    want["bolls_up"] = list(zip(x[9:], sma[9:] + 2 * sd[9:]))
    want["bolls_low"] = list(zip(x[9:], sma[9:] - 2 * sd[9:]))

    typ = pd.Series((h + l + c) / 3)
    ta = typ.rolling(20).mean()
    md = typ.rolling(20).apply(lambda a: np.abs(a - a.mean()).mean(), raw=True)
    want["cci20"] = [(x[i], (typ[i] - ta[i]) / (0.015 * md[i])) for i in range(19, n) if md[i] != 0]

    raw = pd.Series([0.0 if h[i] == l[i] else (c[i] - o[i]) / (h[i] - l[i]) for i in range(n)])
    want["rvi"] = tail(raw.rolling(10).mean(), 9)
    want["rvi_signal"] = tail(raw.rolling(4).mean(), 3)

    idx = range(0, n, 5)
    want["cmp_open"] = [(x[min(i + 4, n - 1)], o[i]) for i in idx]
    want["cmp_high"] = [(x[min(i + 4, n - 1)], h[i:i + 5].max()) for i in idx]
    want["cmp_low"] = [(x[min(i + 4, n - 1)], l[i:i + 5].min()) for i in idx]
    want["cmp_close"] = [(x[min(i + 4, n - 1)], c[min(i + 4, n - 1)]) for i in idx]

    failures = 0
    for name in sorted(set(want) | set(got)):
        w, g = want.get(name), got.get(name)
        if w is None or g is None:
            print(f"{name}: {'not checked' if w is None else 'not computed'}")
            failures += 1
            continue
        if len(w) != len(g):
            print(f"{name}: {len(g)} points, expected {len(w)}")
            failures += 1
            continue
        bad = [(i, a, b) for i, (a, b) in enumerate(zip(g, w))
               if not (np.isclose(a[0], b[0], rtol=1e-12, atol=1e-9) and np.isclose(a[1], b[1], rtol=1e-9, atol=1e-9))]
        if bad:
            i, a, b = bad[0]
            print(f"{name}: {len(bad)} points differ, first at {i}: got {a}, expected {b}")
            failures += 1
    print(f"{len(want)} functions checked, {failures} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
