# The text a PDF's pages show and the font that shows it: one line per text-showing operator,
# "BaseFont<TAB>text", the font's name without a subset tag, the text read through the font's
# ToUnicode map (composite fonts) or as WinAnsi bytes (simple fonts). Usage: pdf_text_fonts.py PDF
import re
import sys

import pikepdf


def unicode_map(font):
    """The code -> text map of a font's ToUnicode stream (bfrange and bfchar entries)."""
    stream = font.get('/ToUnicode')
    if stream is None:
        return {}
    data = stream.read_bytes().decode('latin-1')
    codes = {}
    for block in re.findall(r'beginbfrange(.*?)endbfrange', data, re.S):
        for low, high, first in re.findall(r'<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>', block):
            for offset in range(int(high, 16) - int(low, 16) + 1):
                codes[int(low, 16) + offset] = chr(int(first, 16) + offset)
    for block in re.findall(r'beginbfchar(.*?)endbfchar', data, re.S):
        for code, text in re.findall(r'<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>', block):
            codes[int(code, 16)] = bytes.fromhex(text).decode('utf-16-be')
    return codes


def shown_text(font, codes, data):
    if str(font.get('/Subtype')) == '/Type0':
        return ''.join(codes.get(int.from_bytes(data[i:i + 2], 'big'), '\ufffd') for i in range(0, len(data) - 1, 2))
    return data.decode('cp1252', errors='replace')


def main(path):
    pdf = pikepdf.open(path)
    out = []
    for page in pdf.pages:
        fonts = page.Resources.get('/Font', {})
        font, codes = None, {}
        for operands, operator in pikepdf.parse_content_stream(page):
            operator = str(operator)
            if operator == 'Tf':
                font = fonts[operands[0]]
                codes = unicode_map(font)
            elif operator in ('Tj', "'", '"', 'TJ') and font is not None:
                items = operands[0] if operator == 'TJ' else [operands[-1]]
                text = ''.join(shown_text(font, codes, bytes(item)) for item in items if isinstance(item, pikepdf.String))
                name = str(font.get('/BaseFont'))[1:]
                out.append(re.sub(r'^[A-Z]{6}\+', '', name) + '\t' + text)
    sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))


main(sys.argv[1])
