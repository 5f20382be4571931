// What lies under the text: paragraph backgrounds and borders, text backgrounds by runs of one
// style, and soft page breaks.
#include <algorithm>

#include "foundation/styles/para_borders.h"
#include "foundation/styles/para_styles.h"
#include "layout/draw_item_lookup.h"
#include "layout/format_pass.h"
#include "layout/lines/line_layout.h"
#include "layout/paint/paint_formatted.h"
#include "layout/selection.h"

namespace zt {

// Walks from the start of first's paragraph; once a drawing item lies below the clip, the
// next line start ends the walk and the paint range (a line starting below the clip whose other
// items reach up into it, beside a tall picture, is painted). A printed page paints the areas of
// its own drawing items only: a paragraph cut by the page opens an area at the page's first
// drawing item and closes one at its last, so the frame of a cut paragraph closes on each page at
// the text. A page slice does the same, its cut sides on the page's edge.
void TZTFormattedPainter::PaintParaBackgrounds() {
  const Integer count = data_.DrawItems.Count();
  Integer areaFirst = 0, areaLast = count - 1;
  if (printRange_) {
    areaFirst = first_;
    areaLast = last_;
  } else if (pageSlice_) {
    areaFirst = std::max<Integer>(pageSlice_->FirstDrawItemNo, 0);
    areaLast = std::min(pageSlice_->LastDrawItemNo, areaLast);
  }
  Integer i = std::max(first_, areaFirst);
  while (i > areaFirst && !IsDrawItemParaStart(data_, i)) --i;
  bool stop = false;
  Integer paraFirst = -1;  // first drawing item of the paragraph being measured
  TRect box;
  auto flush = [&](Integer paraLast) {
    if (paraFirst < 0) return;
    TCutSides cut;
    if (pageSlice_) {
      cut.Top = paraFirst == areaFirst && !IsDrawItemParaStart(data_, paraFirst);
      cut.Bottom = paraLast == areaLast && paraLast + 1 < count && !IsDrawItemParaStart(data_, paraLast + 1);
    }
    PaintParaBack(paraFirst, paraLast, box, cut);
    paraFirst = -1;
  };
  for (; i <= areaLast; ++i) {
    TZTDrawLineInfo* d = D(i);
    if (useClip_ && d->Top > docClip_.bottom && !(d->FromNewLine && LineExtent(i).Top <= docClip_.bottom))
      stop = true;
    if (stop && d->FromNewLine) {
      last_ = std::min(last_, i);
      break;
    }
    const bool areaStart =
        i == areaFirst || (d->ItemNo != D(i - 1)->ItemNo && data_.IsShownParaStart(d->ItemNo));
    const TLine extent = AreaExtent(i);
    if (areaStart) {
      flush(i - 1);
      TCustomZTItemInfo* item = data_.GetItem(d->ItemNo);
      if (!ItemInRange(d->ItemNo) || item->StyleNo == ztsnBreak) continue;
      const TParaInfo* para = style_->ParaStyles()->Items(data_.GetShownItemParaNo(d->ItemNo));
      if (para->Border()->Style() == ztbNone && para->Background()->Color() == platform::clNone &&
          !style_->OnDrawParaBack)
        continue;
      Integer left = 0, right = 0;
      ParaAreaSides(*para, left, right);
      paraFirst = i;
      box = TRect{left, extent.Top, std::max(right, d->Left + d->Width), extent.Bottom};
    } else if (paraFirst >= 0) {
      box.top = std::min(box.top, extent.Top);
      box.bottom = std::max(box.bottom, extent.Bottom);
      box.right = std::max(box.right, d->Left + d->Width);
    }
  }
  flush(i - 1);
}

TZTFormattedPainter::TLine TZTFormattedPainter::AreaExtent(Integer i) const {
  TZTDrawLineInfo* d = D(i);
  TLine extent{d->Top - d->GetExtraSpaceAbove(), d->Top + d->Height + d->GetExtraSpaceBelow()};
  if (!printRange_) return extent;
  // A split item shows one part on a page: the part continued at the page's top from the page
  // top on, else its first part.
  auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(d);
  const TZTMultiDrawItemPart* part = multi ? multi->Part(PrintedPart(i)) : nullptr;
  if (!part) return extent;
  if (i == first_ && printRange_->FirstPart >= 0) return TLine{-d->GetExtraSpaceAbove(), part->Height};
  if (multi->PartCount() > 1) extent.Bottom = d->Top + part->Height;
  return extent;
}

// The paragraph's area runs from the left margin plus the left indent (and a hanging first
// line) to the right end of the text width less the right indent: screen pixels, or the
// printer's device pixels on a printed page. Indents that leave no room are not applied, as the
// line layout does not apply them.
void TZTFormattedPainter::ParaAreaSides(const TParaInfo& para, Integer& left, Integer& right) const {
  Integer margin = 0, width = 0, leftIndent = 0, rightIndent = 0, first = 0;
  if (printRange_) {
    auto dx = [&](TZTStyleLength v) { return style_->GetAsDevicePixelsX(v, &printSad_); };
    margin = printSad_.LeftMargin;
    width = data_.TextWidth;
    leftIndent = dx(para.LeftIndent());
    rightIndent = dx(para.RightIndent());
    first = dx(para.FirstIndent());
  } else {
    margin = data_.GetLeftMargin();
    if (data_.GetOptions() & ztoClientTextWidth)
      width = data_.GetWidthRot() - data_.GetRightMargin() - margin;
    else if (data_.GetMaxTextWidth() < 1)
      width = data_.GetAreaWidthRot() - data_.GetRightMargin() - margin;
    else
      width = data_.GetMaxTextWidth();
    leftIndent = style_->GetAsPixels(para.LeftIndent());
    rightIndent = style_->GetAsPixels(para.RightIndent());
    first = style_->GetAsPixels(para.FirstIndent());
  }
  Integer none = 0;
  DropIndentsWithoutRoom(width, leftIndent, rightIndent, none);
  left = margin + leftIndent + std::min<Integer>(first, 0);
  right = margin + width - rightIndent;
}

void TZTFormattedPainter::PaintParaBack(Integer firstDI, Integer lastDI, const TRect& box, TCutSides cut) {
  const Integer paraNo = data_.GetShownItemParaNo(D(firstDI)->ItemNo);
  TParaInfo* para = style_->ParaStyles()->Items(paraNo);
  TRect r{box.left - xOffs_, box.top - yOffs_, box.right - xOffs_ - 1, box.bottom - yOffs_ - 1};
  TRect widened = r;
  style_->ItemNo = D(lastDI)->ItemNo;
  const TZTStyleDrawnDocument drawn(*style_, &data_);
  if (printRange_) {
    para->Background()->PrepareDrawSaD(widened, style_, printSad_);
    style_->DrawParaBack(canvas_, paraNo, widened, true, printRange_->ColorMode);
    para->Border()->DrawSaD(r, canvas_, style_, printSad_, printRange_->ColorMode, gi_);
  } else {
    para->Background()->PrepareDraw(widened, style_);
    PlaceCutSides(*para, cut, widened, r);
    style_->DrawParaBack(canvas_, paraNo, widened, false, ztcmColor);
    para->Border()->Draw(r, canvas_, style_, gi_);
  }
  lastStyle_ = -1;
}

// The border's outermost line ends GetTotalWidth beyond the rectangle it is drawn around, moved
// out by the border's offsets; on a cut side that line lies on the page's first or last row and
// the background reaches it.
void TZTFormattedPainter::PlaceCutSides(const TParaInfo& para, TCutSides cut, TRect& back, TRect& frame) const {
  if (!cut.Top && !cut.Bottom) return;
  const TZTBorder& border = *para.Border();
  const Integer line = border.Style() == ztbNone ? 0 : style_->GetAsPixels(border.GetTotalWidth());
  TRect moved = frame;
  border.BorderOffsets()->InflateRect(moved, style_);
  if (cut.Top) {
    back.top = pageSlice_->Top - yOffs_ + line;
    frame.top = back.top + (frame.top - moved.top);
  }
  if (cut.Bottom) {
    back.bottom = pageSlice_->Bottom - 1 - yOffs_ - line;
    frame.bottom = back.bottom - (moved.bottom - frame.bottom);
  }
}

// Runs of one text style within a line, from first (or its line's start with line backgrounds),
// on a page no further than its last drawing item, as its paragraph backgrounds.
void TZTFormattedPainter::PaintTextBackgrounds() {
  const bool lines = style_->TextBackgroundKind() == zttbkLines;
  const Integer end = LastToWalk();
  Integer i = lines ? LineStartOf(first_) : first_;
  TLine line;
  if (lines) line = LineExtent(i);
  while (i <= end) {
    TZTDrawLineInfo* d = D(i);
    if (lines && d->FromNewLine) line = LineExtent(i);
    TCustomZTItemInfo* item = data_.GetItem(d->ItemNo);
    if (item->StyleNo < 0) {
      ++i;
      continue;
    }
    const Integer styleNo = data_.GetActualStyle(*item);
    Integer runEnd = i;
    while (runEnd + 1 <= last_ && !D(runEnd + 1)->FromNewLine) {
      TCustomZTItemInfo* next = data_.GetItem(D(runEnd + 1)->ItemNo);
      if (next->StyleNo < 0 || data_.GetActualStyle(*next) != styleNo) break;
      ++runEnd;
    }
    if (i >= first_ && ItemInRange(d->ItemNo)) {
      TZTTextDrawStates state;
      if (style_->TextStyles()->Items(styleNo)->Jump() && InHoverRange(i)) state.Include(zttsHover);
      const Integer left = d->Left - xOffs_;
      const Integer right = D(runEnd)->Left + D(runEnd)->Width - xOffs_;
      Integer top = d->Top - yOffs_, height = d->Height;
      if (lines) {
        top = line.Top - yOffs_;
        height = line.Bottom - line.Top;
      }
      style_->DrawTextBack(canvas_, d->ItemNo, styleNo, &data_, left, top, right - left, height, state, false,
                           ztcmColor);
      lastStyle_ = -1;
    }
    i = runEnd + 1;
  }
}

void TZTFormattedPainter::PaintSoftPageBreaks() {
  const TZTSoftPageBreakList& breaks = *data_.GetSoftPageBreaks();
  const Integer firstItem = D(first_)->ItemNo;
  std::size_t k = 0;
  while (k < breaks.size() && !(breaks[k].ItemNo >= firstItem && ItemInRange(breaks[k].ItemNo))) ++k;
  platform::TControl* control = data_.GetParentControl();
  for (; k < breaks.size(); ++k) {
    const TZTSoftPageBreakInfo& b = breaks[k];
    if (b.ItemNo < 0 || b.ItemNo >= data_.ItemCount() || !ItemInRange(b.ItemNo) || data_.IsItemHiddenInView(b.ItemNo))
      continue;
    Integer di = -1, diOffs = 0;
    Item2DrawItem(data_, b.ItemNo, b.Offset, di, diOffs, ztdpBetterBelow);
    if (di < 0) continue;
    if (di > last_) break;
    if (di == 0 && b.ExtraData == 0) continue;
    const Integer y = b.ExtraData < 0 ? LineExtent(LineStartOf(di)).Top
                                      : data_.GetItem(b.ItemNo)->GetSoftPageBreakDY(b.ExtraData) + D(di)->Top;
    style_->DrawPageBreak(canvas_, y - yOffs_ - 1, xOffs_, ztpbSoftPageBreak, control, &data_, b.ItemNo);
    lastStyle_ = -1;
  }
}

}  // namespace zt
