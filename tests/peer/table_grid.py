# The ruled grid of the table on a page picture, for the checks of table borders.
#
#   table_grid.py IMAGE
#     one line per band between two horizontal rules (rows whose ink reaches at least 80 % of the
#     inkiest row's): "top bottom x x ...", x being the centre of each vertical rule crossing the
#     band (columns inked in 90 % of the band's inner rows, neighbouring columns taken as one rule,
#     weighted by how dark they are) with two decimals.
import sys

from reading_order import grey_of, runs


def darkness(path):
    pixels, width, height = grey_of(path)
    return [[255 - pixels[x, y] for x in range(width)] for y in range(height)], width, height


def main(path):
    dark, width, height = darkness(path)
    ink = 60  # a light grey rule, also drawn soft over two columns, is ink
    counts = [sum(1 for v in row if v > ink) for row in dark]
    most = max(counts)
    rules = runs([c >= 0.8 * most for c in counts])
    for (_, top), (bottom, _) in zip(rules, rules[1:]):
        inner = range(top + 2, bottom - 2)
        if len(inner) < 4:
            continue
        columns = [sum(1 for y in inner if dark[y][x] > ink) >= 0.9 * len(inner) for x in range(width)]
        centres = []
        for start, end in runs(columns):
            weights = [sum(dark[y][x] for y in inner) for x in range(start, end)]
            centres.append(sum((start + i + 0.5) * w for i, w in enumerate(weights)) / sum(weights))
        print(top, bottom, *("%.2f" % c for c in centres))


if __name__ == "__main__":
    main(sys.argv[1])
