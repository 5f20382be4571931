/*
 * Groups the draw items of a formatted text into lines and uses them to cut the text into page
 * parts. The constructor builds the line table once, with tops measured from the given top; the
 * queries only read it. Slice searches by halves when the tops rise and scans line by line when
 * they do not.
 */
#include "pageeditor/note_lines.h"

#include <algorithm>

#include "model/draw_line_info.h"

namespace nmb {

TNMBNoteLines::TNMBNoteLines(const zt::TCustomZTFormattedData& data, Integer top) {
  const zt::TZTDrawLines& items = data.DrawItems;
  const Integer n = items.Count();
  for (Integer d = 0; d < n;) {
    // A line begins at the highest point among its items and their objects, so a tall object lifts
    // the whole line.
    TLine line{std::min(items[d]->Top, items[d]->GetObjectTop()), d, d};
    for (Integer next = d + 1; next < n && !items[next]->FromNewLine; ++next) {
      line.Top = std::min(line.Top, std::min(items[next]->Top, items[next]->GetObjectTop()));
      line.LastDrawItemNo = next;
    }
    line.Top -= top;
    // The first line is left out of this test, just as the searches in Slice start at the second.
    if (lines_.size() > 1 && line.Top < lines_.back().Top) ordered_ = false;
    lines_.push_back(line);
    d = line.LastDrawItemNo + 1;
  }
}

std::vector<Integer> TNMBNoteLines::CutTops(Integer height) const {
  std::vector<Integer> tops;
  for (std::size_t k = 1; k < lines_.size(); ++k) {
    const Integer top = lines_[k].Top;
    // Cuts must rise and lie strictly inside the height: later lines at 30, 20 and 50 with height
    // 50 give only 30.
    if (top > 0 && top < height && (tops.empty() || top > tops.back())) tops.push_back(top);
  }
  return tops;
}

Integer TNMBNoteLines::LineTopOf(Integer drawItemNo) const {
  // Finds the first line starting after the item, so the line before it is the only one that can
  // hold the item.
  const auto after = std::upper_bound(lines_.begin(), lines_.end(), drawItemNo,
                                      [](Integer d, const TLine& line) { return d < line.FirstDrawItemNo; });
  if (after == lines_.begin() || drawItemNo > (after - 1)->LastDrawItemNo) return 0;
  return (after - 1)->Top;
}

zt::TCustomZTFormattedData::TZTPageSlice TNMBNoteLines::Slice(Integer from, Integer to, Integer top) const {
  // Items 0 to -1 stand for an empty part.
  zt::TCustomZTFormattedData::TZTPageSlice slice{0, -1, top + from, top + to, {}};
  if (lines_.empty()) return slice;
  // The part holds the first line when it opens the text, and the later lines from the first
  // beginning at `from` on that begin above `to`: those before the first line beginning at `to`.
  const bool opens = from == 0;
  std::size_t first = 1, end = lines_.size();
  if (ordered_) {
    const auto below = [](const TLine& line, Integer y) { return line.Top < y; };
    first = static_cast<std::size_t>(std::lower_bound(lines_.begin() + 1, lines_.end(), from, below) - lines_.begin());
    end = static_cast<std::size_t>(std::lower_bound(lines_.begin() + 1, lines_.end(), to, below) - lines_.begin());
  } else {
    for (std::size_t k = 1; k < lines_.size(); ++k)
      if (lines_[k].Top >= to) {
        end = k;
        break;
      }
  }
  Integer firstItem = opens ? lines_[0].FirstDrawItemNo : -1, lastItem = opens ? lines_[0].LastDrawItemNo : -1;
  for (std::size_t k = first; k < end; ++k) {
    if (lines_[k].Top < from) continue;
    if (firstItem < 0) firstItem = lines_[k].FirstDrawItemNo;
    lastItem = lines_[k].LastDrawItemNo;
    // In order, every line up to the end belongs: the last of them ends the part.
    if (ordered_) {
      lastItem = lines_[end - 1].LastDrawItemNo;
      break;
    }
  }
  if (firstItem >= 0) {
    slice.FirstDrawItemNo = firstItem;
    slice.LastDrawItemNo = lastItem;
  }
  return slice;
}

}  // namespace nmb
