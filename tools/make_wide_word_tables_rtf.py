#!/usr/bin/env python3
"""Writes the RTF fixtures of tables whose words are wider than their cells, as pandoc and AbiWord
write them, by letting those programs convert a small document:

  pandoc_wide_words_table.rtf   from Markdown (pandoc -s -t rtf): before a paragraph, a table of
      one row of twelve cells, one word each ("widevalone" ... "widevaltwelve"), written as
      \\trowd \\trgaph120 with twelve cells of 720 twips (\\cellx720 ... \\cellx8640), no page size.
  abiword_wide_words_table.rtf  from HTML (abiword --to=rtf): the same row with borders, written
      on A4 with 1 inch margins as \\trgaph36\\trautofit1 with cells up to \\cellx9025.

usage: make_wide_word_tables_rtf.py OUTPUT_FOLDER   (tests/data in the repository)
"""
import os
import shutil
import subprocess
import sys
import tempfile

WORDS = ["widevalone", "widevaltwo", "widevalthree", "widevalfour", "widevalfive", "widevalsix",
         "widevalseven", "widevaleight", "widevalnine", "widevalten", "widevaleleven", "widevaltwelve"]

# A pipe table whose heading cells are all empty is a table without a heading row.
MARKDOWN = """Before the table.

|{empty}
|{rule}
| {cells} |

After the table.
""".format(empty="  |" * len(WORDS), rule="---|" * len(WORDS), cells=" | ".join(WORDS))

HTML = """<html><body>
<p>Before the table.</p>
<table border="1">
<tr>{cells}</tr>
</table>
<p>After the table.</p>
</body></html>
""".format(cells="".join("<td>" + word + "</td>" for word in WORDS))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        markdown = os.path.join(work, "table.md")
        with open(markdown, "w", encoding="utf-8") as f:
            f.write(MARKDOWN)
        subprocess.run(["pandoc", "-s", "-t", "rtf", "-o", os.path.join(folder, "pandoc_wide_words_table.rtf"),
                        markdown], check=True)
        html = os.path.join(work, "table.html")
        with open(html, "w", encoding="utf-8") as f:
            f.write(HTML)
        rtf = os.path.join(work, "table.rtf")
        subprocess.run(["abiword", "--to=rtf", "-o", rtf, html], check=True, stdout=subprocess.DEVNULL)
        shutil.copyfile(rtf, os.path.join(folder, "abiword_wide_words_table.rtf"))


if __name__ == "__main__":
    main()
