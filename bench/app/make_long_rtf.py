#!/usr/bin/env python3
"""Writes a long RTF document for export_document: chapters of mixed paragraphs in several
fonts, sizes and styles, and now and then a table. About 250 A4 pages by default; the text is
the same on every run. With --drifting-rows N it writes instead one table of N rows whose cells
drift: row i has two cells whose right edges lie at 1000 + i and 3000 + 2i twips, so that every
row brings boundaries of its own and the table's grid gets about two columns a row (up to the
reader's widest grid), nearly every slot covered by a merged cell; its export must take time in
proportion to the rows.

usage: make_long_rtf.py OUTPUT [--pages N | --drifting-rows N]
"""
import argparse
import random

WORDS = ("page layout export engine metafile paragraph table column row cell font style "
         "margin header footer document viewer editor caret selection format pagination "
         "measure render stream record picture shape line text number date currency percent "
         "width height zoom scroll print preview heading chapter section note list item").split()

FONTS = ["Arial", "Times New Roman", "Courier New", "DejaVu Sans", "Liberation Serif"]

# Paragraphs per chapter and chapters per page: a chapter of this make fills about 2 pages
# of the demo's A4 page with 35 / 15 mm side margins.
PARAGRAPHS_PER_CHAPTER = 16
PAGES_PER_CHAPTER = 2.0


def sentence(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(6, 16))]
    words[0] = words[0].capitalize()
    return " ".join(words) + rng.choice([".", ".", ".", "?", ";"])


def paragraph(rng):
    runs = []
    for _ in range(rng.randint(3, 7)):
        text = sentence(rng)
        style = rng.choice(["", "", "\\b ", "\\i ", "\\ul "])
        end = {"": "", "\\b ": "\\b0 ", "\\i ": "\\i0 ", "\\ul ": "\\ulnone "}[style]
        runs.append(style + text + " " + end)
    font = rng.randrange(len(FONTS))
    size = rng.choice([20, 22, 24, 24, 24, 28])
    align = rng.choice(["\\ql", "\\ql", "\\qj", "\\qc"])
    return "\\pard%s\\sa120\\f%d\\fs%d %s\\par\n" % (align, font, size, "".join(runs))


def table(rng, rows, columns):
    width = 9000 // columns
    out = []
    for r in range(rows):
        out.append("\\trowd\\trgaph108")
        for c in range(columns):
            out.append("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                       "\\clbrdrr\\brdrs\\brdrw10\\cellx%d" % (width * (c + 1)))
        out.append("\n")
        for c in range(columns):
            text = ("Column %d" % (c + 1)) if r == 0 else "%s %d" % (rng.choice(WORDS), rng.randint(1, 9999))
            out.append("\\pard\\intbl\\f0\\fs20 %s%s\\cell" % ("\\b " if r == 0 else "", text))
        out.append("\\row\n")
    out.append("\\pard\\par\n")
    return "".join(out)


def document(pages):
    rng = random.Random(250)
    chapters = max(1, round(pages / PAGES_PER_CHAPTER))
    out = ["{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl"]
    out += ["{\\f%d\\fnil %s;}" % (i, name) for i, name in enumerate(FONTS)]
    out.append("}{\\colortbl;\\red0\\green0\\blue0;\\red31\\green73\\blue125;}\n")
    for chapter in range(1, chapters + 1):
        out.append("\\pard\\sb240\\sa120\\f1\\fs36\\b\\cf2 Chapter %d\\cf1\\b0\\par\n" % chapter)
        for p in range(PARAGRAPHS_PER_CHAPTER):
            out.append(paragraph(rng))
            if chapter % 5 == 0 and p == PARAGRAPHS_PER_CHAPTER // 2:
                out.append(table(rng, rng.randint(4, 12), rng.randint(3, 5)))
    out.append("}\n")
    return "".join(out)


def drifting_rows(rows):
    out = ["{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"]
    for i in range(rows):
        out.append("\\trowd\\cellx%d\\cellx%d\\pard\\intbl a\\cell b\\cell\\row\n" % (1000 + i, 3000 + 2 * i))
    out.append("\\pard\\par}\n")
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    kind = parser.add_mutually_exclusive_group()
    kind.add_argument("--pages", type=int, default=250)
    kind.add_argument("--drifting-rows", type=int)
    args = parser.parse_args()
    with open(args.output, "w", encoding="ascii") as f:
        f.write(drifting_rows(args.drifting_rows) if args.drifting_rows is not None else document(args.pages))


if __name__ == "__main__":
    main()
