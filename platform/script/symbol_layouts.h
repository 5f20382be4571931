// The layouts of the symbol fonts a document names: which character each code of the Symbol
// font, of Wingdings, Wingdings 2, Wingdings 3, Webdings and of the Dingbats font (ITC Zapf
// Dingbats' layout) shows. Text in such a font holds codes, not characters: 0x20-0xFF, or the
// same codes at U+F020-U+F0FF, where a symbol font's cmap puts them; the layout is the run's
// font's, byte and private-use code alike. A face without the
// layout (a stand-in, or a face of the name that lacks some of its glyphs) would show its own
// glyph for the code — a Latin letter where the writer chose a telephone or a Greek letter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class TCodeLayout : std::uint8_t { None, Symbol, Wingdings, Dingbats, Wingdings2, Wingdings3, Webdings };

// The layout a face name asks for (compared without case); None for a face whose text is the
// characters themselves.
TCodeLayout CodeLayoutOfFace(std::u16string_view faceName);

// The face of that name has a Unicode character map yet draws its layout's glyphs at the ASCII
// and Latin-1 characters (the URW faces "Standard Symbols PS" and "D050000L"): its glyphs at the
// text's codes are the layout's, as a symbol cmap's are.
bool DrawsLayoutAtTextCodes(std::u16string_view faceName);

// The Unicode character a font of the layout shows at `c`; `c` itself for other characters, for
// codes the layout leaves empty and for every character under None. ASCII punctuation, digits
// and the space that the Symbol font shows as themselves are given as those characters.
char32_t CodeMeaning(TCodeLayout layout, char32_t c);

// True when `c` is one of the codes a symbol font's layout speaks of.
constexpr bool IsSymbolFontCode(char32_t c) { return (c >= 0x20 && c <= 0xFF) || (c >= 0xF020 && c <= 0xF0FF); }

// Every character of the text through CodeMeaning; a meaning beyond the Basic Multilingual
// Plane becomes a surrogate pair.
std::u16string TextMeaning(TCodeLayout layout, std::u16string_view text);

}  // namespace platform
