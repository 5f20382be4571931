#!/usr/bin/env python3
"""Writes export_document.rtf, the document the export_document peer test sends through every
export engine: a header and a footer, two footnotes, a PNG picture with an alpha channel and a
JPEG picture, a bulleted and a numbered list, a paragraph of accented Latin letters, paragraphs
of Greek, Cyrillic, Arabic and Chinese text, a table of 90 numbered rows ("R07C2" is row 7,
column 2) that runs over two page breaks, and last a line indented by an inch with a run of
digits in the Symbol font after a short word (the run stands higher than the words around it,
and Symbol's digits mean themselves), which the sheets lay out in the short word's column. Every word the test looks for appears once in the body
(the header's and footer's once a page), so that order and uniqueness can be checked.
ImageMagick's convert encodes the JPEG.

usage: tools/make_export_document_rtf.py tests/data/export_document.rtf
"""
import struct
import subprocess
import sys
import zlib

TABLE_ROWS = 90
TABLE_COLUMNS = 3


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def alpha_png(width, height):
    """A blue disc on a see-through ground whose edge fades out, so that alpha matters."""
    rows = []
    cx, cy, radius = width / 2, height / 2, min(width, height) / 2 - 2
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            distance = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            alpha = max(0, min(255, int((radius - distance) * 32)))
            row += bytes([30, 90 + y % 100, 200, alpha])
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + png_chunk(b"IEND", b""))


def gradient_jpeg(width, height):
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            pixels += bytes([(x * 255) // width, (y * 255) // height, 128])
    ppm = b"P6 %d %d 255\n" % (width, height) + bytes(pixels)
    return subprocess.run(["convert", "ppm:-", "-quality", "80", "-strip", "jpg:-"], input=ppm,
                          capture_output=True, check=True).stdout


def picture(kind, data, width, height):
    """A picture shown at its pixel size at 96 pixels per inch (15 twips a pixel)."""
    hexdata = data.hex()
    lines = "\n".join(hexdata[i:i + 128] for i in range(0, len(hexdata), 128))
    return ("{\\pict\\%s\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\n%s}" %
            (kind, width, height, width * 15, height * 15, lines))


def unicode_text(text):
    """Characters outside ASCII as \\uN with "?" for readers that do not know them."""
    out = []
    for ch in text:
        code = ord(ch)
        if code < 128:
            out.append(ch)
        else:
            out.append("\\u%d?" % (code - 65536 if code > 32767 else code))
    return "".join(out)


def footnote(text):
    return "{\\super\\chftn}{\\footnote\\pard\\plain\\f0\\fs18{\\super\\chftn} %s}" % text


def table():
    width = 9000 // TABLE_COLUMNS
    out = []
    for r in range(1, TABLE_ROWS + 1):
        out.append("\\trowd\\trgaph108")
        for c in range(1, TABLE_COLUMNS + 1):
            out.append("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                       "\\clbrdrr\\brdrs\\brdrw10\\cellx%d" % (width * c))
        out.append("\n")
        for c in range(1, TABLE_COLUMNS + 1):
            out.append("\\pard\\intbl\\f1\\fs20 R%02dC%d\\cell" % (r, c))
        out.append("\\row\n")
    return "".join(out)


def list_item(ls, marker, text):
    return ("\\pard\\ls%d\\ilvl0\\fi-360\\li720\\tx720{\\listtext\\f1 %s\\tab}\\f1\\fs22 %s\\par\n" %
            (ls, marker, text))


LISTS = (
    "{\\*\\listtable"
    "{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1{\\leveltext\\'01\\u8226 ?;}"
    "{\\levelnumbers;}\\f1\\fi-360\\li720\\jclisttab\\tx720}\\listid1}"
    "{\\list\\listtemplateid2{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
    "{\\levelnumbers\\'01;}\\fi-360\\li720\\jclisttab\\tx720}\\listid2}}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid2\\listoverridecount0\\ls2}}\n")


def document():
    body = [
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n",
        "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}"
        "{\\f2\\fswiss\\fcharset161 DejaVu Sans;}{\\f3\\fswiss\\fcharset204 DejaVu Sans;}"
        "{\\f4\\fswiss\\fcharset178 DejaVu Sans;}{\\f5\\fnil\\fcharset134 WenQuanYi Zen Hei;}"
        "{\\f6\\ftech\\fcharset2 Symbol;}}\n",
        LISTS,
        "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\\headery567\\footery567\n",
        "{\\header\\pard\\qc\\f1\\fs18 Quillhaven Ledger\\par}\n",
        "{\\footer\\pard\\ql\\f1\\fs18 Marrowfield Annex\\par}\n",
        "\\pard\\sa200\\f1\\fs36\\b Tidewater Survey\\b0\\par\n",
        "\\pard\\sa120\\f0\\fs24 The Brackenridge survey counted lanterns along the Ossington quay%s; "
        "every figure below was checked twice by the Pellucid office.\\par\n" %
        footnote("Quenby note: measured at low water."),
        "\\pard\\sa120\\f0\\fs24 %s\\par\n" % unicode_text("Crème brûlée at the Müllerhof café."),
        "\\pard\\sa120\\f0\\fs24 Kestrelwing picture: %s\\par\n" % picture("pngblip", alpha_png(160, 100), 160, 100),
        "\\pard\\sa120\\f0\\fs24 Merlinshade picture: %s\\par\n" %
        picture("jpegblip", gradient_jpeg(200, 120), 200, 120),
        list_item(1, "\\u8226 ?", "Alderwick bullet"),
        list_item(1, "\\u8226 ?", "Birchmoor bullet"),
        list_item(1, "\\u8226 ?", "Cedarholt bullet"),
        list_item(2, "1.", "Granitefold step"),
        list_item(2, "2.", "Basaltmere step"),
        list_item(2, "3.", "Shalecombe step"),
        "\\pard\\sa120\\f2\\fs24 %s\\par\n" % unicode_text("Η θάλασσα του Αιγαίου είναι γαλάζια."),
        "\\pard\\sa120\\f3\\fs24 %s\\par\n" % unicode_text("Съешь же ещё этих мягких французских булок."),
        "\\pard\\rtlpar\\qr\\sa120\\f4\\fs24\\rtlch %s\\par\n" % unicode_text("مرحبا بالعالم الجميل"),
        "\\pard\\sa120\\f5\\fs24 %s\\par\n" % unicode_text("春眠不觉晓，处处闻啼鸟。"),
        "\\pard\\sa120\\f0\\fs24 The Wrenfield table follows.\\par\n",
        table(),
        "\\pard\\sa120\\f0\\fs24 Closing Halloway paragraph%s after the table.\\par\n" %
        footnote("Tollgate note: figures rounded to units."),
        "\\pard\\sa120\\li1440\\f0\\fs24 Oakby {\\f6 2468} Quarrystone\\par\n",
        "}\n",
    ]
    return "".join(body)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    with open(sys.argv[1], "w", encoding="ascii", newline="\n") as out:
        out.write(document())


if __name__ == "__main__":
    main()
