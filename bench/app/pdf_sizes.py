#!/usr/bin/env python3
"""Where the bytes of PDF files go: the file, page content streams, embedded font programs,
images and everything else, as stored (compressed) and, for content and fonts, unpacked.
Reads files with plain objects (no object streams), as export_document and LibreOffice write them.

usage: pdf_sizes.py FILE.pdf [FILE.pdf ...]

A comparison with LibreOffice on the long document:
  make_long_rtf.py long.rtf
  export_document --pdf-fonts subset long.rtf ours.pdf
  soffice --headless --convert-to pdf long.rtf
  pdf_sizes.py ours.pdf long.pdf
"""
import os
import re
import sys
import zlib

OBJECT = re.compile(rb"(\d+) 0 obj\s*(<<(?:(?!endobj).)*?>>)\s*stream\r?\n", re.S)
LENGTH = re.compile(rb"/Length\s+(\d+)(?:\s+0\s+R)?")
CONTENTS = re.compile(rb"/Contents\s*(\[[^\]]*\]|\d+\s+0\s+R)")
REFERENCE = re.compile(rb"(\d+)\s+0\s+R")


def direct_lengths(data):
    """Object number -> value of objects that hold a single number (indirect /Length)."""
    return {int(n): int(v) for n, v in re.findall(rb"(\d+) 0 obj\s*(\d+)\s*endobj", data)}


def report(path):
    data = open(path, "rb").read()
    numbers = direct_lengths(data)
    content_objects = set()
    for match in CONTENTS.finditer(data):
        content_objects.update(int(n) for n in REFERENCE.findall(match.group(1)))
    sizes = {"content": [0, 0, 0], "font": [0, 0, 0], "image": [0, 0, 0], "other": [0, 0, 0]}
    for match in OBJECT.finditer(data):
        number, dictionary = int(match.group(1)), match.group(2)
        length = LENGTH.search(dictionary)
        if not length:
            continue
        size = int(length.group(1))
        if length.group(0).endswith(b"R"):
            size = numbers.get(size, 0)
        stream = data[match.end():match.end() + size]
        if number in content_objects:
            kind = "content"
        elif re.search(rb"/Length[123]\b", dictionary) or b"/FontFile" in dictionary:
            kind = "font"
        elif b"/Subtype/Image" in dictionary.replace(b" ", b""):
            kind = "image"
        else:
            kind = "other"
        unpacked = size
        if b"FlateDecode" in dictionary:
            try:
                unpacked = len(zlib.decompress(stream))
            except zlib.error:
                pass
        entry = sizes[kind]
        entry[0] += 1
        entry[1] += size
        entry[2] += unpacked
    print(f"{os.path.basename(path)}: {len(data)} bytes")
    for kind, (count, size, unpacked) in sizes.items():
        print(f"  {kind:8} {count:5} streams {size:9} bytes stored {unpacked:10} unpacked")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    for name in sys.argv[1:]:
        report(name)
