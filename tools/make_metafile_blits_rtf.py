#!/usr/bin/env python3
"""Writes metafile_blits.rtf: metafile pictures that copy part of a bitmap (a source rectangle),
as word processors keep scanned images, cropped pictures and the icons of embedded files, a page
each, every picture a one-inch square between the words "before" and "after". What each picture
draws is red on white: every pixel of a bitmap outside the part it copies is blue, and the icon's
mask below its used half is black, so blue or black in the square is a part drawn that should
not be. The metafiles are written record by record here, from the public formats.

Bitmaps are bottom-up unless said otherwise. Rows of the source rectangles of the DIB records
(StretchDIBits, SetDIBitsToDevice: the Windows metafile's META_STRETCHDIB and META_SETDIBTODEV,
the enhanced metafile's EMR_STRETCHDIBITS and EMR_SETDIBITSTODEVICE) are counted from the bottom
of a bottom-up bitmap; those of the blits from a device context that holds the bitmap (the
Windows metafile's META_BITBLT, META_STRETCHBLT, META_DIBBITBLT, META_DIBSTRETCHBLT, the enhanced
metafile's EMR_BITBLT, EMR_STRETCHBLT) from its top, as the bitmap shows.

  page 1  WMF META_DIBSTRETCHBLT: the left half of a 16 x 8 red|blue bitmap over the square,
          the picture's only drawing (an import may take the bitmap for the picture).
  page 2  the same followed by a MoveTo, so the picture stays a metafile.
  page 3  WMF META_STRETCHDIB: the upper left quarter of a 16 x 16 bitmap, red there.
  page 4  WMF META_DIBBITBLT: the right half of a 16 x 8 blue|red bitmap, in a window of 8 x 8.
  page 5  an icon as Word keeps an embedded file's: META_DIBSTRETCHBLT SRCAND of the upper half
          of a 32 x 64 one-bit mask (black where the icon is, white around it; its lower half
          black), then META_DIBSTRETCHBLT SRCINVERT of a 32 x 32 picture (red where the icon is,
          black around it).
  page 6  WMF META_DIBSTRETCHBLT: the upper left quarter of a 16 x 16 bitmap.
  page 7  EMF EMR_STRETCHDIBITS: the upper left quarter of a 16 x 16 bitmap.
  page 8  EMF EMR_STRETCHBLT: the left half of a top-down 16 x 8 red|blue bitmap.
  page 9  EMF EMR_BITBLT: the right half of a 192 x 96 one-bit blue|red bitmap, unscaled.
  page 10 EMF EMR_STRETCHDIBITS with a source rectangle reaching past the bitmap's right edge:
          columns 8 to 23 of a 16 x 8 blue|red bitmap over the square (only the red half lies
          inside it, and only its place is drawn).
  page 11 EMF EMR_STRETCHBLT: the upper left quarter of a bottom-up 16 x 16 bitmap, its rows
          counted from the top.
  page 12 EMF EMR_SETDIBITSTODEVICE, a device pixel for each of the bitmap's: the right half
          of a 192 x 48 one-bit blue|red bitmap, its source rectangle of 96 x 96 reaching 48 rows
          below the bitmap (only the upper half has pixels, and only it is drawn).

usage: make_metafile_blits_rtf.py OUTPUT_FOLDER   (tests/data in the repository)
"""
import os
import struct
import sys

RED = (255, 0, 0)
BLUE = (0, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

SRCCOPY, SRCAND, SRCINVERT = 0x00CC0020, 0x008800C6, 0x00660046


# ---- bitmaps ----

def dib(width, height, colour_at, bits=24, top_down=False, palette=(BLACK, WHITE)):
    """A packed DIB (40-byte header, colour table, bits); colour_at(x, y) with y from the top.
    One-bit pictures hold the two colours of `palette`."""
    rows = []
    for y in range(height):
        row = bytearray()
        if bits == 24:
            for x in range(width):
                r, g, b = colour_at(x, y)
                row += bytes((b, g, r))
        else:
            value = 0
            for x in range(width):
                value = value << 1 | palette.index(colour_at(x, y))
                if x % 8 == 7:
                    row.append(value)
                    value = 0
            if width % 8:
                row.append(value << (8 - width % 8))
        row += b"\0" * (-len(row) % 4)
        rows.append(bytes(row))
    if not top_down:
        rows.reverse()
    data = b"".join(rows)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) if bits == 1 else b""
    header = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits, 0, len(data), 2835,
                         2835, 2 if bits == 1 else 0, 0)
    return header + colours + data


def halves(left, right, width):
    return lambda x, y: left if x < width // 2 else right


def upper_left_quarter(x, y):
    return RED if x < 8 and y < 8 else BLUE


def in_icon(x, y):  # a cross 24 pixels wide and high in the middle of the 32 x 32 icon
    across, down = abs(x - 15.5), abs(y - 15.5)
    return (across < 12 and down < 5) or (across < 5 and down < 12)


# ---- Windows metafiles ----

def wmf_record(function, *words):
    return struct.pack("<IH", 3 + len(words), function) + b"".join(struct.pack("<H", w & 0xFFFF) for w in words)


def wmf_record_with_dib(function, words, packed):
    return struct.pack("<IH", 3 + len(words) + len(packed) // 2, function) + b"".join(
        struct.pack("<H", w & 0xFFFF) for w in words) + packed


def wmf(records, window):
    records = [wmf_record(0x020B, 0, 0), wmf_record(0x020C, window[1], window[0])] + records
    body = b"".join(records) + wmf_record(0x0000)
    largest = max(len(r) for r in records) // 2
    return struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(body)) // 2, 0, largest, 0) + body


def rop_words(rop):
    return rop & 0xFFFF, rop >> 16


def dib_stretch_blt(rop, src, dest, packed):  # META_DIBSTRETCHBLT; src, dest: (x, y, width, height)
    return wmf_record_with_dib(0x0B41, (*rop_words(rop), src[3], src[2], src[1], src[0], dest[3], dest[2], dest[1],
                                        dest[0]), packed)


def stretch_dib(src, dest, packed):  # META_STRETCHDIB, RGB colours
    return wmf_record_with_dib(0x0F43, (*rop_words(SRCCOPY), 0, src[3], src[2], src[1], src[0], dest[3], dest[2],
                                        dest[1], dest[0]), packed)


def dib_bit_blt(src_corner, dest, packed):  # META_DIBBITBLT
    return wmf_record_with_dib(0x0940, (*rop_words(SRCCOPY), src_corner[1], src_corner[0], dest[3], dest[2], dest[1],
                                        dest[0]), packed)


def move_to(x, y):
    return wmf_record(0x0214, y, x)


def icon_records(square):
    mask = dib(32, 64, lambda x, y: (BLACK if in_icon(x, y) else WHITE) if y < 32 else BLACK, bits=1)
    image = dib(32, 32, lambda x, y: RED if in_icon(x, y) else BLACK)
    # The upper half of the mask: rows 0 to 31 counted from its top.
    return [dib_stretch_blt(SRCAND, (0, 0, 32, 32), square, mask),
            dib_stretch_blt(SRCINVERT, (0, 0, 32, 32), square, image)]


# ---- enhanced metafiles ----

DEVICE_PIXELS = (1920, 1080)
DEVICE_MM = (508, 286)
IDENTITY = struct.pack("<6f", 1, 0, 0, 1, 0, 0)


def emf_record(kind, payload=b""):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf(records):
    """A picture of one inch (96 reference pixels) a side."""
    records = list(records) + [emf_record(14, struct.pack("<III", 0, 16, 20))]
    body = b"".join(records)
    header = struct.pack("<II4i4iIIIIHHIIIiiii", 1, 88, 0, 0, 95, 95, 0, 0, 2540, 2540, 0x464D4520, 0x10000,
                         88 + len(body), len(records) + 1, 1, 0, 0, 0, 0, *DEVICE_PIXELS, *DEVICE_MM)
    return header + body


def bounds(dest):
    x, y, w, h = dest
    return struct.pack("<4i", x, y, x + w - 1, y + h - 1)


def split(packed):
    colours = 8 if struct.unpack_from("<H", packed, 14)[0] == 1 else 0
    return packed[:40 + colours], packed[40 + colours:]


def emf_stretch_dibits(src, dest, packed):
    bmi, bits = split(packed)
    fixed = 8 + 72
    return emf_record(81, bounds(dest) + struct.pack("<6i", dest[0], dest[1], *src) + struct.pack(
        "<6I", fixed, len(bmi), fixed + len(bmi), len(bits), 0, SRCCOPY) + struct.pack("<2i", dest[2], dest[3])
                      + bmi + bits)


def emf_stretch_blt(src, dest, packed):
    bmi, bits = split(packed)
    fixed = 8 + 100
    return emf_record(77, bounds(dest) + struct.pack("<4iIii", *dest, SRCCOPY, src[0], src[1]) + IDENTITY
                      + struct.pack("<6I", 0, 0, fixed, len(bmi), fixed + len(bmi), len(bits))
                      + struct.pack("<2i", src[2], src[3]) + bmi + bits)


def emf_set_dibits_to_device(src, dest_corner, packed):  # all of the bitmap's scans
    bmi, bits = split(packed)
    fixed = 8 + 68
    scans = struct.unpack_from("<i", packed, 8)[0]
    return emf_record(80, bounds((*dest_corner, src[2], src[3])) + struct.pack("<6i", *dest_corner, *src)
                      + struct.pack("<7I", fixed, len(bmi), fixed + len(bmi), len(bits), 0, 0, scans) + bmi + bits)


def emf_bit_blt(src_corner, dest, packed):
    bmi, bits = split(packed)
    fixed = 8 + 92
    return emf_record(76, bounds(dest) + struct.pack("<4iIii", *dest, SRCCOPY, *src_corner) + IDENTITY
                      + struct.pack("<6I", 0, 0, fixed, len(bmi), fixed + len(bmi), len(bits)) + bmi + bits)


# ---- the document ----

def pict(kind, data):
    text = data.hex()
    return ("{\\pict\\%s\\picw2540\\pich2540\\picwgoal1440\\pichgoal1440\n" % kind
            + "\n".join(text[i:i + 128] for i in range(0, len(text), 128)) + "}")


def pictures():
    red_blue = dib(16, 8, halves(RED, BLUE, 16))
    blue_red = dib(16, 8, halves(BLUE, RED, 16))
    quarter = dib(16, 16, upper_left_quarter)
    square = (0, 0, 100, 100)
    return [
        pict("wmetafile8", wmf([dib_stretch_blt(SRCCOPY, (0, 0, 8, 8), square, red_blue)], (100, 100))),
        pict("wmetafile8", wmf([dib_stretch_blt(SRCCOPY, (0, 0, 8, 8), square, red_blue), move_to(0, 0)],
                               (100, 100))),
        pict("wmetafile8", wmf([stretch_dib((0, 8, 8, 8), square, quarter)], (100, 100))),
        pict("wmetafile8", wmf([dib_bit_blt((8, 0), (0, 0, 8, 8), blue_red)], (8, 8))),
        pict("wmetafile8", wmf(icon_records(square), (100, 100))),
        pict("wmetafile8", wmf([dib_stretch_blt(SRCCOPY, (0, 0, 8, 8), square, quarter)], (100, 100))),
        pict("emfblip", emf([emf_stretch_dibits((0, 8, 8, 8), (0, 0, 96, 96), quarter)])),
        pict("emfblip", emf([emf_stretch_blt((0, 0, 8, 8), (0, 0, 96, 96),
                                             dib(16, 8, halves(RED, BLUE, 16), top_down=True))])),
        pict("emfblip", emf([emf_bit_blt((96, 0), (0, 0, 96, 96), dib(192, 96, halves(BLUE, RED, 192), bits=1,
                                                                      palette=(BLUE, RED)))])),
        pict("emfblip", emf([emf_stretch_dibits((8, 0, 16, 8), (0, 0, 96, 96), blue_red)])),
        pict("emfblip", emf([emf_stretch_blt((0, 0, 8, 8), (0, 0, 96, 96), quarter)])),
        pict("emfblip", emf([emf_set_dibits_to_device((96, -48, 96, 96), (0, 0),
                                                      dib(192, 48, halves(BLUE, RED, 192), bits=1,
                                                          palette=(BLUE, RED)))])),
    ]


def document():
    pages = ["\\pard before " + picture + " after\\par\n" for picture in pictures()]
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n" + "\\page\n".join(pages) + "}\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(os.path.join(sys.argv[1], "metafile_blits.rtf"), "w", newline="\n") as out:
        out.write(document())


if __name__ == "__main__":
    main()
