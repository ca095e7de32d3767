#!/usr/bin/python3
"""Reads the texts of a metafile as the published record layouts give them.

metafile_texts.py emf|wmf FILE
    Prints every text the file draws, one "ESCAPEMENT TEXT" a line, with the
    escapement (tenths of a degree) of the font selected when it is drawn.
"""
import struct
import sys

EMR_EOF = 14
EMR_SELECTOBJECT = 37
EMR_EXTCREATEFONTINDIRECTW = 82
EMR_EXTTEXTOUTW = 84

META_SELECTOBJECT = 0x012D
META_DELETEOBJECT = 0x01F0
META_CREATEFONTINDIRECT = 0x02FB
META_EXTTEXTOUT = 0x0A32
META_TEXTOUT = 0x0521
# Every record that takes a slot of the object table.
META_CREATES = {0x02FA, 0x02FC, 0x02FB, 0x0142, 0x01F9, 0x00F7, 0x06FF}
ETO_OPAQUE = 0x0002
ETO_CLIPPED = 0x0004


def emf_texts(data):
    fonts, current, at = {}, 0, 0
    while at + 8 <= len(data):
        kind, size = struct.unpack_from('<II', data, at)
        if size < 8 or size % 4 or at + size > len(data):
            sys.exit('record at %d has a bad size %d' % (at, size))
        if kind == EMR_EXTCREATEFONTINDIRECTW:
            slot, escapement = struct.unpack_from('<I8xi', data, at + 8)
            fonts[slot] = escapement
        elif kind == EMR_SELECTOBJECT:
            slot, = struct.unpack_from('<I', data, at + 8)
            if slot & 0x80000000:
                current = 0
            elif slot in fonts:
                current = fonts[slot]
        elif kind == EMR_EXTTEXTOUTW:
            count, offset = struct.unpack_from('<II', data, at + 36 + 8)
            text = data[at + offset:at + offset + 2 * count].decode('utf-16-le')
            print(current, text)
        at += size
        if kind == EMR_EOF:
            break


def wmf_texts(data):
    table, current = [], 0
    at = 22 + 18  # placeable header, then the metafile header
    while at + 6 <= len(data):
        words, function = struct.unpack_from('<IH', data, at)
        if words < 3:
            sys.exit('record at %d has a bad size' % at)
        params = at + 6
        if function in META_CREATES:
            # An object takes the lowest free slot; a font's escapement
            # follows its height and width.
            if function == META_CREATEFONTINDIRECT:
                entry = ('font', struct.unpack_from('<4xh', data, params)[0])
            else:
                entry = ('other', None)
            if None in table:
                table[table.index(None)] = entry
            else:
                table.append(entry)
        elif function == META_DELETEOBJECT:
            slot, = struct.unpack_from('<H', data, params)
            table[slot] = None
        elif function == META_SELECTOBJECT:
            slot, = struct.unpack_from('<H', data, params)
            if table[slot][0] == 'font':
                current = table[slot][1]
        elif function == META_EXTTEXTOUT:
            count, options = struct.unpack_from('<4xHH', data, params)
            start = params + 8 + (8 if options & (ETO_OPAQUE | ETO_CLIPPED) else 0)
            print(current, data[start:start + count].decode('latin-1'))
        elif function == META_TEXTOUT:
            count, = struct.unpack_from('<H', data, params)
            print(current, data[params + 2:params + 2 + count].decode('latin-1'))
        at += 2 * words


def main():
    form, name = sys.argv[1], sys.argv[2]
    data = open(name, 'rb').read()
    if form == 'emf':
        emf_texts(data)
    else:
        wmf_texts(data)


main()
