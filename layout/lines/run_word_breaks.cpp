/*
 * Joins the letters of neighbouring shown text items into one text and divides that, so that a
 * change of item inside a word gives no break. Inside and Before both start from StretchOf, which
 * returns a kept stretch or walks out from the item with JoinedPrev and JoinedNext, joins the
 * parts and asks the dictionary once. The item numbers inside a stretch and the stretches
 * themselves stay in ascending order, because every lookup is a binary search. ForgetBefore drops
 * stretches from the front only, which fits callers that go forward through the items.
 */
#include "layout/lines/run_word_breaks.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/rtl/dictionary_breaks.h"

namespace zt {

std::ptrdiff_t TZTRunWordBreaks::TStretch::IndexOf(Integer itemNo) const {
  const auto it = std::lower_bound(items.begin(), items.end(), itemNo);
  return it != items.end() && *it == itemNo ? it - items.begin() : -1;
}

// `other` is written before the last test, so it can hold text even when the result is -1; only a
// result of 0 or more makes it meaningful.
Integer TZTRunWordBreaks::JoinedNext(Integer itemNo, std::u16string_view text, std::u16string& other) {
  if (!platform::EndsWithComplexContext(text)) return -1;
  const Integer next = data_.GetNextShownItemNo(itemNo);
  if (next < 0 || data_.GetItemStyle(next) < 0 || data_.IsShownFromNewLine(next)) return -1;
  other = data_.GetItemTextW(next);
  return platform::StartsWithComplexContext(other) ? next : -1;
}

Integer TZTRunWordBreaks::JoinedPrev(Integer itemNo, std::u16string_view text, std::u16string& other) {
  if (!platform::StartsWithComplexContext(text) || data_.IsShownFromNewLine(itemNo)) return -1;
  const Integer prev = data_.GetPrevShownItemNo(itemNo);
  if (prev < 0 || data_.GetItemStyle(prev) < 0) return -1;
  other = data_.GetItemTextW(prev);
  return platform::EndsWithComplexContext(other) ? prev : -1;
}

void TZTRunWordBreaks::ForgetBefore(Integer itemNo) {
  while (!stretches_.empty() && stretches_.front().items.back() < itemNo) stretches_.pop_front();
}

const TZTRunWordBreaks::TStretch* TZTRunWordBreaks::StretchOf(Integer itemNo, std::u16string_view text) {
  // The last stretch starting at or before itemNo holds it, if any does.
  auto at = std::upper_bound(stretches_.begin(), stretches_.end(), itemNo,
                             [](Integer item, const TStretch& s) { return item < s.items.front(); });
  if (at != stretches_.begin() && std::prev(at)->IndexOf(itemNo) >= 0) return &*std::prev(at);
  std::u16string other, after;
  Integer first = JoinedPrev(itemNo, text, other);
  Integer next = JoinedNext(itemNo, text, after);
  if (first < 0 && next < 0) return nullptr;
  // Back to the stretch's first item, then on to its last.
  std::vector<std::pair<Integer, std::u16string>> parts;
  // The text is moved into parts first, because the next call reads it there while it writes into
  // `other`.
  while (first >= 0) {
    parts.emplace_back(first, std::exchange(other, {}));
    first = JoinedPrev(first, parts.back().second, other);
  }
  std::reverse(parts.begin(), parts.end());
  parts.emplace_back(itemNo, text);
  while (next >= 0) {
    parts.emplace_back(next, std::exchange(after, {}));
    next = JoinedNext(next, parts.back().second, after);
  }

  TStretch stretch;
  std::u16string joined;
  for (const auto& [item, part] : parts) {
    stretch.items.push_back(item);
    stretch.starts.push_back(static_cast<std::int64_t>(joined.size()));
    joined += part;
  }
  // The closing entry lets Inside read starts[k + 1] for the last item too: texts of 3, 4 and 2
  // characters give starts 0, 3, 7, 9.
  stretch.starts.push_back(static_cast<std::int64_t>(joined.size()));
  stretch.breaks = platform::DictionaryWordBreaks(joined);
  // `at` is the first stretch that starts after itemNo, so inserting there keeps the order. The
  // insertion can invalidate pointers returned earlier.
  return &*stretches_.insert(at, std::move(stretch));
}

std::span<const std::int32_t> TZTRunWordBreaks::Inside(Integer itemNo, std::u16string_view text) {
  const TStretch* s = StretchOf(itemNo, text);
  if (!s) {
    inside_ = platform::DictionaryWordBreaks(text);
    return inside_;
  }
  const auto k = static_cast<std::size_t>(s->IndexOf(itemNo));
  const std::int64_t start = s->starts[k], end = s->starts[k + 1];
  inside_.clear();
  // Breaks on the item's own edges are left out. With start 3, end 7 and breaks 3, 5, 7 the result
  // is 2 alone; the break at 3 is what Before reports.
  for (auto it = std::upper_bound(s->breaks.begin(), s->breaks.end(), start); it != s->breaks.end() && *it < end; ++it)
    inside_.push_back(static_cast<std::int32_t>(*it - start));
  return inside_;
}

bool TZTRunWordBreaks::Before(Integer itemNo, std::u16string_view text) {
  const TStretch* s = StretchOf(itemNo, text);
  if (!s) return false;
  const std::ptrdiff_t k = s->IndexOf(itemNo);
  const std::int64_t start = s->starts[static_cast<std::size_t>(k)];
  // The first item of a stretch has no joined neighbour before it, so the answer there is false.
  return k > 0 && std::binary_search(s->breaks.begin(), s->breaks.end(), start);
}

}  // namespace zt
