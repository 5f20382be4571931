// Raw item text: positions, conversions, character sets, byte order and Unicode tests.
#include "foundation/text/item_text.h"

#include <algorithm>
#include <cstdint>

#include "foundation/zt_error.h"
#include "platform/rtl/codepage.h"
#include "platform/script/symbol_layouts.h"

namespace zt {

using platform::Cardinal;

namespace {

// Bytes a character takes in the text's form.
int CharSize(TZTItemOptions flags) { return flags.IsUnicode() ? 2 : 1; }

// The single exit for raw text whose byte count is odd. RawToUnicode raises through it, and so
// does each conversion here that starts from raw UTF-16.
[[noreturn]] void RaiseUnicodeError() { throw EZentrovaError(errUnicodeOperation); }

// 8-bit text to UTF-16: the code page, then the system ANSI code page, then "?" a byte.
std::u16string AnsiToWideWithFallback(Cardinal codePage, std::string_view text) {
  if (text.empty()) return {};
  std::u16string out;
  // The input is not empty at this point, so an empty result counts as a failed conversion even
  // when the call reports success.
  if (platform::MultiByteToWide(codePage, text, out) && !out.empty()) return out;
  if (codePage != platform::CP_ACP) {
    out.clear();
    if (platform::MultiByteToWide(platform::CP_ACP, text, out) && !out.empty()) return out;
  }
  return std::u16string(text.size(), u'?');
}

// UTF-16 to 8-bit text: the code page, then the system ANSI code page, then "?" a code unit.
std::string WideToAnsiWithFallback(Cardinal codePage, std::u16string_view s) {
  if (s.empty()) return {};
  std::string out;
  if (platform::WideToMultiByte(codePage, s, out) && !out.empty()) return out;
  if (codePage != platform::CP_ACP) {
    out.clear();
    if (platform::WideToMultiByte(platform::CP_ACP, s, out) && !out.empty()) return out;
  }
  return std::string(s.size(), '?');
}

// Upper bound on the bytes examined, so that a test costs the same for a huge document as for a
// small one. TestStreamUnicode applies it after the first two bytes, TestStringUnicode to a prefix
// that includes them.
constexpr std::size_t kTestedBytes = 500;
constexpr platform::Word kOpenMode = platform::fmOpenRead | platform::fmShareDenyWrite;

bool IsByteOrderMark(const unsigned char* head) {
  return (head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF);
}

// The heuristic for text without a byte order mark: Latin letters in UTF-16 have a zero byte ("A"
// is 41 00), while 8-bit text normally has none. UTF-16 text with no such byte in the tested range
// is therefore taken as not Unicode. An empty range gives false.
bool HasZeroByte(const unsigned char* p, std::size_t n) { return std::find(p, p + n, 0) != p + n; }

}  // namespace

// ---- Item text by character position ----

int ItemTextLength(std::string_view text, TZTItemOptions flags) {
  // Integer division leaves a trailing odd byte of UTF-16 text uncounted. A position is a code
  // unit, so a surrogate pair takes two.
  return static_cast<int>(text.size() / CharSize(flags));
}

std::string ItemTextCopy(std::string_view text, int from, int count, TZTItemOptions flags) {
  const int length = ItemTextLength(text, flags);
  // Raising `from` does not shorten `count`: from -2 with count 3 still copies the first three
  // characters.
  if (from < 1) from = 1;
  if (count < 1 || from > length) return {};
  // For "abcde", from 4 and count 10 leave min(10, 5 - 4 + 1) = 2, giving "de"; in UTF-16 that is
  // 4 bytes from byte offset 6.
  count = std::min(count, length - from + 1);
  const int size = CharSize(flags);
  return std::string(text.substr(static_cast<std::size_t>(from - 1) * size, static_cast<std::size_t>(count) * size));
}

void ItemTextDelete(std::string& text, int index, int count, TZTItemOptions flags) {
  const int length = ItemTextLength(text, flags);
  // Unlike ItemTextCopy, an index below 1 is not moved to the start; nothing is deleted.
  if (index < 1 || index > length || count < 1) return;
  count = std::min(count, length - index + 1);
  const int size = CharSize(flags);
  text.erase(static_cast<std::size_t>(index - 1) * size, static_cast<std::size_t>(count) * size);
}

void ItemTextInsert(std::string_view sub, std::string& text, int index, TZTItemOptions flags) {
  const int length = ItemTextLength(text, flags);
  // length + 1 is the position after the last character, so a larger index appends and one below 1
  // inserts at the front. `sub` goes in byte for byte and must already be in the form that `flags`
  // gives.
  index = std::clamp(index, 1, length + 1);
  text.insert(static_cast<std::size_t>(index - 1) * CharSize(flags), sub);
}

bool IsItemTextSpaceAt(std::string_view text, int index, TZTItemOptions flags) {
  if (index < 1 || index > ItemTextLength(text, flags)) return false;
  // CodeUnitAt counts from zero, item positions from one. Just U+0020 matches, not a tab or a
  // no-break space.
  if (flags.IsUnicode()) return CodeUnitAt(text, static_cast<std::size_t>(index - 1)) == u' ';
  return text[static_cast<std::size_t>(index - 1)] == ' ';
}

// The result is a zero-based offset, unlike the one-based item positions, with -1 for not found.
// The caller vouches that `count` units are readable at `p`.
int FindCharW(const char16_t* p, char16_t ch, int count) {
  if (p == nullptr || count < 1) return -1;
  const char16_t* end = p + count;
  const char16_t* found = std::find(p, end, ch);
  return found == end ? -1 : static_cast<int>(found - p);
}

int FindSubstringW(const char16_t* p, const char16_t* sub, int n, int m) {
  // An empty `sub` is rejected here, because std::search would report it as found at offset 0.
  if (p == nullptr || sub == nullptr || m < 1 || m > n) return -1;
  const char16_t* end = p + n;
  const char16_t* found = std::search(p, end, sub, sub + m);
  return found == end ? -1 : static_cast<int>(found - p);
}

// ---- Conversions ----

std::u16string RawToUnicode(std::string_view raw) {
  if (raw.size() % 2 != 0) RaiseUnicodeError();
  std::u16string s(raw.size() / 2, u'\0');
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = CodeUnitAt(raw, i);
  return s;
}

std::string UnicodeToRaw(std::u16string_view s) {
  std::string raw(s.size() * 2, '\0');
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Low byte first whatever the byte order of the machine: U+0416 is stored as 16 04.
    raw[2 * i] = static_cast<char>(s[i] & 0xFF);
    raw[2 * i + 1] = static_cast<char>(s[i] >> 8);
  }
  return raw;
}

std::string AnsiToRawUnicode(Cardinal codePage, std::string_view text) {
  return UnicodeToRaw(AnsiToWideWithFallback(codePage, text));
}

std::string RawUnicodeToAnsi(Cardinal codePage, std::string_view raw) {
  return WideToAnsiWithFallback(codePage, RawToUnicode(raw));
}

std::string AnsiToUTF8(Cardinal codePage, std::string_view text) {
  return platform::UTF16ToUTF8(AnsiToWideWithFallback(codePage, text));
}

std::u16string ItemTextToString(std::string_view text, bool unicode, Cardinal codePage) {
  return unicode ? RawToUnicode(text) : AnsiToWideWithFallback(codePage, text);
}

std::string StringToItemText(std::u16string_view s, bool unicode, Cardinal codePage) {
  return unicode ? UnicodeToRaw(s) : WideToAnsiWithFallback(codePage, s);
}

std::optional<std::u16string> SymbolFontTextShown(std::string_view text, bool unicode, std::string_view fontName) {
  const platform::TCodeLayout layout = platform::CodeLayoutOfFace(platform::UTF8ToUTF16(fontName));
  // No value means that the face has no code layout. This is settled before the text is read, so
  // an odd byte count raises only for faces that have one.
  if (layout == platform::TCodeLayout::None) return std::nullopt;
  // The codes of 8-bit text are one a byte: they are no text of a code page.
  std::u16string codes;
  if (unicode) {
    codes = RawToUnicode(text);
  } else {
    codes.reserve(text.size());
    // Going through unsigned char keeps bytes from 0x80 up in range: where char is signed, B7
    // would otherwise widen to FFB7 instead of 00B7.
    for (const char b : text) codes += static_cast<char16_t>(static_cast<unsigned char>(b));
  }
  return platform::TextMeaning(layout, codes);
}

std::string KeyboardAnsiToRaw(std::string_view text) { return AnsiToRawUnicode(GetKeyboardCodePage(), text); }

Cardinal GetKeyboardCodePage() { return platform::GetACP(); }

// ---- Character sets, languages and code pages ----

Cardinal CharsetToCodePage(platform::Byte charset) {
  switch (charset) {
    case 0: return 1252;     // ANSI
    // Under a multi-byte ANSI page a symbol code could be read as the lead byte of a pair, so
    // single-byte 1252 is used there to keep one character a byte.
    case 2: return IsMultiByteAnsiCodePage() ? 1252 : 0;  // SYMBOL
    case 77: return platform::CP_MACCP;
    case 128: return 932;    // SHIFTJIS
    case 129: return 949;    // HANGEUL
    case 130: return 1361;   // JOHAB
    case 134: return 936;    // GB2312
    case 136: return 950;    // CHINESEBIG5
    case 161: return 1253;   // GREEK
    case 162: return 1254;   // TURKISH
    case 163: return 1258;   // VIETNAMESE
    case 177: return 1255;   // HEBREW
    case 178: return 1256;   // ARABIC
    case 186: return 1257;   // BALTIC
    case 204: return 1251;   // RUSSIAN
    case 222: return 874;    // THAI
    case 238: return 1250;   // EASTEUROPE
    case 254: return 1252;
    case 255: return platform::CP_OEMCP;
    default: return platform::CP_ACP;  // DEFAULT and unknown sets
  }
}

platform::Integer CharsetToLanguage(platform::Byte charset) {
  switch (charset) {
    case 0: case 1: case 178: case 186: case 238: return 0;
    case 128: return 1041;
    case 129: return 1042;
    case 130: return 2066;
    case 134: return 2052;
    case 136: return 1028;
    case 161: return 1032;
    case 162: return 1055;
    case 163: return 1066;
    case 177: return 1037;
    case 204: return 1049;
    case 222: return 1054;
    default: return 1024;
  }
}

Cardinal LanguageToLCID(platform::Integer language) {
  // Sublanguage 1 in bits 10-15, sort order 0 in the high word.
  return (static_cast<Cardinal>(language) | (1u << 10)) & 0xFFFFu;
}

bool IsMultiByteAnsiCodePage() { return platform::CodePageMaxCharSize(platform::GetACP()) > 1; }

bool CanConvertToCodePage(std::string_view, Cardinal) { return false; }

// ---- Byte order ----

void SwapByteOrderW(char16_t* p, int count) {
  if (p == nullptr) return;
  // The shifts are done in int, and the cast drops what lies above 16 bits: 0x1234 gives 0x123412,
  // cut to 0x3412.
  for (int i = 0; i < count; ++i) p[i] = static_cast<char16_t>((p[i] >> 8) | (p[i] << 8));
}

// Returns how many leading units the caller must skip, 0 or 1; the mark itself stays in the
// buffer. A mark that reads as FFFE shows the opposite byte order, so the units after it are
// swapped in place.
int SkipByteOrderMark(char16_t* p, int count) {
  if (p == nullptr || count < 1) return 0;
  if (p[0] == 0xFEFF) return 1;
  if (p[0] == 0xFFFE) {
    SwapByteOrderW(p + 1, count - 1);
    return 1;
  }
  return 0;
}

void SkipByteOrderMark(std::u16string& s) {
  const int skip = SkipByteOrderMark(s.data(), static_cast<int>(s.size()));
  s.erase(0, static_cast<std::size_t>(skip));
}

// ---- Unicode tests ----

int TestStreamUnicode(platform::TStream& stream) {
  // Stays -1 until the position has been read, which tells the handler whether there is one to
  // restore.
  platform::Int64 oldPosition = -1;
  try {
    const platform::Int64 size = stream.Size();
    if (size == 0) return ztutEmpty;
    if (size < 0) return ztutUnreadable;
    if (size % 2 != 0) return ztutOddSize;
    oldPosition = stream.Position();
    stream.SetPosition(0);
    unsigned char head[2];
    stream.ReadBuffer(head, 2);
    int result = ztutUnicode;
    if (!IsByteOrderMark(head)) {
      unsigned char buffer[kTestedBytes];
      // The two bytes of `head` are already consumed. A stream of just two bytes without a mark
      // leaves n = 0 and ends as ztutNotUnicode.
      const auto n = static_cast<std::size_t>(std::min<platform::Int64>(size - 2, kTestedBytes));
      stream.ReadBuffer(buffer, static_cast<platform::Int64>(n));
      result = HasZeroByte(buffer, n) ? ztutUnicode : ztutNotUnicode;
    }
    stream.SetPosition(oldPosition);
    return result;
  } catch (...) {
    if (oldPosition >= 0) {
      // A second failure while restoring is swallowed, so the caller still gets ztutUnreadable
      // rather than an exception.
      try {
        stream.SetPosition(oldPosition);
      } catch (...) {
      }
    }
    return ztutUnreadable;
  }
}

int TestFileUnicode(const std::string& fileName) {
  try {
    platform::TFileStream stream(fileName, kOpenMode);
    return TestStreamUnicode(stream);
  } catch (...) {
    return ztutUnreadable;
  }
}

int TestStringUnicode(std::string_view s) {
  if (s.size() % 2 != 0) return ztutOddSize;
  // After the odd and empty checks at least two bytes remain, so reading the mark stays in bounds
  // and size - 2 cannot wrap around.
  const std::size_t size = std::min(s.size(), kTestedBytes);
  if (size == 0) return ztutEmpty;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  if (IsByteOrderMark(p)) return ztutUnicode;
  return HasZeroByte(p + 2, size - 2) ? ztutUnicode : ztutNotUnicode;
}

bool IsUTF8File(const std::string& fileName) {
  try {
    platform::TFileStream stream(fileName, kOpenMode);
    // Two bytes or fewer cannot hold the three-byte mark EF BB BF. The mark alone decides, so
    // UTF-8 text saved without it gives false.
    if (stream.Size() <= 2) return false;
    unsigned char head[3];
    stream.ReadBuffer(head, 3);
    return head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
  } catch (...) {
    return false;
  }
}

}  // namespace zt
