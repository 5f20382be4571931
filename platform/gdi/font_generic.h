// What a document naming a face that a reader may lack says after the name, so that the reader
// draws with the face the page was drawn with, or one of its kind: the installed family the
// LOGFONT face name draws with here, and its CSS generic family ("serif", "sans-serif" or
// "monospace").
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/types.h"

namespace platform {

// Both take the LOGFONT family class (FF_ROMAN, ...) that, for a name that is not installed,
// guides the choice of the face drawn with (MatchFontFace).

// Fixed-pitch faces are "monospace", faces with serifs (by their PANOSE class) "serif", every
// other face (sans-serif, script, decorative, or no font installed) "sans-serif".
const char* GenericFontFamily(std::u16string_view faceName, Byte familyClass = 0);

// The family name of the installed face the name draws with (Georgia: DejaVu Serif here); empty
// when that is the name itself (in any case) or no font is installed.
std::u16string InstalledFontFamily(std::u16string_view faceName, Byte familyClass = 0);

}  // namespace platform
