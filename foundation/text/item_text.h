// Raw item text: UTF-16LE bytes for Unicode items, 8-bit text in a code page otherwise.
// Routines that take `flags` test only the item's Unicode option. Character positions are
// 1-based; a Unicode character is two bytes, and an odd trailing byte belongs to no character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/text/item_options.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

namespace zt {

// The code unit at index i of raw UTF-16LE text (its bytes 2i and 2i + 1).
inline char16_t CodeUnitAt(std::string_view raw, std::size_t i) {
  return static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                               (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8));
}

// ---- Item text by character position ----

// Characters: bytes div 2 for Unicode, else bytes.
int ItemTextLength(std::string_view text, TZTItemOptions flags);
// The bytes of `count` characters from character `from`. Out-of-range arguments are clamped as
// a string copy does: `from` below 1 counts from 1, `count` is cut at the end, a start past
// the end or a count below 1 gives empty text.
std::string ItemTextCopy(std::string_view text, int from, int count, TZTItemOptions flags);
// Deletes `count` characters at `index`; nothing when index is outside 1..length or
// count < 1; count is cut at the end.
void ItemTextDelete(std::string& text, int index, int count, TZTItemOptions flags);
// Inserts the raw bytes `sub` before character `index` (clamped to 1..length+1).
void ItemTextInsert(std::string_view sub, std::string& text, int index, TZTItemOptions flags);
// True when character `index` is U+0020; False when index is out of range.
bool IsItemTextSpaceAt(std::string_view text, int index, TZTItemOptions flags);

// Index of the first `ch` among `count` code units, -1 when absent (or p is null, count < 1).
int FindCharW(const char16_t* p, char16_t ch, int count);
// Index of the first occurrence of the m code units of `sub` in the n code units of `p`;
// -1 when absent, when a pointer is null, m < 1 or m > n.
int FindSubstringW(const char16_t* p, const char16_t* sub, int n, int m);
inline int FindCharW(std::u16string_view s, char16_t ch) {
  return FindCharW(s.data(), ch, static_cast<int>(s.size()));
}
inline int FindSubstringW(std::u16string_view s, std::u16string_view sub) {
  return FindSubstringW(s.data(), sub.data(), static_cast<int>(s.size()), static_cast<int>(sub.size()));
}

// ---- Conversions ----

// The code units of raw UTF-16LE text; an odd byte count raises
// EZentrovaError("Can't perform Unicode operation").
std::u16string RawToUnicode(std::string_view raw);
// The code units of `s` as UTF-16LE bytes.
std::string UnicodeToRaw(std::u16string_view s);
// 8-bit text in `codePage` to raw UTF-16. An unknown code page falls back to the system ANSI
// code page, and when that fails too every byte becomes "?".
std::string AnsiToRawUnicode(platform::Cardinal codePage, std::string_view text);
// Raw UTF-16 to 8-bit text in `codePage`; unmappable characters become "?". An unknown code
// page falls back to the system ANSI code page, then to one "?" a code unit. An odd byte count
// raises EZentrovaError("Can't perform Unicode operation").
std::string RawUnicodeToAnsi(platform::Cardinal codePage, std::string_view raw);
// 8-bit text in `codePage` to UTF-8.
std::string AnsiToUTF8(platform::Cardinal codePage, std::string_view text);
// Item text as a string: the code units of Unicode text, else the 8-bit text converted.
std::u16string ItemTextToString(std::string_view text, bool unicode, platform::Cardinal codePage);
// A string as item text: raw UTF-16 for Unicode items, else converted to `codePage`.
std::string StringToItemText(std::u16string_view s, bool unicode, platform::Cardinal codePage);
// The characters that item text in a symbol font (Symbol, Wingdings, the Dingbats layout; the
// face `fontName`, UTF-8) shows: its codes, the bytes of 8-bit text or the code units of
// Unicode text, each through the face's layout, as the pages and exports show them. Nothing for
// a face whose text is the characters themselves.
std::optional<std::u16string> SymbolFontTextShown(std::string_view text, bool unicode, std::string_view fontName);
// Text typed in the keyboard's code page to raw UTF-16.
std::string KeyboardAnsiToRaw(std::string_view text);
// The ANSI code page of the keyboard layout; on this platform the system ANSI code page.
platform::Cardinal GetKeyboardCodePage();

// ---- Character sets, languages and code pages ----

// The code page of a font character set; 0 (the system ANSI code page) for DEFAULT_CHARSET and
// unknown sets, 1 (OEM) for OEM_CHARSET, 2 (Mac) for MAC_CHARSET.
platform::Cardinal CharsetToCodePage(platform::Byte charset);
// The language identifier of a font character set; 0 for sets of no particular language,
// 1024 for unknown sets.
platform::Integer CharsetToLanguage(platform::Byte charset);
// The locale of a primary language with the default sublanguage and sort order.
platform::Cardinal LanguageToLCID(platform::Integer language);
// True when the system ANSI code page has characters of more than one byte.
bool IsMultiByteAnsiCodePage();
// Always False: Unicode items stay in the Unicode form.
bool CanConvertToCodePage(std::string_view raw, platform::Cardinal codePage);

// ---- Byte order ----

// Swaps the two bytes of each of `count` code units.
void SwapByteOrderW(char16_t* p, int count);
// With count > 0: a leading U+FEFF is to be skipped; a leading U+FFFE too, and the remaining
// count-1 code units are byte-swapped in place. Returns the number of code units to skip.
int SkipByteOrderMark(char16_t* p, int count);
// The same on a string: the mark is removed.
void SkipByteOrderMark(std::u16string& s);

// ---- Unicode tests ----

// Results of the Unicode tests.
enum : int {
  ztutOddSize = 0,
  ztutUnicode = 1,
  ztutNotUnicode = 2,
  ztutEmpty = 3,
  ztutUnreadable = 4,
};

// Classifies the whole stream (read from its start; its position is restored): empty, odd
// size, Unicode when it starts with a UTF-16 byte-order mark or holds a zero byte in the up to
// 500 bytes after the first two, else not Unicode; unreadable on any exception.
int TestStreamUnicode(platform::TStream& stream);
// The same for a file; unreadable when it cannot be opened.
int TestFileUnicode(const std::string& fileName);
// The same for the first min(length, 500) bytes of a string; odd size for an odd length.
int TestStringUnicode(std::string_view s);
// True when the file is longer than 2 bytes and starts with the UTF-8 byte-order mark.
bool IsUTF8File(const std::string& fileName);

}  // namespace zt
