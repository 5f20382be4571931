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

// RTF font tables name Mac character sets beside Windows' own: 77 (MAC_CHARSET, Mac Roman) to
// 89 (Mac Cyrillic). Their code pages: 77 Roman 10000, 78 Japanese 10001, 79 Korean 10003,
// 80 Simplified Chinese 10008, 81 Traditional Chinese 10002, 83 Hebrew 10005, 84 Arabic 10004,
// 85 Greek 10006, 86 Turkish 10081, 87 Thai 10021, 88 Central European 10029, 89 Cyrillic
// 10007. 0 for 82 (the old Mac Johab, which has no code page) and for every other value.
Cardinal MacCharsetToCodePage(Byte charset);
// The Mac character set of one of those code pages; DEFAULT_CHARSET for any other.
Byte CodePageToMacCharset(Cardinal codePage);
// The Windows character set of the script of a Mac character set (ANSI for Mac Roman,
// SHIFTJIS for Mac Japanese, ...); any other value, 82 included, is returned as it is.
Byte WindowsCharsetOfMacCharset(Byte charset);

}  // namespace platform
