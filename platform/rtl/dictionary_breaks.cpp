#include "platform/rtl/dictionary_breaks.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <climits>

#include "platform/rtl/icu_break_iterator.h"
#include "platform/rtl/unicode_props.h"

namespace platform {

namespace {

// The blocks that hold letters of line-break class SA: Thai and Lao, Myanmar, Khmer to Tai Tham
// (Tai Le, New Tai Lue, Khmer symbols), Myanmar extensions and Tai Viet; Ahom and the other
// supplementary ones start with a high surrogate of D804 to D807. Only units in them are looked
// up in the character database.
bool MayBeComplexContext(char16_t c) {
  return (c >= 0x0E00 && c <= 0x0EFF) || (c >= 0x1000 && c <= 0x109F) || (c >= 0x1780 && c <= 0x1AAF) ||
         (c >= 0xA9E0 && c <= 0xAADF) || (c >= 0xD804 && c <= 0xD807);
}

bool IsComplexContext(const char16_t* text, int count, int i, int& units) {
  const char32_t c = CodePointAt(text, count, i, units);
  return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK) == U_LB_COMPLEX_CONTEXT;
}

}  // namespace

bool StartsWithComplexContext(std::u16string_view text) {
  if (text.empty() || !MayBeComplexContext(text.front())) return false;
  int units = 1;
  return IsComplexContext(text.data(), static_cast<int>(std::min<std::size_t>(text.size(), 2)), 0, units);
}

bool EndsWithComplexContext(std::u16string_view text) {
  if (text.empty()) return false;
  const std::size_t last = text.size() - 1;
  // A supplementary letter ends in its low surrogate: the pair is looked at from its high one.
  const std::size_t from = last > 0 && IsLowSurrogate(text[last]) && IsHighSurrogate(text[last - 1]) ? last - 1 : last;
  if (!MayBeComplexContext(text[from])) return false;
  int units = 1;
  return IsComplexContext(text.data() + from, static_cast<int>(text.size() - from), 0, units);
}

std::vector<std::int32_t> DictionaryWordBreaks(std::u16string_view text) {
  std::vector<std::int32_t> breaks;
  if (text.size() > static_cast<std::size_t>(INT32_MAX)) return breaks;
  // Most text lies below the first such block: one pass the compiler can widen settles it.
  char16_t highest = 0;
  for (char16_t c : text) highest = std::max(highest, c);
  if (highest < 0x0E00) return breaks;
  const char16_t* p = text.data();
  const int count = static_cast<int>(text.size());
  thread_local icu_detail::TBreakIterator lines(UBRK_LINE);
  for (int i = 0; i < count;) {
    int units = 1;
    if (!MayBeComplexContext(p[i]) || !IsComplexContext(p, count, i, units)) {
      i += units;
      continue;
    }
    // A run of such letters: the iterator sees it alone.
    const int start = i;
    for (i += units; i < count && MayBeComplexContext(p[i]) && IsComplexContext(p, count, i, units);) i += units;
    UBreakIterator* it = lines.Over(p + start, static_cast<std::size_t>(i - start));
    if (!it) continue;
    for (int32_t b = ubrk_following(it, 0); b != UBRK_DONE && b < i - start; b = ubrk_next(it))
      breaks.push_back(start + b);
  }
  return breaks;
}

}  // namespace platform
