/*
 * Lifts the pieces of one line that hang below a given bottom, for the lifetime of an object whose
 * destructor puts the saved tops back. The drawing items must outlive it.
 */
#include "layout/raised_line_words.h"

#include <algorithm>

#include "model/draw_line_info.h"

namespace zt {

TZTRaisedLineWords::TZTRaisedLineWords(TZTDrawLines& items, Integer lineStart, Integer bottom) : items_(&items) {
  const Integer n = items.Count();
  if (lineStart < 0 || lineStart >= n) return;
  Integer end = lineStart + 1;
  while (end < n && !items[end]->FromNewLine) ++end;
  Integer top = items[lineStart]->Top;
  for (Integer x = lineStart; x < end; ++x) top = std::min(top, items[x]->Top);
  for (Integer x = lineStart; x < end; ++x) {
    TZTDrawLineInfo* d = items[x];
    const Integer lift = d->Top + d->Height - bottom;
    // With top 80 and bottom 100, a piece 15 high at 90 moves to 85; one 25 high stays.
    if (lift <= 0 || d->IsFloatingBox() || d->Height > bottom - top) continue;
    moved_.emplace_back(x, d->Top);
    d->Top -= lift;
  }
}

TZTRaisedLineWords::~TZTRaisedLineWords() {
  for (const auto& [index, top] : moved_)
    if (index < items_->Count()) items_->Items(index)->Top = top;
}

}  // namespace zt
