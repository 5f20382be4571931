// Text measuring on the screen and the character sets of installed fonts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/types.h"

namespace ox {

// Width and height of the UTF-16 text in the font, in screen pixels (a context of the screen
// with the font selected).
platform::TSize GetTextExtent(std::u16string_view Text, platform::TFont& Font);
// The height of a line of text in the font: that of "W", in screen pixels.
double LineHeight(platform::TFont& Font);
// How far the font's baseline lies below the top of its line, in screen pixels (0 when the
// screen cannot measure it).
double FontAscent(platform::TFont& Font);

// Stretches the font's glyphs horizontally by Scale (1 leaves the font as it is): the font takes
// a handle whose logical font asks for that width, which it keeps until a property is set.
void StretchFont(platform::TFont& Font, double Scale);

// True when text in the font needs Unicode escapes or character references: a character set
// other than ANSI_CHARSET, unless it is DEFAULT_CHARSET on a system whose ANSI code page is 1252.
bool FontNeedsUnicode(const platform::TFont& Font);

// The text as a reader with faces of its own must be given it: the codes of text in a symbol
// font (Symbol, Wingdings) as the characters they mean there (in Symbol 0xB7 a bullet, 'a'
// alpha; in Wingdings 'J' a smiling face), since a reader's face of that name, or its stand-in,
// keeps Unicode characters; other text as it is.
std::u16string TextForReaders(const std::u16string& Text, const platform::TFont& Font);

// Appends to List the character sets of the installed family FaceName that are among the
// Windows sets (ANSI, SYMBOL, MAC, SHIFTJIS, HANGEUL, JOHAB, GB2312, CHINESEBIG5, GREEK,
// TURKISH, VIETNAMESE, HEBREW, ARABIC, BALTIC, RUSSIAN, THAI, EASTEUROPE, OEM) and not yet in
// it. The name is cut to the 31 units a logical font's face name holds before the search.
void GetFontCharsets(std::u16string_view FaceName, std::vector<platform::Byte>& List);

}  // namespace ox
