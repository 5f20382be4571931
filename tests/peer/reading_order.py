# Where the glyphs of a page picture stand, for the checks of right-to-left text.
#
#   reading_order.py lines IMAGE
#     one line per line of text (rows of ink with blank rows around them), top to bottom:
#     "top bottom left right first last words", first and last being the height of the line's
#     leftmost and rightmost glyph (columns of ink with blank columns around them) over the
#     line's height, words the number of pieces of ink further apart than a quarter of the line's
#     height (a space).
#   reading_order.py words IMAGE
#     one line per line of text, top to bottom: "top bottom" and the left column of each of its
#     words (pieces of ink as for lines).
#   reading_order.py agree IMAGE REFERENCE BBOX
#     one line per word of pdftotext -bbox output BBOX (points): "ratio word", ratio being the
#     share of IMAGE's ink inside the word's box (96 pixels per inch) that REFERENCE has within
#     a pixel of it.
import re
import sys

from PIL import Image


def grey_of(path):
    """The picture's grey levels (transparency counts as white), its width and its height."""
    image = Image.open(path).convert("RGBA")
    white = Image.new("RGBA", image.size, (255, 255, 255, 255))
    grey = Image.alpha_composite(white, image).convert("L")
    return grey.load(), grey.size[0], grey.size[1]


def ink_of(path):
    """A function telling whether a pixel is ink: dark on white (transparency counts as white)."""
    pixels, width, height = grey_of(path)

    def ink(x, y):
        return 0 <= x < width and 0 <= y < height and pixels[x, y] < 140

    return ink, width, height


def runs(flags):
    """The [start, end) runs of true values."""
    out, start = [], None
    for i, f in enumerate(flags + [False]):
        if f and start is None:
            start = i
        elif not f and start is not None:
            out.append((start, i))
            start = None
    return out


def text_lines(path):
    """Each line of text: its rows [top, bottom) and its glyphs' [start, end) columns."""
    ink, width, height = ink_of(path)
    rows = [any(ink(x, y) for x in range(width)) for y in range(height)]
    for top, bottom in runs(rows):
        columns = [any(ink(x, y) for y in range(top, bottom)) for x in range(width)]
        yield ink, top, bottom, runs(columns)


def word_starts(glyphs, top, bottom):
    """The glyphs that begin a word: further than a quarter of the line's height (a space) from
    the glyph before."""
    return [glyphs[0]] + [b for a, b in zip(glyphs, glyphs[1:]) if b[0] - a[1] > (bottom - top) / 4]


def lines(path):
    for ink, top, bottom, glyphs in text_lines(path):
        def glyph_height(glyph):
            ys = [y for y in range(top, bottom) if any(ink(x, y) for x in range(*glyph))]
            return (max(ys) - min(ys) + 1) / (bottom - top)

        print(top, bottom, glyphs[0][0], glyphs[-1][1], "%.2f" % glyph_height(glyphs[0]),
              "%.2f" % glyph_height(glyphs[-1]), len(word_starts(glyphs, top, bottom)))


def words(path):
    for _, top, bottom, glyphs in text_lines(path):
        print(top, bottom, *(glyph[0] for glyph in word_starts(glyphs, top, bottom)))


def agree(path, reference, bbox):
    ours, _, _ = ink_of(path)
    theirs, _, _ = ink_of(reference)
    scale = 96 / 72
    pattern = r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<'
    for m in re.finditer(pattern, open(bbox, encoding="utf-8").read()):
        x0, y0, x1, y1 = (float(v) * scale for v in m.groups()[:4])
        inked = matched = 0
        for y in range(int(y0) - 2, int(y1) + 3):
            for x in range(int(x0) - 2, int(x1) + 3):
                if ours(x, y):
                    inked += 1
                    if any(theirs(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                        matched += 1
        print("%.2f" % (matched / inked if inked else 0), m.group(5))


if __name__ == "__main__":
    if sys.argv[1] == "lines":
        lines(sys.argv[2])
    elif sys.argv[1] == "words":
        words(sys.argv[2])
    else:
        agree(sys.argv[2], sys.argv[3], sys.argv[4])
