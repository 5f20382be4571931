/*
 * Looks for a line where a page can end without splitting bound lines or floating boxes. Positions
 * are indexes of drawing items, and both break methods step from one line start to an earlier one
 * until the break is acceptable or b, the page's first item, is reached.
 */
#include "layout/line_cuts.h"

#include <algorithm>

#include "foundation/styles/zt_style.h"
#include "layout/draw_items.h"
#include "layout/formatted_data.h"

namespace zt {

Integer TZTLineCuts::LineStartOf(Integer i) const {
  while (i > 0 && !data_.DrawItems[i]->FromNewLine) --i;
  return i;
}

Integer TZTLineCuts::NextLineStart(Integer i) const {
  const Integer n = data_.DrawItems.Count();
  for (++i; i < n; ++i)
    if (data_.DrawItems[i]->FromNewLine) return i;
  return n;
}

bool TZTLineCuts::StartsParagraph(Integer i) const {
  return data_.DrawItems[i]->FromNewPara && !data_.GetItem(data_.DrawItems[i]->ItemNo)->BR();
}

bool TZTLineCuts::ParaKeeps(Integer i, TZTParaOption option) const {
  TZTStyle* style = data_.GetZTStyle();
  const Integer paraNo = data_.GetItem(data_.DrawItems[i]->ItemNo)->ParaNo;
  return style && paraNo >= 0 && paraNo < style->ParaStyles()->Count() &&
         style->ParaStyles()->Items(paraNo)->Options().Contains(option);
}

Integer TZTLineCuts::KeptBreak(Integer b, Integer c) const {
  Integer brk = LineStartOf(c);
  while (brk > b) {
    if (StartsParagraph(brk)) {
      const bool breakBefore = data_.GetItem(data_.DrawItems[brk]->ItemNo)->PageBreakBefore();
      // brk - 1 belongs to the paragraph above, and it is that one's option that binds the two.
      if (breakBefore || !ParaKeeps(brk - 1, ztpaoKeepWithNext)) break;
    } else if (!ParaKeeps(brk, ztpaoKeepLinesTogether) && !ParaKeeps(brk, ztpaoKeepWithNext)) {
      break;
    }
    brk = LineStartOf(brk - 1);
  }
  return brk;
}

Integer TZTLineCuts::BreakAboveFloats(Integer b, Integer brk) const {
  const TZTDrawLines& items = data_.DrawItems;
  for (bool moved = true; moved && brk > b;) {
    moved = false;
    // Pieces of one line can have different tops, and the highest one counts.
    Integer breakTop = items[brk]->Top;
    for (Integer j = brk + 1; j < items.Count() && !items[j]->FromNewLine; ++j) breakTop = std::min(breakTop, items[j]->Top);
    for (Integer j = b; j < brk; ++j) {
      const TZTFloatingDrawLineInfo* f = AsFloating(items[j]);
      if (!f || f->FloatBottom() <= breakTop) continue;
      // The box's line lies higher and may itself cut a box anchored earlier, so the scan starts
      // again; it ends because j is below brk.
      brk = LineStartOf(j);
      moved = true;
      break;
    }
  }
  return brk;
}

}  // namespace zt
