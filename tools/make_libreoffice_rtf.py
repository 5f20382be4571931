#!/usr/bin/env python3
"""Writes the RTF fixtures that show how LibreOffice writes pictures in shapes, page breaks,
sections and wide tables, by letting LibreOffice itself convert small documents (soffice --headless
--convert-to rtf):

  libreoffice_floating_picture.rtf  from HTML: a paragraph, a picture floating left of the text of
      the next paragraph (a \\shp whose pib property holds the picture), a paragraph with
      "page-break-before: always" (\\pagebb) and a last paragraph.
  libreoffice_text_frame.rtf        from a flat ODT: a floating text frame (a \\shp in a SHAPE
      field, holding its text in \\shptxt) and the text of its anchor paragraph.
  libreoffice_section_header.rtf    from a flat ODT: a title page, then a paragraph in a page style
      with a header of its own (\\par \\sect\\sectd...\\sbkpage{\\header ...}, a header group
      right after the section break).
  libreoffice_section_page_break_before.rtf  from a flat ODT: a paragraph, a paragraph with a page
      break before it (\\pagebb) and a paragraph in a page style of other margins (\\par \\sect, so
      the empty paragraph \\sect ends keeps \\pagebb).
  libreoffice_table_merged_cell.rtf from HTML: a table of 100 % width whose first row has a cell over
      two columns (its rows end at \\cellx65534, far wider than the page's text).
  libreoffice_table_heading.rtf     from HTML: a table with a row of heading cells (th) above two
      rows of body cells, with borders.
  libreoffice_nested_tables.rtf     from a flat ODT on A4 with 2 cm margins: a table of two bordered
      cells, the first holding a table of two cells whose first holds a third. LibreOffice writes
      the middle row's definition ahead, with the inner row's (two \\trowd in one
      \\nesttableprops), ends the middle row with an empty {\\*\\nesttableprops\\nestrow} and the
      outer one with \\cell\\cell\\row.
  libreoffice_layout_table.rtf      from HTML: a page laid out as a table of one row, a sidebar of
      five words ("s01" to "s05") centred beside a main text of 40 paragraphs of 30 words
      ("m0001" to "m1200"), far taller than a page, between a paragraph before and one after.
  libreoffice_landscape_invoice.rtf from a flat ODT: an invoice on a landscape A4 page (\\landscape,
      \\paperw16838\\paperh11906 and 1.5 cm margins), a table of ten columns as wide as the text
      (its last column ends well past a portrait page's), every column's heading and cells of words
      of their own.
  libreoffice_header_room.rtf       from a flat ODT: an A4 page style with a top margin of 1 cm and
      a letterhead of two lines ("Wexford Stationers", "Quay Street 4") 2 cm above the text, then 17
      paragraphs of 50 words ("harbour001" to "lantern850"), three pages in LibreOffice. The
      document's words give the page's own top margin (\\margt567); the section's give the margin
      with the header's room (\\margtsxn2253, \\headery567).

usage: make_libreoffice_rtf.py OUTPUT_FOLDER   (tests/data in the repository)
"""
import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib


def png(width, height, pixel):
    """An RGB PNG whose pixel (x, y) is pixel(x, y), a tuple of three bytes."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


BLUE = png(24, 16, lambda x, y: ((x * 10) % 256, (y * 15) % 256, 200))


def data_uri(picture):
    return "data:image/png;base64," + base64.b64encode(picture).decode()


FLOATING_PICTURE_HTML = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Floating picture</title></head>
<body>
<p>Alpha paragraph before the picture.</p>
<p><img src="{picture}" width="48" height="32" style="float: left" alt="pic">Wrapped text beside the floating picture.</p>
<p style="page-break-before: always">Second page starts here.</p>
<p>Omega paragraph.</p>
</body></html>
"""

TEXT_FRAME_FODT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:style style:name="fr1" style:family="graphic"><style:graphic-properties style:wrap="parallel"
 style:vertical-pos="top" style:horizontal-pos="left" style:vertical-rel="paragraph" style:horizontal-rel="paragraph"/></style:style>
</office:automatic-styles>
<office:body><office:text>
<text:p>Before the frame.</text:p>
<text:p><draw:frame draw:style-name="fr1" text:anchor-type="paragraph" svg:width="3cm" svg:height="1cm" draw:name="Box1"><draw:text-box><text:p>Boxed words here.</text:p></draw:text-box></draw:frame>Text after the box anchor.</text:p>
<text:p>After the frame.</text:p>
</office:text></office:body></office:document>
"""


# The start of a flat ODT of text, page styles and paragraphs only.
PAGE_STYLES_FODT_HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
"""

SECTION_FODT = PAGE_STYLES_FODT_HEAD + """<office:automatic-styles>
<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
 fo:margin-left="2cm" fo:margin-right="2cm" fo:margin-top="2cm" fo:margin-bottom="2cm"/></style:page-layout>
<style:page-layout style:name="pm2"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
 fo:margin-left="3cm" fo:margin-right="3cm" fo:margin-top="2cm" fo:margin-bottom="2cm"/></style:page-layout>
<style:style style:name="Before" style:family="paragraph"><style:paragraph-properties fo:break-before="page"/></style:style>
<style:style style:name="Next" style:family="paragraph" style:master-page-name="Next"/>
</office:automatic-styles>
<office:master-styles>
<style:master-page style:name="Standard" style:page-layout-name="pm1"/>
{next_page}
</office:master-styles>
<office:body><office:text>
{paragraphs}
</office:text></office:body></office:document>
"""

SECTION_HEADER_FODT = SECTION_FODT.format(
    next_page='<style:master-page style:name="Next" style:page-layout-name="pm1">'
    "<style:header><text:p>Running head</text:p></style:header></style:master-page>",
    paragraphs='<text:p>Title page.</text:p>\n<text:p text:style-name="Next">Body text.</text:p>')

SECTION_PAGE_BREAK_BEFORE_FODT = SECTION_FODT.format(
    next_page='<style:master-page style:name="Next" style:page-layout-name="pm2"/>',
    paragraphs='<text:p>Zero.</text:p>\n<text:p text:style-name="Before">One.</text:p>\n'
    '<text:p text:style-name="Next">Two.</text:p>')

TABLE_MERGED_CELL_HTML = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Merged cell</title></head><body>
<p>Before.</p>
<table width="100%" border="1" cellpadding="2" cellspacing="0">
<tr><td colspan="2">Wide</td><td>Right</td></tr>
<tr><td width="25%">First</td><td width="25%">Second</td><td width="50%">Third</td></tr>
</table>
<p>After.</p>
</body></html>
"""

TABLE_HEADING_HTML = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Heading cells</title></head><body>
<p>Before the table.</p>
<table border="1" cellspacing="0" cellpadding="2" width="60%">
<tr><th>Name</th><th>Value</th><th>Note</th></tr>
<tr><td>Alpha</td><td>1</td><td>first</td></tr>
<tr><td>Beta</td><td>2</td><td>second</td></tr>
</table>
<p>After the table.</p>
</body></html>
"""

NESTED_TABLES_CELL = '<table:table-cell table:style-name="Cell">'


def nested_table(names, depth=1):
    """A table of two cells holding "<name>1" and "<name>2", the first cell also the table of
    the next name."""
    inner = nested_table(names[1:], depth + 1) if len(names) > 1 else ""
    return ('<table:table table:name="T{depth}"><table:table-column table:number-columns-repeated="2"/>'
            "<table:table-row>{cell}<text:p>{name}1</text:p>{inner}</table:table-cell>"
            "{cell}<text:p>{name}2</text:p></table:table-cell></table:table-row></table:table>").format(
                depth=depth, cell=NESTED_TABLES_CELL, name=names[0], inner=inner)


NESTED_TABLES_FODT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:style style:name="Cell" style:family="table-cell"><style:table-cell-properties fo:padding="0.1cm"
 fo:border="0.5pt solid #000000"/></style:style>
<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
 fo:margin-left="2cm" fo:margin-right="2cm" fo:margin-top="2cm" fo:margin-bottom="2cm"/></style:page-layout>
</office:automatic-styles>
<office:master-styles>
<style:master-page style:name="Standard" style:page-layout-name="pm1"/>
</office:master-styles>
<office:body><office:text>
<text:p>Before the tables.</text:p>
{table}
<text:p>After the tables.</text:p>
</office:text></office:body></office:document>
""".format(table=nested_table(["outer", "middle", "inner"]))


LAYOUT_TABLE_HTML = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Layout table</title></head><body>
<p>Before the layout.</p>
<table width="100%" border="1" cellspacing="0" cellpadding="4">
<tr><td width="25%" valign="middle">{sidebar}</td><td width="75%" valign="top">{main}</td></tr>
</table>
<p>After the layout.</p>
</body></html>
"""


def layout_table_html():
    sidebar = " ".join("s%02d" % n for n in range(1, 6))
    paragraphs = ("<p>" + " ".join("m%04d" % (30 * p + w) for w in range(1, 31)) + "</p>" for p in range(40))
    return LAYOUT_TABLE_HTML.format(sidebar=sidebar, main="\n".join(paragraphs))


INVOICE_COLUMNS = ["Item", "Article", "Colour", "Size", "Batch", "Quantity", "Price", "Discount", "Taxrate",
                   "Subtotal"]
INVOICE_CELLS = [["Ampersand", "Bookbinder", "Cobalt", "Dozen", "Elmwood", "Fourteen", "Guilders", "Halfoff",
                  "Ivory", "Juniper"],
                 ["Kestrel", "Lanyard", "Magenta", "Narrow", "Oakridge", "Plenty", "Quarters", "Rebate",
                  "Standard", "Tamarind"]]

LANDSCAPE_INVOICE_FODT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="29.7cm" fo:page-height="21cm"
 style:print-orientation="landscape" fo:margin-left="1.5cm" fo:margin-right="1.5cm" fo:margin-top="1.5cm"
 fo:margin-bottom="1.5cm"/></style:page-layout>
<style:style style:name="Invoice" style:family="table"><style:table-properties style:width="26.7cm"
 table:align="margins"/></style:style>
<style:style style:name="Cell" style:family="table-cell"><style:table-cell-properties fo:padding="0.05cm"
 fo:border="0.5pt solid #000000"/></style:style>
</office:automatic-styles>
<office:master-styles>
<style:master-page style:name="Standard" style:page-layout-name="pm1"/>
</office:master-styles>
<office:body><office:text>
<text:p>Invoice 4711 for the Wexford stationers.</text:p>
<table:table table:name="Invoice" table:style-name="Invoice">
<table:table-column table:number-columns-repeated="10"/>
{rows}
</table:table>
<text:p>Payable within thirty days.</text:p>
</office:text></office:body></office:document>
"""


def invoice_fodt():
    def row(words):
        return "<table:table-row>" + "".join(
            '<table:table-cell table:style-name="Cell" office:value-type="string"><text:p>%s</text:p>'
            "</table:table-cell>" % word for word in words) + "</table:table-row>"
    return LANDSCAPE_INVOICE_FODT.format(rows="\n".join(row(words) for words in [INVOICE_COLUMNS] + INVOICE_CELLS))


HEADER_ROOM_FODT = PAGE_STYLES_FODT_HEAD + """<office:automatic-styles>
<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
 fo:margin-left="2cm" fo:margin-right="2cm" fo:margin-top="1cm" fo:margin-bottom="2cm"/>
<style:header-style><style:header-footer-properties fo:min-height="0cm" fo:margin-bottom="2cm"/></style:header-style>
</style:page-layout>
</office:automatic-styles>
<office:master-styles>
<style:master-page style:name="Standard" style:page-layout-name="pm1"><style:header>
<text:p>Wexford Stationers</text:p><text:p>Quay Street 4</text:p></style:header></style:master-page>
</office:master-styles>
<office:body><office:text>
{paragraphs}
</office:text></office:body></office:document>
"""

HEADER_ROOM_VOCABULARY = ["harbour", "lantern", "meadow", "quill", "saffron", "timber", "violet", "willow", "granite",
                          "ember", "copper", "bramble", "orchard", "pebble"]


def header_room_fodt():
    words = [HEADER_ROOM_VOCABULARY[n % len(HEADER_ROOM_VOCABULARY)] + "%03d" % (n + 1) for n in range(850)]
    paragraphs = ("<text:p>" + " ".join(words[p:p + 50]) + "</text:p>" for p in range(0, len(words), 50))
    return HEADER_ROOM_FODT.format(paragraphs="\n".join(paragraphs))


def convert(source, output, infilter=None):
    """source converted to RTF by LibreOffice and copied to output."""
    work = os.path.dirname(source)
    # A profile of its own: a LibreOffice already running for the user would take the job over.
    command = ["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + os.path.join(work, "profile")]
    if infilter:
        command += ["--infilter=" + infilter]
    command += ["--convert-to", "rtf", "--outdir", work, source]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    shutil.copyfile(os.path.splitext(source)[0] + ".rtf", output)


def sources():
    """(fixture name, source extension, source text) of every fixture."""
    return [("floating_picture", ".html", FLOATING_PICTURE_HTML.format(picture=data_uri(BLUE))),
            ("text_frame", ".fodt", TEXT_FRAME_FODT),
            ("section_header", ".fodt", SECTION_HEADER_FODT),
            ("section_page_break_before", ".fodt", SECTION_PAGE_BREAK_BEFORE_FODT),
            ("table_merged_cell", ".html", TABLE_MERGED_CELL_HTML),
            ("table_heading", ".html", TABLE_HEADING_HTML),
            ("nested_tables", ".fodt", NESTED_TABLES_FODT),
            ("layout_table", ".html", layout_table_html()),
            ("landscape_invoice", ".fodt", invoice_fodt()),
            ("header_room", ".fodt", header_room_fodt())]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        for name, extension, text in sources():
            source = os.path.join(work, name + extension)
            with open(source, "w", encoding="utf-8") as f:
                f.write(text)
            # HTML opens in the web editor, which writes no RTF: read it as a text document.
            infilter = "HTML (StarWriter)" if extension == ".html" else None
            convert(source, os.path.join(folder, "libreoffice_" + name + ".rtf"), infilter)


if __name__ == "__main__":
    main()
