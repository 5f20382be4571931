# The text a PDF's pages show and the font that shows it: one line per text-showing operator,
# "BaseFont<TAB>text", the font's name without a subset tag, the text read through the font's
# ToUnicode map (composite fonts) or as WinAnsi bytes (simple fonts). With --drawing, how it is
# drawn goes between them: "BaseFont<TAB>Tr<TAB>slant<TAB>line width<TAB>text", the text render
# mode, the text matrix's slant (the tangent of its y axis's lean from upright on the baseline,
# two decimals) and the stroke's line width (two decimals). With --unicode-maps, simple fonts that
# have a ToUnicode map are read through it too, as a viewer copies their text.
# Usage: pdf_text_fonts.py [--drawing] [--unicode-maps] PDF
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


def shown_text(font, codes, data, unicode_maps):
    if str(font.get('/Subtype')) == '/Type0':
        return ''.join(codes.get(int.from_bytes(data[i:i + 2], 'big'), '\ufffd') for i in range(0, len(data) - 1, 2))
    if unicode_maps and codes:
        return ''.join(codes.get(b, bytes([b]).decode('cp1252', errors='replace')) for b in data)
    return data.decode('cp1252', errors='replace')


def slant(matrix):
    a, b, c, d = matrix[:4]
    return (a * c + b * d) / (a * d - b * c)


def main(path, drawing, unicode_maps):
    pdf = pikepdf.open(path)
    out = []
    for page in pdf.pages:
        fonts = page.Resources.get('/Font', {})
        font, codes = None, {}
        # The graphics state's render mode and line width, saved by q and given back by Q.
        state, saved = {'Tr': 0, 'w': 1.0}, []
        matrix = [1, 0, 0, 1, 0, 0]
        for operands, operator in pikepdf.parse_content_stream(page):
            operator = str(operator)
            if operator == 'q':
                saved.append(dict(state))
            elif operator == 'Q' and saved:
                state = saved.pop()
            elif operator in ('Tr', 'w'):
                state[operator] = float(operands[0])
            elif operator == 'BT':
                matrix = [1, 0, 0, 1, 0, 0]
            elif operator == 'Tm':
                matrix = [float(v) for v in operands]
            elif operator == 'Tf':
                font = fonts[operands[0]]
                codes = unicode_map(font)
            elif operator in ('Tj', "'", '"', 'TJ') and font is not None:
                items = operands[0] if operator == 'TJ' else [operands[-1]]
                text = ''.join(shown_text(font, codes, bytes(item), unicode_maps)
                               for item in items if isinstance(item, pikepdf.String))
                name = re.sub(r'^[A-Z]{6}\+', '', str(font.get('/BaseFont'))[1:])
                if drawing:
                    name += '\t%d\t%.2f\t%.2f' % (state['Tr'], slant(matrix), state['w'])
                out.append(name + '\t' + text)
    sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))


main(sys.argv[-1], '--drawing' in sys.argv[1:-1], '--unicode-maps' in sys.argv[1:-1])
