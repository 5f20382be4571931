// Character properties from the Unicode database, for code above the platform layer that must
// not reach the database itself.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point that starts at unit i of text[0 .. count) and, in units, how many units it
// takes: 2 for a surrogate pair, 1 for anything else (a lone surrogate stands for itself).
inline char32_t CodePointAt(const char16_t* text, int count, int i, int& units) {
  units = 1;
  const char16_t c = text[i];
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
    units = 2;
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  }
  return c;
}

// U+FFFD, which text written for readers holds in the place of a surrogate without its partner:
// no encoding holds such a unit, and readers that meet one drop it or stop.
inline constexpr char16_t kReplacementCharacter = 0xFFFD;

// True when unit i of the text is a surrogate without its partner beside it: a high one not
// followed by a low one, or a low one not preceded by a high one.
inline bool IsUnpairedSurrogateAt(std::u16string_view text, std::size_t i) {
  const char16_t c = text[i];
  if (IsHighSurrogate(c)) return i + 1 >= text.size() || !IsLowSurrogate(text[i + 1]);
  if (IsLowSurrogate(c)) return i == 0 || !IsHighSurrogate(text[i - 1]);
  return false;
}

// Unicode's default-ignorable code points (the soft hyphen, zero-width space and joiners,
// direction marks, variation selectors, the byte-order mark, tags): characters that draw
// nothing of their own. False for values outside Unicode.
bool IsDefaultIgnorable(char32_t c);

enum class TStrongDirection { None, LeftToRight, RightToLeft };

// By the character's bidirectional class: L is left to right, R and AL right to left; weak and
// neutral classes (digits, punctuation, spaces, controls) and values outside Unicode are None.
TStrongDirection StrongDirectionOf(char32_t c);

// Grapheme clusters (what a reader takes for one character: a base with its combining marks,
// a surrogate pair, a joined emoji sequence, a flag, a Hangul syllable of jamo) by the Unicode
// text segmentation rules. Positions are UTF-16 offsets into `text`; 0 and text.size() are
// always boundaries, and positions beyond the text are taken as text.size(). Each query looks
// only at the neighbourhood of `pos`, so walking a long text costs linear time.
bool IsGraphemeBoundary(std::u16string_view text, std::size_t pos);
// The last boundary at or before pos.
std::size_t GraphemeBoundaryAtOrBefore(std::u16string_view text, std::size_t pos);
// The first boundary after pos (text.size() at the end).
std::size_t GraphemeBoundaryAfter(std::u16string_view text, std::size_t pos);

}  // namespace platform
