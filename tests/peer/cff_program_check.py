# Reads the CFF font programs (/FontFile3) of a PDF file with fontTools: a bare program
# (/Type1C, /CIDFontType0C) as a CFF font set, an OpenType one (/OpenType) through its 'CFF '
# table. Every charstring is decompiled and drawn, its subroutines called. Prints one line per
# program: "NAME SUBTYPE glyphs=COUNT outlined=COUNT", outlined counting the glyphs that draw
# anything. Usage: cff_program_check.py PDF
import io
import sys

import pikepdf
from fontTools.cffLib import CFFFontSet
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont


def top_dict(stream):
    data = stream.read_bytes()
    if str(stream.get('/Subtype')) == '/OpenType':
        return TTFont(io.BytesIO(data))['CFF '].cff.topDictIndex[0]
    cff = CFFFontSet()
    cff.decompile(io.BytesIO(data), None)
    return cff[cff.fontNames[0]]


def main(path):
    pdf = pikepdf.open(path)
    for obj in pdf.objects:
        if not isinstance(obj, pikepdf.Dictionary) or obj.get('/Type') != '/FontDescriptor':
            continue
        stream = obj.get('/FontFile3')
        if stream is None:
            continue
        font = top_dict(stream)
        outlined = 0
        for name in font.CharStrings.keys():
            pen = BoundsPen(None)
            font.CharStrings[name].draw(pen)
            outlined += pen.bounds is not None
        name = str(obj.FontName)[1:]
        print(name.split('+')[-1], str(stream.get('/Subtype'))[1:], 'glyphs=%d' % len(font.CharStrings.keys()),
              'outlined=%d' % outlined)


if __name__ == '__main__':
    main(sys.argv[1])
