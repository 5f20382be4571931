// The dictionary's breaks between the words of scripts written without spaces (Thai, Lao, Khmer,
// Myanmar) in the shown text items of a formatted document. Such letters that run on from one
// item into the next (a colour change every few letters, inside words and between a letter and
// its marks) are divided as one text: the runs break where the same text in one item breaks, and
// where two runs meet is no break of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/formatted_data.h"

namespace zt {

// Letters are joined across the boundary between two shown text items on one line when the first
// ends and the second starts with such a letter; a joined stretch ends at a line start, a non-text
// item or a boundary without such letters on both sides. Each stretch is divided once and kept
// until ForgetBefore passes it, so that a pass reads each item a bounded number of times.
class TZTRunWordBreaks {
 public:
  explicit TZTRunWordBreaks(TCustomZTFormattedData& data) : data_(data) {}

  // Drops the stretches that end before itemNo: the line layout lays items out in order and asks
  // about none before the one it lays out.
  void ForgetBefore(Integer itemNo);

  // The breaks inside the text of shown text item itemNo, `text` (its GetItemTextW): offsets b
  // with 0 < b < text.size(), ascending. Valid until the next call.
  std::span<const std::int32_t> Inside(Integer itemNo, std::u16string_view text);
  // Whether a word ends where the shown item before itemNo meets it (`text` as above). False
  // where the letters on both sides are not of such scripts: the class table decides there.
  bool Before(Integer itemNo, std::u16string_view text);

 private:
  struct TStretch {
    std::vector<Integer> items;        // ascending
    std::vector<std::int64_t> starts;  // where each item's text starts in the joined text, then its end
    std::vector<std::int32_t> breaks;  // in the joined text
    // The index of itemNo in items, or -1.
    std::ptrdiff_t IndexOf(Integer itemNo) const;
  };

  // The stretch holding itemNo, or null when its letters run into neither neighbour.
  const TStretch* StretchOf(Integer itemNo, std::u16string_view text);
  // The shown item after (before) itemNo whose letters `text`'s run on into (from); its text in
  // `other`. -1 when there is none.
  Integer JoinedNext(Integer itemNo, std::u16string_view text, std::u16string& other);
  Integer JoinedPrev(Integer itemNo, std::u16string_view text, std::u16string& other);

  TCustomZTFormattedData& data_;
  std::deque<TStretch> stretches_;  // ascending, disjoint
  std::vector<std::int32_t> inside_;
};

}  // namespace zt
