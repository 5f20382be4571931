// The lines of a note's text as an editor laid it out: where each begins, from the text's top,
// and its drawing items. A page shows a part of a long note by the lines that begin in the part's
// rows, found without walking the lines of the other parts.
#pragma once

#include <vector>

#include "layout/formatted_data.h"
#include "platform/rtl/types.h"

namespace nmb {

using platform::Integer;

class TNMBNoteLines {
 public:
  TNMBNoteLines() = default;
  // The lines of `data`, whose text starts at its document y `top` (the editor's top margin).
  TNMBNoteLines(const zt::TCustomZTFormattedData& data, Integer top);

  // How many drawing items the lines hold.
  Integer DrawItemCount() const { return lines_.empty() ? 0 : lines_.back().LastDrawItemNo + 1; }
  // The tops of the lines after the first where a page may cut a text `height` high: within the
  // text, each below every line above it.
  std::vector<Integer> CutTops(Integer height) const;
  // The top of the line drawing item `drawItemNo` stands on, from the text's top (0 outside).
  Integer LineTopOf(Integer drawItemNo) const;
  // The drawing items of the lines that begin from text y `from` down to, not at, `to` (the first
  // line opens the text's first part whatever its top), as a slice of the document whose text
  // starts at its y `top`.
  zt::TCustomZTFormattedData::TZTPageSlice Slice(Integer from, Integer to, Integer top) const;

 private:
  struct TLine {
    Integer Top = 0;  // the highest of its items and their objects, from the text's top
    Integer FirstDrawItemNo = 0, LastDrawItemNo = -1;
  };
  std::vector<TLine> lines_;
  bool ordered_ = true;  // the tops after the first line never go up
};

}  // namespace nmb
