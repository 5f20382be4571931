// Font character sets and their code pages.
#pragma once

#include "platform/rtl/types.h"

namespace platform {

constexpr Byte ANSI_CHARSET = 0;
constexpr Byte DEFAULT_CHARSET = 1;
constexpr Byte SYMBOL_CHARSET = 2;
constexpr Byte MAC_CHARSET = 77;
constexpr Byte SHIFTJIS_CHARSET = 128;
constexpr Byte HANGEUL_CHARSET = 129;
constexpr Byte JOHAB_CHARSET = 130;
constexpr Byte GB2312_CHARSET = 134;
constexpr Byte CHINESEBIG5_CHARSET = 136;
constexpr Byte GREEK_CHARSET = 161;
constexpr Byte TURKISH_CHARSET = 162;
constexpr Byte VIETNAMESE_CHARSET = 163;
constexpr Byte HEBREW_CHARSET = 177;
constexpr Byte ARABIC_CHARSET = 178;
constexpr Byte BALTIC_CHARSET = 186;
constexpr Byte RUSSIAN_CHARSET = 204;
constexpr Byte THAI_CHARSET = 222;
constexpr Byte EASTEUROPE_CHARSET = 238;
constexpr Byte OEM_CHARSET = 255;

// The code page of a character set as the platform's charset translation gives it
// (ANSI 1252, SHIFTJIS 932, ..., SYMBOL 42, MAC 10000, OEM 437); 0 when it has none
// (DEFAULT_CHARSET and unknown values).
Cardinal CharsetToCodePageTCI(Byte charset);
// The code page that text in a font of this character set is in: its translated code page when
// that is installed, else the system ANSI code page.
Cardinal TextCodePageOfCharset(Byte charset);
// The character set of a code page; DEFAULT_CHARSET when none matches.
Byte CodePageToCharset(Cardinal codePage);
// The character set that goes with the system ANSI code page.
Byte SystemAnsiCharset();

}  // namespace platform
