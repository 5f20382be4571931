#include "platform/rtl/unicode_props.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <algorithm>

#include "platform/rtl/icu_break_iterator.h"

namespace platform {

bool IsDefaultIgnorable(char32_t c) {
  return c <= 0x10FFFF && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

TStrongDirection StrongDirectionOf(char32_t c) {
  if (c > 0x10FFFF) return TStrongDirection::None;
  switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_LEFT_TO_RIGHT:
      return TStrongDirection::LeftToRight;
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
      return TStrongDirection::RightToLeft;
    default:
      return TStrongDirection::None;
  }
}

namespace {

// The thread's character break iterator over `text`, or null.
UBreakIterator* IteratorOver(std::u16string_view text) {
  thread_local icu_detail::TBreakIterator iterator(UBRK_CHARACTER);
  return iterator.Over(text.data(), text.size());
}

// Printable ASCII joins nothing on either side: a position between two such characters is a
// boundary without asking the iterator.
bool PlainAround(std::u16string_view text, std::size_t pos) {
  const auto plain = [](char16_t c) { return c >= 0x20 && c < 0x7F; };
  return plain(text[pos - 1]) && plain(text[pos]);
}

// Without ICU only the halves of a surrogate pair stay together.
bool SplitsPair(std::u16string_view text, std::size_t pos) { return IsHighSurrogate(text[pos - 1]) && IsLowSurrogate(text[pos]); }

}  // namespace

bool IsGraphemeBoundary(std::u16string_view text, std::size_t pos) {
  if (pos == 0 || pos >= text.size() || PlainAround(text, pos)) return true;
  UBreakIterator* it = IteratorOver(text);
  if (!it) return !SplitsPair(text, pos);
  return ubrk_isBoundary(it, static_cast<int32_t>(pos)) != 0;
}

std::size_t GraphemeBoundaryAtOrBefore(std::u16string_view text, std::size_t pos) {
  if (pos == 0 || pos >= text.size()) return std::min(pos, text.size());
  if (PlainAround(text, pos)) return pos;
  UBreakIterator* it = IteratorOver(text);
  // The iterator looks from the start of the code point that pos lies in.
  if (SplitsPair(text, pos)) --pos;
  if (!it || pos == 0) return pos;
  if (ubrk_isBoundary(it, static_cast<int32_t>(pos))) return pos;
  const int32_t before = ubrk_preceding(it, static_cast<int32_t>(pos));
  return before == UBRK_DONE ? 0 : static_cast<std::size_t>(before);
}

std::size_t GraphemeBoundaryAfter(std::u16string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  if (pos + 1 == text.size() ? text[pos] >= 0x20 && text[pos] < 0x7F : PlainAround(text, pos + 1)) return pos + 1;
  UBreakIterator* it = IteratorOver(text);
  if (!it) return pos + 1 < text.size() && SplitsPair(text, pos + 1) ? pos + 2 : pos + 1;
  const int32_t after = ubrk_following(it, static_cast<int32_t>(pos));
  return after == UBRK_DONE ? text.size() : static_cast<std::size_t>(after);
}

}  // namespace platform
