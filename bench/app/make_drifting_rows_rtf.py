#!/usr/bin/env python3
"""Writes an RTF table for export_document whose rows drift: row i has two cells whose right
edges lie at 1000 + i and 3000 + 2i twips, so that every row brings new column boundaries and
the table's grid gets about two columns a row, nearly every slot of it covered by a merged cell.
Pagination and page painting must still take time in proportion to the rows.

usage: make_drifting_rows_rtf.py OUTPUT [--rows N]
"""
import argparse


def document(rows):
    out = ["{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"]
    for i in range(rows):
        out.append("\\trowd\\cellx%d\\cellx%d\\pard\\intbl a\\cell b\\cell\\row\n" % (1000 + i, 3000 + 2 * i))
    out.append("\\pard\\par}\n")
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--rows", type=int, default=20000)
    args = parser.parse_args()
    with open(args.output, "w", encoding="ascii") as f:
        f.write(document(args.rows))


if __name__ == "__main__":
    main()
