/*
 * Sorts characters into strong left-to-right, strong right-to-left and neither, and scans UTF-16
 * text from either end for the first strong one. Both scans step by the size CharAt reports, so a
 * surrogate pair is looked up as one code point.
 */
#include "foundation/text/char_direction.h"

#include "platform/rtl/unicode_props.h"

namespace zt {

namespace {
// D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
char32_t Pair(char16_t hi, char16_t lo) { return 0x10000 + ((char32_t(hi) - 0xD800) << 10) + (char32_t(lo) - 0xDC00); }

// The character at i (a pair counts as one, a lone surrogate as none); `size` its length.
char32_t CharAt(std::u16string_view t, std::size_t i, std::size_t& size, bool backwards) {
  size = 1;
  const char16_t c = t[i];
  if (!backwards && platform::IsHighSurrogate(c) && i + 1 < t.size() && platform::IsLowSurrogate(t[i + 1])) {
    size = 2;
    return Pair(c, t[i + 1]);
  }
  if (backwards && platform::IsLowSurrogate(c) && i > 0 && platform::IsHighSurrogate(t[i - 1])) {
    size = 2;
    return Pair(t[i - 1], c);
  }
  // 0 is a control character and so has no strong direction, which makes the scans pass over a
  // lone surrogate.
  return platform::IsHighSurrogate(c) || platform::IsLowSurrogate(c) ? 0 : c;
}
}  // namespace

TZTCharDirection GetCharDirection(char32_t c) {
  switch (platform::StrongDirectionOf(c)) {
    case platform::TStrongDirection::LeftToRight:
      return TZTCharDirection::LeftToRight;
    case platform::TStrongDirection::RightToLeft:
      return TZTCharDirection::RightToLeft;
    default:
      return TZTCharDirection::Other;
  }
}

TZTCharDirection FirstStrongDirection(std::u16string_view text) {
  std::size_t size = 1;
  for (std::size_t i = 0; i < text.size(); i += size) {
    const TZTCharDirection d = GetCharDirection(CharAt(text, i, size, false));
    if (d != TZTCharDirection::Other) return d;
  }
  return TZTCharDirection::Other;
}

TZTCharDirection LastStrongDirection(std::u16string_view text) {
  std::size_t size = 1;
  // The index stays one past the character to read, so the unsigned value ends at 0 and never
  // wraps.
  for (std::size_t i = text.size(); i > 0; i -= size) {
    const TZTCharDirection d = GetCharDirection(CharAt(text, i - 1, size, true));
    if (d != TZTCharDirection::Other) return d;
  }
  return TZTCharDirection::Other;
}

}  // namespace zt
