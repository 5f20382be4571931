#!/usr/bin/env python3
"""Tells whether PNG files hold the same pixels though their bytes differ, e.g. page images
written by export_document before and after a change of the PNG encoder. Each pair is decoded
(8-bit samples, any colour type and row filter, no interlace) and compared sample by sample.

usage: same_pixels.py BEFORE AFTER   (two PNG files, or two folders compared by file name)
Exit status 0 when every pair is the same, 1 otherwise.
"""
import os
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def unfilter(kind, row, prior, bpp):
    out = bytearray(row)
    if kind == 0:
        return out
    if kind == 2:
        return bytearray((x + y) & 255 for x, y in zip(row, prior))
    for i in range(len(out)):
        left = out[i - bpp] if i >= bpp else 0
        up = prior[i]
        upper_left = prior[i - bpp] if i >= bpp else 0
        if kind == 1:
            out[i] = (out[i] + left) & 255
        elif kind == 3:
            out[i] = (out[i] + ((left + up) >> 1)) & 255
        elif kind == 4:
            out[i] = (out[i] + paeth(left, up, upper_left)) & 255
        else:
            raise ValueError("row filter %d" % kind)
    return out


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % path)
    at, packed, header = 8, bytearray(), None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace != 0 or colour not in CHANNELS:
        raise ValueError("%s: only 8-bit non-interlaced images are compared" % path)
    bpp = CHANNELS[colour]
    stride = width * bpp
    raw = zlib.decompress(bytes(packed))
    prior, rows = bytearray(stride), []
    for y in range(height):
        start = y * (stride + 1)
        prior = unfilter(raw[start], raw[start + 1:start + 1 + stride], prior, bpp)
        rows.append(bytes(prior))
    return (width, height, colour), b"".join(rows)


def pairs(before, after):
    if os.path.isdir(before):
        return [(os.path.join(before, n), os.path.join(after, n))
                for n in sorted(os.listdir(before)) if n.lower().endswith(".png")]
    return [(before, after)]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    differing = 0
    for a, b in pairs(sys.argv[1], sys.argv[2]):
        same = os.path.exists(b) and pixels(a) == pixels(b)
        if not same:
            differing += 1
            print("differs: %s %s" % (a, b))
    print("%d pairs, %d differ" % (len(pairs(sys.argv[1], sys.argv[2])), differing))
    sys.exit(1 if differing else 0)


if __name__ == "__main__":
    main()
