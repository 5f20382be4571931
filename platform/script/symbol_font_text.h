// Text written for the Symbol font, read for what it means where no Symbol face is installed:
// a fallback face would otherwise show its own glyph for the Symbol code (at the byte code or
// at U+F0xx, where the Symbol font's cmap puts it) — a private-use glyph or a Latin letter
// instead of the Greek letter, arrow or bullet the writer chose.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The Unicode character the Symbol font shows at `c` (0x20-0xFE, or the same codes at
// U+F020-U+F0FE); `c` itself for other characters and codes the font leaves empty.
char32_t SymbolCodeMeaning(char32_t c);

// Every character of the text through SymbolCodeMeaning.
std::u16string SymbolTextMeaning(std::u16string_view text);

// The face name asks for the Symbol font, whose codes stand for the characters of its layout.
bool AsksForSymbolLayout(std::u16string_view faceName);

// The Unicode character the Dingbats font (ITC Zapf Dingbats' layout) shows at `c` (0x20-0xFE,
// or the same codes at U+F020-U+F0FE); `c` itself for other characters and codes it leaves empty.
char32_t DingbatsCodeMeaning(char32_t c);

// The layout whose characters a face draws at the byte codes of text: none (its characters are
// the text's own), the Symbol font's or the Dingbats font's. Faces of those layouts with a
// Unicode character map (the URW faces "Standard Symbols PS" and "D050000L") draw the layout's
// glyphs at the ASCII and Latin-1 characters, so text read from them means the layout's
// characters, as the page shows them.
enum class TCodeLayout { Text, Symbol, Dingbats };
TCodeLayout FaceCodeLayout(std::u16string_view faceName);

// Every character of the text through the layout's meaning (the text itself for Text).
std::u16string CodeLayoutTextMeaning(TCodeLayout layout, std::u16string_view text);

// The face name asks for the Symbol font and the face that would show it has no symbol cmap:
// none of that name is installed, or one whose cmap is Unicode (as some free stand-ins are), so
// the Symbol codes would reach glyphs of another layout.
bool LacksSymbolFace(std::u16string_view faceName);

class TFontFace;
// The same for a face already matched to the name (null when none is installed).
bool LacksSymbolFace(std::u16string_view faceName, const TFontFace* matched);

}  // namespace platform
