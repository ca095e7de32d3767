#!/usr/bin/python3
"""Reads the fills of a metafile as the published record layouts give them.

metafile_fills.py emf FILE X,Y ...
    Checks every record's size, then prints for each point the colour the
    file's gradient-fill triangles give it, as "X Y R G B" (8-bit channels),
    or "X Y none" when no triangle covers it.
metafile_fills.py wmf FILE
    Prints the colour of every solid brush the placeable Windows metafile
    creates, one "R G B" a line.
"""
import struct
import sys

EMR_EOF = 14
EMR_GRADIENTFILL = 118
GRADIENT_FILL_TRIANGLE = 2
META_CREATEBRUSHINDIRECT = 0x02FC


def emf_triangles(data):
    triangles = []
    at = 0
    while at < len(data):
        kind, size = struct.unpack_from('<II', data, at)
        if size < 8 or size % 4 or at + size > len(data):
            sys.exit('record at %d has a bad size %d' % (at, size))
        if kind == EMR_GRADIENTFILL:
            nver, ntri, mode = struct.unpack_from('<III', data, at + 24)
            if mode != GRADIENT_FILL_TRIANGLE:
                sys.exit('gradient mode %d' % mode)
            vertices = [struct.unpack_from('<iiHHHH', data, at + 36 + 16 * i) for i in range(nver)]
            indexes = struct.unpack_from('<%dI' % (3 * ntri), data, at + 36 + 16 * nver)
            if 36 + 16 * nver + 12 * ntri > size:
                sys.exit('gradient record shorter than its triangles')
            for k in range(ntri):
                triangles.append([vertices[i] for i in indexes[3 * k:3 * k + 3]])
        at += size
        if kind == EMR_EOF:
            break
    if at != len(data):
        sys.exit('bytes after the end record')
    return triangles


def shade(triangles, x, y):
    for (x1, y1, *c1), (x2, y2, *c2), (x3, y3, *c3) in triangles:
        det = (y2 - y3) * (x1 - x3) + (x3 - x2) * (y1 - y3)
        if det == 0:
            continue
        a = ((y2 - y3) * (x - x3) + (x3 - x2) * (y - y3)) / det
        b = ((y3 - y1) * (x - x3) + (x1 - x3) * (y - y3)) / det
        c = 1 - a - b
        if min(a, b, c) < -1e-9:
            continue
        return [round((a * p + b * q + c * r) / 256) for p, q, r in zip(c1[:3], c2[:3], c3[:3])]
    return None


def wmf_brushes(data):
    at = 22 + 18  # placeable header, then the metafile header
    colours = []
    while at + 6 <= len(data):
        words, function = struct.unpack_from('<IH', data, at)
        if words < 3:
            sys.exit('record at %d has a bad size' % at)
        if function == META_CREATEBRUSHINDIRECT:
            style, colour = struct.unpack_from('<HI', data, at + 6)
            if style == 0:
                colours.append((colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF))
        at += 2 * words
    return colours


def main():
    form, name = sys.argv[1], sys.argv[2]
    data = open(name, 'rb').read()
    if form == 'emf':
        triangles = emf_triangles(data)
        for point in sys.argv[3:]:
            x, y = (float(v) for v in point.split(','))
            colour = shade(triangles, x, y)
            print(point.replace(',', ' '), ' '.join(map(str, colour)) if colour else 'none')
    else:
        for colour in wmf_brushes(data):
            print(*colour)


main()
