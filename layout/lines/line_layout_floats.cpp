// Lines beside floating boxes: fitting a line start and placing boxes met at a line's top.
#include "layout/lines/float_boxes.h"
#include "layout/lines/line_layout.h"
#include "layout/min_widths.h"

namespace zt {

Integer TZTLineLayout::FitBesideFloats(Integer itemNo, Integer y, Integer& left, Integer& width, Integer minLeft,
                                       Integer maxRight) {
  TCustomZTItemInfo* item = data_.GetItem(itemNo);
  const bool pageBreak = item->PageBreakBefore();
  const Integer minWidth = CalculateMinLineWidth(data_, itemNo, sad_, canvas_, &measurer_);
  Integer newY = y;
  st_.Floats.AdjustLineSize(minLeft, minWidth, maxRight, newY, left, width, true, item->ClearLeft() || pageBreak,
                            item->ClearRight() || pageBreak, &st_.ClearIgnore);
  st_.CurrentStyle = -1;  // measuring the minimal width may select other fonts
  return newY - y;
}

void TZTLineLayout::PlaceBoxAtLineTop() {
  Integer boxTop = st_.LineTop;
  PlaceFloatingBox(data_, st_, sad_, boxTop, st_.Count - 1);
  // The line so far holds only zero-width placeholders: fit it again beside the new box.
  const Integer lineItemNo = data_.DrawItems[st_.LineStart]->ItemNo;
  Integer left = st_.MinLeft, width = st_.MaxRight - st_.MinLeft;
  const Integer dy = FitBesideFloats(lineItemNo, st_.LineTop, left, width, st_.MinLeft, st_.MaxRight);
  const Integer dx = left + st_.FirstIndent - st_.LineLeft;
  for (Integer i = st_.LineStart; i < st_.Count; ++i) {
    data_.DrawItems[i]->Left += dx;
    data_.DrawItems[i]->Top += dy;
  }
  st_.LineTop += dy;
  st_.Baseline += dy;
  if (dy != 0) st_.MovedByFloats = true;
  st_.LineLeft += dx;
  st_.LineWidth = width - st_.FirstIndent;
}

}  // namespace zt
