#!/usr/bin/env python3
"""Writes metafile_pictures.rtf: vector pictures as word processors keep charts, equations and
previews of objects, a page each, every picture between the words "before" and "after". The
Windows and enhanced metafiles are written record by record here, from the public formats, so
they depend on no producer's habits:

  page 1  a WMF (\\wmetafile8): SetMapMode MM_ANISOTROPIC, a window of 2000 x 1000, a red solid
          brush, Rectangle (200, 100) - (1800, 900), in a picture of 2000 x 1000 twips.
  page 2  an EMF (\\emfblip) of a frame of 20 x 10 mm: the same red rectangle in MM_TEXT pixels.
  page 3  the EMF of page 2 in {\\*\\shppict}, a WMF of a blue rectangle in {\\nonshppict} beside
          it (the reader takes the first).
  page 4  the WMF of page 1 as the result of an embedded object (\\object ... {\\result ...}).
  page 5  a WMF of 4000 x 1000 twips: a red rectangle in the left half, "Zephyrine" and
          "Quillmark" in Arial in its right half, in a window of 4000 x 1000.
  page 6  an EMF of 4000 x 1000 twips in MM_ANISOTROPIC whose world transform halves every
          coordinate: the same layout with "Ombrelune" and "Tarnwick", drawn in blue.
  page 7  an EMF of 2000 x 1000 twips whose red rectangle reaches far beyond its frame on every
          side: only the frame's area may show it.

usage: make_metafile_pictures_rtf.py OUTPUT_FOLDER   (tests/data in the repository)
"""
import os
import struct
import sys

RED = 0x0000FF  # COLORREF 0x00BBGGRR
BLUE = 0xFF0000


# ---- Windows metafiles ----

def wmf_record(function, *words):
    return struct.pack("<IH", 3 + len(words), function) + b"".join(struct.pack("<H", w & 0xFFFF) for w in words)


def wmf(records, objects):
    body = b"".join(records) + wmf_record(0x0000)
    largest = max(len(r) for r in records) // 2
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(body)) // 2, objects, largest, 0)
    return header + body


def wmf_brush(color):  # META_CREATEBRUSHINDIRECT: BS_SOLID, the colour as two words, no hatch
    return wmf_record(0x02FC, 0, color & 0xFFFF, color >> 16, 0)


def wmf_rectangle(left, top, right, bottom):
    return wmf_record(0x041B, bottom, right, top, left)


def wmf_font(height, face):  # META_CREATEFONTINDIRECT: a LOGFONT16, face name NUL-padded
    name = face.encode("ascii") + b"\0"
    name += b"\0" * (len(name) % 2)
    fields = struct.pack("<hhhhhBBBBBBBB", height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0) + name
    return wmf_record(0x02FB, *struct.unpack("<%dH" % (len(fields) // 2), fields))


def wmf_text(x, y, text):  # META_TEXTOUT
    data = text.encode("ascii")
    padded = data + b"\0" * (len(data) % 2)
    return wmf_record(0x0521, len(data), *struct.unpack("<%dH" % (len(padded) // 2), padded), y, x)


def wmf_rectangle_picture(color):
    return wmf([wmf_record(0x0103, 8), wmf_record(0x020B, 0, 0), wmf_record(0x020C, 1000, 2000),
                wmf_brush(color), wmf_record(0x012D, 0), wmf_rectangle(200, 100, 1800, 900)], 1)


def wmf_text_picture():
    return wmf([wmf_record(0x0103, 8), wmf_record(0x020B, 0, 0), wmf_record(0x020C, 1000, 4000),
                wmf_brush(RED), wmf_record(0x012D, 0), wmf_rectangle(100, 100, 1800, 900),
                wmf_font(-240, "Arial"), wmf_record(0x012D, 1), wmf_record(0x0102, 1),
                wmf_text(2000, 150, "Zephyrine"), wmf_text(2000, 550, "Quillmark")], 2)


# ---- enhanced metafiles ----

# The reference device: 96 pixels per inch.
DEVICE_PIXELS = (1920, 1080)
DEVICE_MM = (508, 286)


def emf_record(kind, payload=b""):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf(records, frame, handles):
    """frame: (width, height) in 0.01 mm; the bounds are the frame in reference pixels."""
    records = list(records) + [emf_record(14, struct.pack("<III", 0, 16, 20))]
    body = b"".join(records)
    width = round(frame[0] * 96 / 2540)
    height = round(frame[1] * 96 / 2540)
    header_size = 88
    header = struct.pack("<II4i4iIIIIHHIIIii ii", 1, header_size, 0, 0, width - 1, height - 1, 0, 0, frame[0],
                         frame[1], 0x464D4520, 0x10000, header_size + len(body), len(records) + 1, handles, 0, 0,
                         0, 0, DEVICE_PIXELS[0], DEVICE_PIXELS[1], DEVICE_MM[0], DEVICE_MM[1])
    assert len(header) == header_size
    return header + body


def emf_value(kind, value):
    return emf_record(kind, struct.pack("<I", value))


def emf_brush(index, color):  # EMR_CREATEBRUSHINDIRECT
    return emf_record(39, struct.pack("<IIII", index, 0, color, 0))


def emf_select(index):
    return emf_value(37, index)


def emf_rectangle(left, top, right, bottom):
    return emf_record(43, struct.pack("<4i", left, top, right, bottom))


def emf_font(index, height, face):  # EMR_EXTCREATEFONTINDIRECTW with a bare LOGFONTW
    name = face.encode("utf-16-le").ljust(64, b"\0")
    return emf_record(82, struct.pack("<I5i8B", index, height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0) + name)


def emf_text(x, y, text):  # EMR_EXTTEXTOUTW without an advance array
    chars = text.encode("utf-16-le")
    chars += b"\0" * (-len(chars) % 4)
    offset = 8 + 16 + 12 + 40
    emrtext = struct.pack("<2iIII4iI", x, y, len(text), offset, 0, 0, 0, -1, -1, 0)
    return emf_record(84, struct.pack("<4iIff", 0, 0, -1, -1, 1, 1.0, 1.0) + emrtext + chars)


def emf_rectangle_picture():
    # 20 x 10 mm is 76 x 38 pixels at 96 per inch: the rectangle as page 1's.
    return emf([emf_value(17, 1), emf_brush(1, RED), emf_select(1), emf_rectangle(8, 4, 68, 34)], (2000, 1000), 2)


def emf_text_picture():
    # 4000 x 1000 twips is 70.56 x 17.64 mm, 267 x 67 pixels. The window of 2000 x 500 is
    # stretched over them, and the world transform halves the coordinates drawn.
    return emf([emf_value(17, 8), emf_record(9, struct.pack("<ii", 2000, 500)),
                emf_record(11, struct.pack("<ii", 267, 67)),
                emf_record(35, struct.pack("<6f", 0.5, 0, 0, 0.5, 0, 0)),
                emf_brush(1, RED), emf_select(1), emf_rectangle(100, 100, 1800, 900),
                emf_font(2, -240, "Arial"), emf_select(2), emf_value(18, 1), emf_value(24, BLUE),
                emf_text(2000, 150, "Ombrelune"), emf_text(2000, 550, "Tarnwick")], (7056, 1764), 3)


def emf_overflowing_picture():
    return emf([emf_value(17, 1), emf_brush(1, RED), emf_select(1), emf_rectangle(-400, -300, 500, 400)],
               (2000, 1000), 2)


# ---- the document ----

def pict(kind, data, width, height, goal_width, goal_height):
    return ("{\\pict\\%s\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\n" % (kind, width, height, goal_width, goal_height)
            + "\n".join(data.hex()[i:i + 128] for i in range(0, len(data.hex()), 128)) + "}")


def page(picture):
    return "\\pard before " + picture + " after\\par\n"


def document():
    red_wmf = pict("wmetafile8", wmf_rectangle_picture(RED), 2000, 1000, 2000, 1000)
    red_emf = pict("emfblip", emf_rectangle_picture(), 2000, 1000, 2000, 1000)
    blue_wmf = pict("wmetafile8", wmf_rectangle_picture(BLUE), 2000, 1000, 2000, 1000)
    pages = [
        page(red_wmf),
        page(red_emf),
        page("{\\*\\shppict" + red_emf + "}{\\nonshppict" + blue_wmf + "}"),
        page("{\\object\\objemb\\objw2000\\objh1000{\\*\\objclass Paint.Picture}{\\*\\objdata 00}"
             "{\\result " + red_wmf + "}}"),
        page(pict("wmetafile8", wmf_text_picture(), 7056, 1764, 4000, 1000)),
        page(pict("emfblip", emf_text_picture(), 7056, 1764, 4000, 1000)),
        page(pict("emfblip", emf_overflowing_picture(), 2000, 1000, 2000, 1000)),
    ]
    return ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n" + "\\page\n".join(pages) + "}\n")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(os.path.join(sys.argv[1], "metafile_pictures.rtf"), "w", newline="\n") as out:
        out.write(document())


if __name__ == "__main__":
    main()
