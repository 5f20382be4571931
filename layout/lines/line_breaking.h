// Line-breaking classes of UTF-16 code units, the table of break actions between two classes,
// and the searches for break opportunities that the formatter uses.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zt {

// The 20 line-breaking classes, numbered as the pair table is laid out.
enum TZTLineBreakClass : std::uint8_t {
  lbOP,  // opening punctuation
  lbCL,  // closing punctuation
  lbQU,  // quotation
  lbGL,  // non-breaking glue
  lbNS,  // non-starter
  lbEX,  // exclamation or interrogation
  lbSY,  // symbol allowing a break after
  lbIS,  // infix separator
  lbPR,  // prefix
  lbPO,  // postfix
  lbNU,  // numeric
  lbAL,  // alphabetic, the default
  lbID,  // ideographic
  lbIN,  // inseparable
  lbHY,  // hyphen
  lbBA,  // break after
  lbBB,  // break before
  lbB2,  // break on both sides
  lbZW,  // zero-width space
  lbCM,  // combining mark
};

constexpr int ZTLineBreakClassCount = 20;

// What the pair table allows between two classes.
enum TZTLineBreakAction : std::uint8_t {
  lbaDirect = 0,      // a break is allowed
  lbaIndirect = 1,    // a break is allowed only when a space separates the two
  lbaProhibited = 2,  // no break
};

// The class of a code unit. U+0020 is AL here; the searches below treat spaces themselves.
TZTLineBreakClass GetLineBreakClass(char16_t ch);

// The action between a character of class `before` and one of class `after`.
TZTLineBreakAction GetLineBreakAction(TZTLineBreakClass before, TZTLineBreakClass after);

// Break opportunities the class table does not show: offsets between two words of a script
// written without spaces (Thai, Lao, Khmer, Myanmar), where a dictionary divides its letters
// (platform::DictionaryWordBreaks). Offsets are ascending and count from the start of the whole
// text; Origin is the offset of the first character of the part searched, to which the answers
// below are relative.
struct TZTWordBreaks {
  std::span<const std::int32_t> Offsets;
  std::int32_t Origin = 0;
  // The last break b with first <= b <= last, else -1.
  int LastIn(int first, int last) const;
  // The first break b with b >= first, else -1.
  int FirstFrom(int first) const;
};

// Searches backwards from `index` (0-based) for the last break opportunity in text[0..length-1]
// and returns the index of the last character that stays on the line, or -1 when there is none.
// `index` may equal `length`: the position after the text then reads as U+0000, as after the
// end of a terminated string. A negative index, an empty text or a null pointer gives -1;
// an index beyond `length` is taken as `length`.
// atEnd: a space at `index` is the text's trailing space and is not considered.
// skipSpaces: the search starts at the last non-space at or before `index`.
// words: the dictionary's breaks in the text, which count as break opportunities too.
int FindPrevLineBreak(const char16_t* text, int length, int index, bool atEnd, bool skipSpaces,
                      const TZTWordBreaks& words = {});

// The first break opportunity in raw UTF-16 item text (an odd trailing byte is ignored).
// prevChar: the character before the item (0 when none); afterSpace: a space preceded it.
// Returns the number of characters before the break (trailing spaces excluded), or -1 when the
// break lies before the item's first non-space character while afterSpace holds. With no
// opportunity, lastChar receives the last non-space character and the result is its index + 1;
// for text of spaces only, lastChar is U+0020 and the result 0. lastChar is 0 when a break was
// found. For empty text the result is 0 and lastChar is left as it is.
int FindFirstLineBreak(std::string_view rawText, char16_t prevChar, bool afterSpace, char16_t& lastChar);
// The same over UTF-16 text, the dictionary's breaks in it (words) counting as break
// opportunities too.
int FindFirstLineBreak(std::u16string_view text, char16_t prevChar, bool afterSpace, char16_t& lastChar,
                       const TZTWordBreaks& words = {});

}  // namespace zt
