# Checks the embedded TrueType programs of a PDF file written with subsets against the same
# document written with whole fonts: pikepdf reads the files, fontTools the font programs.
# Prints one line per font of the subset file:
#   NAME glyphs=SUBSET/WHOLE loca=FORMAT checksums=ok|bad kept=ok|EXTRA..|MISSING..
# where "kept" compares the glyphs with outlines in the subset with the glyphs the page text
# uses plus their components (at any depth), less those without an outline in the whole font.
import io
import sys

import pikepdf
from fontTools.ttLib import TTFont


def fonts(pdf):
    found = {}
    for page in pdf.pages:
        for name, font in page.obj.Resources.get("/Font", {}).items():
            found[name] = font
    return found


def program(font):
    if font.Subtype == "/Type0":
        descriptor = font.DescendantFonts[0].FontDescriptor
    else:
        descriptor = font.FontDescriptor
    data = descriptor.get("/FontFile2")
    return None if data is None else data.read_bytes()


def used_glyphs(pdf, resource, font, ttf):
    used = set()
    cmap = ttf.getBestCmap() or {}
    names = ttf.getGlyphOrder()
    for page in pdf.pages:
        current = None
        for operands, op in pikepdf.parse_content_stream(page):
            op = str(op)
            if op == "Tf":
                current = str(operands[0])
                continue
            if current != resource or op not in ("Tj", "TJ"):
                continue
            strings = operands[0] if op == "TJ" else [operands[0]]
            for s in strings:
                if not isinstance(s, pikepdf.String):
                    continue
                data = bytes(s)
                if font.Subtype == "/Type0":
                    used.update(data[i] << 8 | data[i + 1] for i in range(0, len(data) - 1, 2))
                else:
                    for ch in data.decode("cp1252", errors="replace"):
                        if ch != " " and ord(ch) in cmap:
                            used.add(ttf.getGlyphID(cmap[ord(ch)]))
    return used


def closure(ttf, glyphs):
    glyf = ttf["glyf"]
    order = ttf.getGlyphOrder()
    todo, seen = list(glyphs), set(glyphs)
    while todo:
        g = glyf[order[todo.pop()]]
        if g.isComposite():
            for c in g.components:
                gid = ttf.getGlyphID(c.glyphName)
                if gid not in seen:
                    seen.add(gid)
                    todo.append(gid)
    return seen


def with_outline(ttf):
    glyf = ttf["glyf"]
    return {i for i, name in enumerate(ttf.getGlyphOrder()) if glyf[name].numberOfContours != 0}


def checksums_ok(data):
    try:
        ttf = TTFont(io.BytesIO(data), checkChecksums=2)
        for tag in ttf.keys():
            ttf[tag]
    except Exception:
        return False
    words = data + b"\0" * (-len(data) % 4)
    total = sum(int.from_bytes(words[i:i + 4], "big") for i in range(0, len(words), 4)) & 0xFFFFFFFF
    return total == 0xB1B0AFBA


subset_pdf = pikepdf.open(sys.argv[1])
whole_pdf = pikepdf.open(sys.argv[2])
whole_fonts = fonts(whole_pdf)
for resource, font in sorted(fonts(subset_pdf).items()):
    data = program(font)
    if data is None:
        print("%s none" % str(font.BaseFont))
        continue
    whole = TTFont(io.BytesIO(program(whole_fonts[resource])))
    sub = TTFont(io.BytesIO(data))
    expected = closure(whole, used_glyphs(subset_pdf, resource, font, whole)) & with_outline(whole)
    got = with_outline(sub)
    kept = "ok"
    if got != expected:
        kept = "EXTRA%s MISSING%s" % (sorted(got - expected)[:10], sorted(expected - got)[:10])
    name = str(font.BaseFont).split("+")[-1]
    print("%s glyphs=%d/%d loca=%d checksums=%s kept=%s" % (
        name, sub["maxp"].numGlyphs, whole["maxp"].numGlyphs, sub["head"].indexToLocFormat,
        "ok" if checksums_ok(data) else "bad", kept))
