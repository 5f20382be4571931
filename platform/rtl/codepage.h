// Text conversion between code pages, UTF-16 and UTF-8.
//
// Code page numbers are the Windows ones. 0 (CP_ACP) is the process's "system ANSI code page"
// (the one of the user's locale, platform/rtl/locale_code_page.h, unless changed), 1 (CP_OEMCP) is 437, 2 (CP_MACCP) is 10000 (Mac Roman), 3 (the thread's
// code page) is the system ANSI code page too. Known pages: 874, 932, 936, 949, 950, 1250-1258,
// 437, 850, 852, 866, 1361 (Johab), 20127, 20866, 28591-28601, 28603-28605 (ISO-8859-x),
// 65001 (UTF-8), and the Mac pages 10000 (Roman), 10006 (Greek), 10007 (Cyrillic), 10029
// (Central European), 10081 (Turkish) and 10001, 10002, 10003, 10008 (Japanese, Traditional
// Chinese, Korean, Simplified Chinese: the double-byte tables of 932, 950, 949 and 936, with
// Apple's single bytes 0x80, 0xA0 and 0xFD-0xFF in Mac Japanese), and 10004, 10005, 10021 (Mac
// Arabic, Hebrew, Thai: Apple's tables, carried by the platform itself; a byte that Apple gives as
// a right-to-left form of ASCII reads as that ASCII character).
//
// The tables are Windows' own: 0x00-0x7F is ASCII in every page, and writing uses only the
// mappings the table has both ways (no best-fit replacements such as "A" for U+0100).
// All functions are safe to call from several threads.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/types.h"

namespace platform {

constexpr Cardinal CP_ACP = 0;
constexpr Cardinal CP_OEMCP = 1;
constexpr Cardinal CP_MACCP = 2;
constexpr Cardinal CP_THREAD_ACP = 3;
constexpr Cardinal CP_UTF8 = 65001;

// The process's system ANSI code page: at first the code page of the language of the locale
// the environment sets (LC_ALL, LC_CTYPE, LANG; 1252 for none, for "C" and where that code page
// has no conversions here), later whatever SetSystemAnsiCodePage set.
Cardinal GetACP();
// Pseudo code pages (0-3) and code pages without conversions leave the setting unchanged.
void SetSystemAnsiCodePage(Cardinal codePage);
// The OEM code page (437).
Cardinal GetOEMCP();

// The concrete code page that `codePage` stands for (0-3 resolved as above).
Cardinal ResolveCodePage(Cardinal codePage);
// True when conversions to and from the code page are available.
bool IsValidCodePage(Cardinal codePage);
// The name that declares text in the code page (0-3 resolved as above) in XML and HTML: the
// registered charset name where one matches the page ("windows-1252", "Windows-31J",
// "ISO-8859-2"), else the name iconv knows it by ("CP949") or, for the Mac pages, the one
// browsers do ("x-mac-cyrillic"); empty for an unknown code page.
std::string CodePageCharsetName(Cardinal codePage);
// The largest number of bytes one character takes in the code page (1 for single-byte pages),
// 0 for an unknown code page.
int CodePageMaxCharSize(Cardinal codePage);

// The double-byte code pages: 932, 936, 949, 950, 1361 (Johab) and the Mac pages that read as
// the first four (10001, 10008, 10003, 10002); 0-3 resolved as above.
bool IsDoubleByteCodePage(Cardinal codePage);
// True when `b` begins a character of two bytes in a double-byte code page (Windows' lead byte
// ranges); false in every other code page.
bool IsLeadByte(Cardinal codePage, Byte b);
// True when `trail` can be the second byte of the character that the lead byte `lead` begins.
// Second bytes include ASCII characters: "\", "{" and "}" among them in every double-byte page
// but 949, whose second bytes are letters and bytes above 0x80.
bool IsDoubleBytePair(Cardinal codePage, Byte lead, Byte trail);

// Bytes in `codePage` to UTF-16. Byte sequences that the code page does not define become
// U+003F: an undefined byte, a lead byte without a valid trail byte or at the end, and a
// well-formed but unassigned double-byte code (one U+003F for the pair). UTF-8 (65001) gives
// U+FFFD instead, as UTF8ToUTF16. Returns false (and leaves `out` empty) when the code page is
// unknown.
bool MultiByteToWide(Cardinal codePage, std::string_view bytes, UnicodeString& out);

// UTF-16 to bytes in `codePage`. Characters the code page lacks become the default character
// "?", one for each UTF-16 code unit (two for a character beyond U+FFFF), and `usedDefault` is
// set then; for UTF-8 it is set when an unpaired surrogate became U+FFFD. Returns false (and
// leaves `out` empty) when the code page is unknown.
bool WideToMultiByte(Cardinal codePage, std::u16string_view text, std::string& out, bool* usedDefault = nullptr);

// Convenience forms: unknown code pages fall back to the system ANSI code page.
UnicodeString AnsiToWide(std::string_view bytes, Cardinal codePage = CP_ACP);
std::string WideToAnsi(std::u16string_view text, Cardinal codePage = CP_ACP);

// UTF-8 and UTF-16; ill-formed input becomes U+FFFD: one for each maximal ill-formed part of
// UTF-8 (as ICU does), one for each unpaired surrogate.
UnicodeString UTF8ToUTF16(std::string_view utf8);
std::string UTF16ToUTF8(std::u16string_view utf16);

}  // namespace platform

namespace platform {

// Flags of the conversions below, with the values Windows gives them.
constexpr Cardinal MB_PRECOMPOSED = 0x0001;
constexpr Cardinal MB_USEGLYPHCHARS = 0x0004;
constexpr Cardinal WC_DISCARDNS = 0x0010;
constexpr Cardinal WC_SEPCHARS = 0x0020;
constexpr Cardinal WC_DEFAULTCHAR = 0x0040;
constexpr Cardinal WC_COMPOSITECHECK = 0x0200;

// MultiByteToWide with flags:
// - MB_PRECOMPOSED: a character followed by combining marks is composed with those marks that
//   Unicode has a precomposed character for (canonical pairs only; nothing else is normalised).
// - MB_USEGLYPHCHARS: in the OEM code pages (437, 850, 852, 866), whose tables define glyphs for
//   the control codes, the bytes 0x01-0x1F and 0x7F become those glyphs (U+263A ... U+2302);
//   other code pages have no glyph table and keep the control codes.
bool MultiByteToWideEx(Cardinal codePage, Cardinal flags, std::string_view bytes, UnicodeString& out);

// WideToMultiByte with flags. Without WC_COMPOSITECHECK the other flags change nothing. With it,
// a character followed by non-spacing marks is first composed (as MB_PRECOMPOSED does); when the
// code page holds the composed result it is written, else one of the exception flags decides,
// taken in this order when several are given: WC_DISCARDNS writes the base character and drops
// the marks, WC_SEPCHARS writes base and marks one by one, WC_DEFAULTCHAR writes one "?" for the
// whole sequence (also the choice when none of the three is given). `usedDefault` is set when a
// "?" was written for something the code page lacks.
bool WideToMultiByteEx(Cardinal codePage, Cardinal flags, std::u16string_view text, std::string& out,
                       bool* usedDefault = nullptr);

}  // namespace platform
