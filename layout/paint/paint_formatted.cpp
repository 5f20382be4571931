// PaintTo and its walk over the drawing items, non-text items, the document background, the
// background behind an item and repainting through the parent control.
#include "layout/paint/paint_formatted.h"

#include <algorithm>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/zt_background.h"
#include "foundation/styles/para_styles.h"
#include "foundation/zt_lists.h"
#include "foundation/zt_settings.h"
#include "layout/canvas_transforms.h"
#include "layout/doc_transforms.h"
#include "layout/draw_item_lookup.h"
#include "layout/format_pass.h"
#include "layout/selection.h"
#include "model/zt_checkpoints.h"
#include "model/zt_model_hooks.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/win_control.h"

namespace zt {

// Draws a laid-out document onto a canvas for the screen, a page slice or a printed page. The
// constructor turns clip, scroll and extra offsets into one shift, xOffs_ and yOffs_, that is
// subtracted from document coordinates. An optional print range or page slice is set next, and
// then Paint picks a range of drawing items, lays backgrounds down first and walks the items in
// order. That walk moves last_ to the item it has reached, so what is painted afterwards knows
// where it ended. The TCustomZTFormattedData methods at the end build such painters, supply
// backgrounds and pass repaint requests to the parent control.
TZTFormattedPainter::TZTFormattedPainter(TCustomZTFormattedData& data, TCanvas* canvas, const TRect& clipRect,
                                         bool strictTop, bool strictBottom, bool inplaceOnMainCanvas,
                                         bool printMode, Integer extraXOffs, Integer extraYOffs, Integer minItemNo,
                                         Integer maxItemNo)
    : data_(data),
      canvas_(canvas),
      formatCanvas_(data.GetFormatCanvasEx(canvas)),
      style_(data.GetZTStyle()),
      gi_(style_ ? style_->GraphicInterface() : nullptr),
      clip_(clipRect),
      strictTop_(strictTop),
      strictBottom_(strictBottom),
      inplace_(inplaceOnMainCanvas),
      print_(printMode),
      extraX_(extraXOffs),
      extraY_(extraYOffs),
      minItemNo_(minItemNo),
      maxItemNo_(maxItemNo) {
  if (!formatCanvas_) formatCanvas_ = canvas;
  GetSelBounds(data_, selStartNo_, selEndNo_, selStartOffs_, selEndOffs_, true);
  // The bounds are drawing item indexes, and a negative one means there is no selection to show.
  selectionExists_ = selStartNo_ >= 0 && selEndNo_ >= 0 && SelectionExists(data_, false, false);
  completelySelected_ = data_.State.Contains(ztstCompletelySelected);
  rotated_ = data_.IsRotationUsed();
  // An all-zero rectangle means no clipping, which is how printing calls in. A rotated document is
  // not clipped either, because its items reach the canvas through a transform and an upright
  // rectangle does not match their positions.
  useClip_ = !(clip_.left == 0 && clip_.top == 0 && clip_.right == 0 && clip_.bottom == 0) && !rotated_;
  const Integer hOffs = data_.GetHOffs(), vOffs = data_.GetVOffs();
  // The clip arrives in view coordinates. Adding the scroll offsets makes it comparable with Top
  // and Left of the drawing items.
  docClip_ = TRect{clip_.left + hOffs, clip_.top + vOffs, clip_.right + hOffs, clip_.bottom + vOffs};
  const platform::TPoint origin = data_.PaintedOrigin(clip_, extraX_, extraY_);
  // The origin is where document point 0,0 lands on the canvas, so its negation is what gets
  // subtracted. With a scroll of 100, a clip left of 10 and no extra offset, xOffs_ is 110 and an
  // item at Left 150 is drawn at 40.
  xOffs_ = -origin.x;
  yOffs_ = -origin.y;
  focused_ = data_.IsParentControlFocused();
  if (focused_) {
    textState_.Include(zttsControlFocused);
    itemState_.Include(ztidsControlFocused);
  }
  if (!data_.IsParentControlEnabled()) {
    textState_.Include(zttstControlDisabled);
    itemState_.Include(ztidsControlDisabled);
  }
  showSpecial_ = data_.ShowSpecialCharacters() && !print_;
}

bool TZTFormattedPainter::InHoverRange(Integer i) const {
  return data_.State.Contains(ztstDrawHover) && i >= data_.LastJumpDIMovedAboveFirst &&
         i <= data_.LastJumpDIMovedAboveLast;
}

// Unites the vertical extents of the items from lineStart up to the next one that starts a line.
// Items at 10 to 30 and 5 to 37 give 5 to 37. Pass the first item of the line, since items before
// lineStart are not looked at.
TZTFormattedPainter::TLine TZTFormattedPainter::LineExtent(Integer lineStart) const {
  TLine line{D(lineStart)->Top, D(lineStart)->Top + D(lineStart)->Height + D(lineStart)->GetExtraSpaceBelow()};
  const Integer count = data_.DrawItems.Count();
  for (Integer j = lineStart + 1; j < count && !D(j)->FromNewLine; ++j) {
    line.Top = std::min(line.Top, D(j)->Top);
    line.Bottom = std::max(line.Bottom, D(j)->Top + D(j)->Height + D(j)->GetExtraSpaceBelow());
  }
  return line;
}

// Walks back to the item that opens the line, stopping at item 0 whatever its flag says.
Integer TZTFormattedPainter::LineStartOf(Integer i) const {
  while (i > 0 && !D(i)->FromNewLine) --i;
  return i;
}

void TZTFormattedPainter::Paint() {
  const Integer count = data_.DrawItems.Count();
  // With nothing to draw or draw with, the whole call is skipped, PaintAfterItems included.
  if (count == 0 || !style_ || !gi_ || !canvas_) return;
  canvas_->Brush().SetStyle(platform::bsClear);
  // Without a clip the walk starts at the first item. The clamp keeps the looked-up index valid
  // for D().
  first_ = useClip_ ? std::clamp<Integer>(GetFirstVisible(data_, docClip_.top), 0, count - 1) : 0;
  last_ = count - 1;
  // A print range replaces both ends and takes precedence over a page slice. Its indexes are cut
  // to the existing items.
  if (printRange_) {
    first_ = std::max<Integer>(printRange_->FirstDrawItemNo, 0);
    last_ = std::min(printRange_->LastDrawItemNo, count - 1);
  } else if (pageSlice_) {
    // A line of the page before that reaches into the slice is that page's.
    first_ = std::max(first_, pageSlice_->FirstDrawItemNo);
  }

  // A rotated document draws through the canvas's world transform.
  TZTTransformGuard transform(canvas_, gi_);
  // Must follow the guard, which holds the state that Restore puts back below.
  if (rotated_) PrepareTransform(data_, canvas_, transform.State(), extraX_, extraY_, zttrbRoot);

  if (strictTop_) ApplyStrictTop();
  // ApplyStrictTop may leave first_ just past last_, which means no line qualifies.
  if (first_ <= last_) {
    // Backgrounds go down before PaintItems, otherwise they would cover the text and pictures.
    PaintParaBackgrounds();
    if (first_ > 0) PaintFloatingAbove();
    if (style_->OnDrawTextBack || style_->TextBackgroundKind() != zttbkSimple) PaintTextBackgrounds();
    // Page-break marks are for the screen only.
    if (!print_ && data_.GetSoftPageBreaks() && (data_.GetOptions() & ztoShowPageBreaks)) PaintSoftPageBreaks();
    PaintItems();
    PaintEndCheckpoint();
  }
  // Undone before PaintAfterItems, so that the call runs without the rotation set up above.
  transform.Restore();
  // By now last_ is the last item PaintItems handled, not the end chosen at the start, provided it
  // handled one.
  data_.PaintAfterItems(canvas_, xOffs_, yOffs_, first_, last_, print_, strictTop_, strictBottom_);
}

// The first line painted is the first one starting at or below the clip top; none when every
// line starts above it.
void TZTFormattedPainter::ApplyStrictTop() {
  // Set once the current line has an item at or below the clip top. The next line start then ends
  // the search with first_ still on that line. For a clip top of 100 and lines at 80, 95 and 120,
  // first_ moves through all three and stays on the third.
  bool seen = false;
  for (Integer i = first_; i <= last_; ++i) {
    // The first item of the range counts as a line start even when it continues a line.
    if (D(i)->FromNewLine || i == first_) {
      if (seen) return;
      first_ = i;
    }
    if (D(i)->Top >= docClip_.top) seen = true;
  }
  // Makes the range empty, which Paint tests before drawing items.
  if (!seen) first_ = last_ + 1;
}

// Paints floating items anchored before first_, which the main walk would miss because it starts
// at first_. Passing false for mainWalk leaves out the line that joins a floating box to its
// anchor.
void TZTFormattedPainter::PaintFloatingAbove() {
  TZTIntegerList floating;
  data_.DrawItems.AssignFloatingAboveDrawItem(first_, floating);
  for (Integer k = 0; k < floating.Count(); ++k) {
    const Integer i = floating[k];
    if (i >= 0 && i < first_ && ItemInRange(D(i)->ItemNo)) PaintNonText(i, false);
  }
}

// The slice end is applied here and not to last_ in Paint, so the background passes still see the
// longer range. A print range has already set its own end.
Integer TZTFormattedPainter::LastToWalk() const {
  return pageSlice_ && !printRange_ ? std::min(last_, pageSlice_->LastDrawItemNo) : last_;
}

void TZTFormattedPainter::PaintItems() {
  // Taken once before the loop, because the loop overwrites last_.
  const Integer end = LastToWalk();
  for (Integer i = first_; i <= end; ++i) {
    TZTDrawLineInfo* d = D(i);
    // An item that crosses the bottom is skipped, not a reason to stop, since a shorter neighbour
    // may still fit. With a bottom of 500, an item at 480 of height 30 is left out and one of
    // height 20 is drawn.
    if (useClip_ && strictBottom_ && d->Top + d->Height > docClip_.bottom) continue;
    if (d->ItemNo < minItemNo_) continue;
    // Stopping here relies on item numbers not decreasing along the drawing items.
    if (d->ItemNo > maxItemNo_) break;
    // Skipped items do not get this far, so last_ names an item that was really painted.
    last_ = i;
    TCustomZTItemInfo* item = data_.GetItem(d->ItemNo);
    // Line-style selection fills the full line height, so the extent is measured at the line start
    // and kept in line_ for the items that follow. PaintNonText reads it.
    if (d->FromNewLine && selectionExists_ && style_->SelectionStyle() == ztssLines &&
        data_.GetItemBiDiMode(d->ItemNo) == ztbdUnspecified)
      line_ = LineExtent(i);
    PaintPageBreakAndCheckpoint(i, item);
    // The print branch reports the link's rectangle in canvas coordinates, the other one in
    // document coordinates.
    if (item->GetBoolValueEx(ztbpJump, style_)) {
      if (printRange_)
        data_.HyperlinkPrinted(&data_, d->ItemNo, BoxRect(d->Left - xOffs_, d->Top - yOffs_, d->Width, d->Height));
      else
        data_.DoDrawHyperlink(&data_, d->ItemNo, BoxRect(d->Left, d->Top, d->Width, d->Height));
    }
    // Negative style numbers mark non-text items.
    if (item->StyleNo < 0) {
      PaintNonText(i, true);
      // The item may have left another font on the canvas. As text styles are not negative, -1
      // matches none of them.
      if (item->GetBoolValue(ztbpDrawingChangesFont)) lastStyle_ = -1;
    } else {
      PaintText(i);
      if (item->WordPaintList && !print_) PaintWordMarks(i);
    }
    PaintLineEndMark(i);
  }
}

void TZTFormattedPainter::PaintPageBreakAndCheckpoint(Integer i, TCustomZTItemInfo* item) {
  // An item may be split into several drawing items; its marks belong to the first of them.
  const bool itemStart = i == 0 || D(i - 1)->ItemNo != D(i)->ItemNo;
  if (!itemStart) return;
  TZTDrawLineInfo* d = D(i);
  platform::TControl* control = data_.GetParentControl();
  if (!print_ && item->PageBreakBefore() && (data_.GetOptions() & ztoShowPageBreaks)) {
    // The item may sit lower than its neighbours or not open the line, so the mark goes one pixel
    // above the top of the whole line.
    const TLine line = LineExtent(LineStartOf(i));
    style_->DrawPageBreak(canvas_, line.Top - yOffs_ - 1, xOffs_, ztpbPageBreak, control, &data_, d->ItemNo);
    lastStyle_ = -1;
  }
  if (printRange_ && item->Checkpoint) data_.CheckpointPrinted(&data_, d->ItemNo, d->Top - yOffs_, d->Left - xOffs_);
  // A printed page shows the marks too when the viewer shows them, across the page's area.
  if ((!print_ || printRange_) && item->Checkpoint && (data_.GetOptions() & ztoShowCheckpoints)) {
    // A printed mark spans the document width. On screen it spans the control, or gets 0 when
    // there is no control.
    const Integer width = printRange_ ? data_.GetWidth() : control ? control->Width() : 0;
    style_->DrawCheckpoint(canvas_, d->Left - xOffs_, d->Top - yOffs_, 0, width, &data_, d->ItemNo, xOffs_,
                           item->Checkpoint->RaiseEvent, control);
    lastStyle_ = -1;
  }
}

// Draws the checkpoint that is not attached to an item, just above the bottom margin. It passes -1
// as item number, and is left out when the last item is outside the requested item range.
void TZTFormattedPainter::PaintEndCheckpoint() {
  TZTCPInfo* cp = data_.NotAddedCP();
  if (print_ || !cp || !(data_.GetOptions() & ztoShowCheckpoints) || !ItemInRange(data_.ItemCount() - 1)) return;
  platform::TControl* control = data_.GetParentControl();
  style_->DrawCheckpoint(canvas_, -1, data_.DocumentHeight - yOffs_ - data_.GetBottomMargin(), 0,
                         control ? control->Width() : 0, &data_, -1, xOffs_, cp->RaiseEvent, control);
}

Integer TZTFormattedPainter::ParaNoOf(Integer i) const {
  // Every drawing item that starts a shown paragraph starts a new one.
  Integer k = paraMemoDI_ >= 0 && paraMemoDI_ <= i ? paraMemoDI_ + 1 : -1;
  while (k >= 0 && k <= i && !D(k)->FromNewPara) ++k;
  // The scan looks for a paragraph start after the remembered item. If the memo is at 10 and 13 is
  // asked for, no start in 11 to 13 leaves k at 14 and the stored number holds; a start at 12
  // forces a lookup. Moving backwards, or having no memo, gives -1 and a lookup too.
  if (k < 0 || k <= i) paraMemoNo_ = data_.GetShownItemParaNo(D(i)->ItemNo);
  paraMemoDI_ = i;
  return paraMemoNo_;
}

// ---- Non-text items

TZTItemDrawStates TZTFormattedPainter::NonTextState(Integer i, TCustomZTItemInfo* item) const {
  TZTItemDrawStates state = itemState_;
  if (!print_) {
    // For a non-text item, offset 0 is before it and 1 is after it. A selection that ends at
    // offset 0 or starts at offset 1 of this item only touches its edge and does not include it.
    const bool inside = selStartNo_ <= i && i <= selEndNo_ && !(i == selEndNo_ && selEndOffs_ == 0) &&
                        !(i == selStartNo_ && selStartOffs_ == 1);
    if (completelySelected_ || inside) state.Include(ztidsSelected);
  } else {
    // Print mode shows no selection, and it sets both printing flags together.
    state.Include(ztidsPrinting);
    state.Include(ztidsPrintSimulation);
  }
  if (InHoverRange(i) && item->GetBoolValueEx(ztbpJump, style_)) state.Include(ztidsHover);
  if (data_.GetParaBiDiMode(ParaNoOf(i)) == ztbdRightToLeft) state.Include(ztidsRTL);
  if (showSpecial_) state.Include(ztidsShowSpecialCharacters);
  if (item == data_.FActiveItem) state.Include(ztidsCurrent);
  if (data_.GetFlags().Contains(ztflCanUseCustomPPI)) state.Include(ztidsCanUseCustomPPI);
  if (inplace_) state.Include(ztidsDrawInplaceOnMainCanvas);
  return state;
}

// Draws one non-text item by one of several routes: full width, printed page, print mode through a
// bitmap, or plain Paint. The order of the tests matters, because each route but the last returns
// early.
void TZTFormattedPainter::PaintNonText(Integer i, bool mainWalk) {
  TZTDrawLineInfo* d = D(i);
  TCustomZTItemInfo* item = data_.GetItem(d->ItemNo);
  const TZTItemDrawStates state = NonTextState(i, item);
  if (item->GetBoolValue(ztbpFullWidth) && !printRange_) {
    Integer w = (data_.GetOptions() & ztoClientTextWidth) ? data_.GetWidthRot() : data_.GetAreaWidthRot();
    const Integer maxText = data_.GetMaxTextWidth();
    // Full-width items follow the text width limit. With an area of 1000, a limit of 600 and
    // margins of 10 each, w becomes 620.
    if (maxText > 0) w = std::min(w, maxText + data_.GetLeftMargin() + data_.GetRightMargin());
    const TRect clip{0, 0, clip_.right - clip_.left, clip_.bottom - clip_.top};
    // The extra offsets are already part of xOffs_ and yOffs_. They are added back here because
    // the item receives them as separate arguments.
    item->PaintFullWidth(d->Left + extraX_ - xOffs_, w + extraX_ - data_.GetRightMargin() - xOffs_,
                         d->Top + extraY_ - yOffs_, canvas_, state, style_, clip, d, extraX_, extraY_);
    return;
  }
  // Painted before the item so that it lies behind it, over the height of the line and the width
  // of the item.
  if (state.Contains(ztidsSelected) && selectionExists_ && style_->SelectionStyle() == ztssLines &&
      item->StyleNo != ztsnListMarker) {
    const TColor color = focused_ ? style_->SelColor() : style_->InactiveSelColor();
    if (color != platform::clNone)
      gi_->FillColorRect(canvas_, TRect{d->Left - xOffs_, line_.Top - yOffs_, d->Left - xOffs_ + d->Width,
                                        line_.Bottom - yOffs_},
                         color);
  }
  TZTFloatingDrawLineInfo* f = AsFloating(d);
  // For a floating item, Left and Top are the place of its anchor in the text, while the box
  // itself is drawn at FloatLeft and FloatTop.
  const Integer x = (f ? f->FloatLeft : d->Left) - xOffs_;
  const Integer y = (f ? f->FloatTop : d->Top) - yOffs_;
  // The connecting line is a screen aid, shown for the active item or when floating anchors are
  // among the visible special characters.
  if (f && mainWalk && !print_ && style_->FloatingLineColor() != platform::clNone &&
      (item == data_.FActiveItem || (showSpecial_ && ZTVisibleSpecialCharacters.Contains(ztvcFloatingAnchor)))) {
    canvas_->Pen().SetStyle(platform::psSolid);
    canvas_->Pen().SetWidth(1);
    canvas_->Pen().SetColor(style_->FloatingLineColor());
    gi_->Line(canvas_, d->Left - xOffs_, d->Top + d->Height - yOffs_, d->Left - xOffs_, d->Top - yOffs_);
    DrawLineBetweenRects(d->Left - xOffs_, d->Top - yOffs_, d->Width, d->Height, x, y, f->FloatWidth, f->FloatHeight,
                         canvas_, gi_);
  }
  // Tested before print_, because PrintDrawItemsTo turns print mode on as well and would otherwise
  // end up in the screen-pixel branch below.
  if (printRange_) {
    if (item->GetBoolValueEx(ztbpPrintToBMP, style_)) return PrintNonTextThroughBitmap(i, item, x, y);
    return PrintNonText(i, item, x, y);
  }
  if (print_ && item->GetBoolValueEx(ztbpPrintToBMP, style_)) {
    platform::TBitmap bmp;
    // The lower bound of 1 keeps the bitmap from being empty when an item reports no size.
    bmp.SetSize(std::max<Integer>(item->GetImageWidth(style_), 1), std::max<Integer>(item->GetImageHeight(style_), 1));
    item->PrintToBitmap(&bmp, false, data_.GetParentControl(), d, -1, ztcmColor);
    DrawGraphicToDevice(canvas_, x + style_->GetAsPixels(item->GetBorderWidth()),
                        y + style_->GetAsPixels(item->GetBorderHeight()), gi_, false, &bmp, nullptr, bmp.Height(),
                        bmp.Width());
    return;
  }
  item->Paint(x, y, canvas_, state, style_, d);
  // A page-layout editor draws the picture of an embedded control itself (the control's window
  // does not show on its pages).
  if (item->StyleNo == ztsnComponent)
    if (IZTNimbaraInterface* editor = data_.GetNimbaraInterface()) {
      editor->DrawControl(x, y, i, &data_, canvas_);
      // The editor has drawn on the same canvas, so the remembered text style can't be relied on.
      lastStyle_ = -1;
    }
}

// Call before Paint. The address of the range is kept, not a copy, so the range must outlive the
// painting.
void TZTFormattedPainter::SetPrintRange(const TCustomZTFormattedData::TZTPrintRange& range) {
  printRange_ = &range;
  GetPassScreenAndDevice(data_, canvas_, printSad_);
}

// Also keeps just the address, so the slice must live until Paint returns.
void TZTFormattedPainter::SetPageSlice(const TCustomZTFormattedData::TZTPageSlice& slice) { pageSlice_ = &slice; }

// Gives the part of a split item to print, or -1 for an item without parts. If the page begins
// with a continued item whose FirstPart is 2, that item yields 2, while a split item starting
// later on the page yields 0.
Integer TZTFormattedPainter::PrintedPart(Integer i) const {
  if (i == first_ && printRange_->FirstPart >= 0) return printRange_->FirstPart;
  // A split item that starts on the page prints its first part.
  auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(D(i));
  return multi && multi->PartCount() > 0 ? 0 : -1;
}

void TZTFormattedPainter::PrintNonText(Integer i, TCustomZTItemInfo* item, Integer x, Integer y) {
  TZTDrawLineInfo* d = D(i);
  // A part continued from an earlier page starts at the top of the page's area.
  if (i == first_ && printRange_->FirstPart >= 0) y = -yOffs_;
  // Comes after the adjustment of y, so that the recorded position is the one really printed at.
  data_.SetPrintedDrawItem(d, y);
  Integer x2 = x + d->Width;
  if (item->GetBoolValue(ztbpFullWidth)) {
    const Integer right = data_.GetAreaWidthRot() - data_.GetRightMargin();
    // A full-width item reaches to the right margin, but is not made narrower than its own width.
    x2 = std::max(x2, right - xOffs_);
  }
  TZTScreenAndDevice sad;
  data_.GetScreenAndDevice(canvas_, sad);
  item->Print(canvas_, x, y, x2, printRange_->Preview, printRange_->Correction, sad, d, PrintedPart(i),
              printRange_->ColorMode, &data_);
}

// The item is drawn at screen resolution into a bitmap over what lies behind it on the page (a
// split item: its part's slice), and the bitmap is stretched to device pixels at the item's place
// inside its border.
void TZTFormattedPainter::PrintNonTextThroughBitmap(Integer i, TCustomZTItemInfo* item, Integer x, Integer y) {
  TZTDrawLineInfo* d = D(i);
  if (i == first_ && printRange_->FirstPart >= 0) y = -yOffs_;
  data_.SetPrintedDrawItem(d, y);
  TZTScreenAndDevice sad;
  data_.GetScreenAndDevice(canvas_, sad);
  const Integer part = PrintedPart(i);
  // The height of the whole item is the default; a split item uses the height of the printed part
  // instead.
  Integer height = item->GetImageHeight(style_);
  if (part >= 0)
    if (auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(d))
      if (const TZTMultiDrawItemPart* p = multi->Part(part)) height = p->GetImageHeight();
  platform::TBitmap bmp(std::max<Integer>(item->GetImageWidth(style_), 1), std::max<Integer>(height, 1),
                        platform::pf32bit);
  // These borders are in screen pixels, matching the bitmap. The final placement converts the same
  // borders to device pixels, as x and y are canvas positions on the page.
  const Integer borderX = style_->GetAsPixels(item->GetBorderWidth());
  const Integer borderY = style_->GetAsPixels(item->GetBorderHeight());
  // Has to come before PrintToBitmap, which draws the item over this backdrop.
  data_.DrawBackToBitmap(borderX, borderY, &bmp, sad, 0, true, true, true);
  item->PrintToBitmap(&bmp, printRange_->Preview, data_.GetParentControl(), d, part, printRange_->ColorMode);
  DrawGraphicToDevice(canvas_, x + style_->GetAsDevicePixelsX(item->GetBorderWidth(), &sad),
                      y + style_->GetAsDevicePixelsY(item->GetBorderHeight(), &sad), gi_, printRange_->Preview, &bmp,
                      &sad, bmp.Height(), bmp.Width());
}

// ---- TCustomZTFormattedData

void TCustomZTFormattedData::PrintDrawItemsTo(platform::TCanvas* canvas, const TZTPrintRange& range) {
  // The empty rectangle switches clipping off. AreaLeft is negated because offsets are subtracted
  // when drawing. With no scroll, AreaLeft 100 and PageTop 2000, an item at Left 50 and Top 2300
  // prints at 150, 300.
  TZTFormattedPainter painter(*this, canvas, TRect{}, false, false, true, true, -range.AreaLeft, range.PageTop,
                              range.MinItemNo, range.MaxItemNo);
  painter.SetPrintRange(range);
  painter.Paint();
}

void TCustomZTFormattedData::PaintTo(platform::TCanvas* canvas, const platform::TRect& clipRect, bool strictTop,
                                     bool strictBottom, bool inplaceOnMainCanvas, bool printMode,
                                     Integer extraXOffs, Integer extraYOffs, Integer minItemNo, Integer maxItemNo) {
  TZTFormattedPainter(*this, canvas, clipRect, strictTop, strictBottom, inplaceOnMainCanvas, printMode, extraXOffs,
                      extraYOffs, minItemNo, maxItemNo)
      .Paint();
}

platform::TPoint TCustomZTFormattedData::PaintedOrigin(const platform::TRect& clipRect, Integer extraXOffs,
                                                       Integer extraYOffs) {
  // Gives the canvas position of document point 0,0. The painter derives its own shift from this,
  // so a change here moves everything it draws.
  return platform::TPoint{-(GetHOffs() + clipRect.left + extraXOffs), -(GetVOffs() + clipRect.top + extraYOffs)};
}

void TCustomZTFormattedData::PaintPageTo(platform::TCanvas* canvas, const platform::TRect& clipRect, bool strictTop,
                                         bool strictBottom, bool inplaceOnMainCanvas, bool printMode,
                                         Integer extraXOffs, Integer extraYOffs, Integer minItemNo, Integer maxItemNo,
                                         const TZTPageSlice& slice) {
  // Differs from PaintTo by the slice, which must be set between construction and Paint because
  // Paint reads it when choosing its range.
  TZTFormattedPainter painter(*this, canvas, clipRect, strictTop, strictBottom, inplaceOnMainCanvas, printMode,
                              extraXOffs, extraYOffs, minItemNo, maxItemNo);
  painter.SetPageSlice(slice);
  painter.Paint();
}

void TCustomZTFormattedData::DrawBackground(platform::TCanvas* canvas, const platform::TRect& r,
                                            TZTGraphicInterface* gi) {
  if (!canvas || !gi) return;
  TZTBackground* background = GetBackground();
  if (!background) {
    // No picture: the colour alone, placed like the background's own fill.
    if (GetColor() != platform::clNone)
      gi->FillColorRect(canvas, TRect{0, 0, r.right - r.left, r.bottom - r.top}, GetColor());
    return;
  }
  Integer originLeft = 0, originTop = 0;
  GetOrigin(originLeft, originTop);
  background->Draw(canvas, r, GetHOffs() + originLeft, GetVOffs() + originTop, 0, 0, GetWidth(), GetHeight(),
                   GetColor(), false, false, gi);
}

// Reports what lies behind an item: a plain colour, or a bitmap when useBitmap comes back true.
// The caller's r is changed in the bitmap case, ending in view coordinates.
void TCustomZTFormattedData::GetItemBackground(Integer itemNo, platform::TRect& r, bool makeImageRect,
                                               platform::TColor& color, std::unique_ptr<platform::TBitmap>& bmp,
                                               bool& useBitmap, TZTGraphicInterface* gi, bool allowPictures) {
  useBitmap = false;
  TZTStyle* style = GetZTStyle();
  if (style) {
    color = style->ParaStyles()->Items(GetShownItemParaNo(itemNo))->Background()->Color();
    // A paragraph's own colour hides the document background, so no bitmap is needed.
    if (color != platform::clNone) return;
  }
  color = GetColor();
  TZTBackground* background = GetBackground();
  if (!background || background->Style == bsNoBitmap || !allowPictures) return;
  // A bitmap passed in by the caller is reused and resized.
  if (!bmp) bmp = std::make_unique<platform::TBitmap>();
  TCustomZTItemInfo* item = GetItem(itemNo);
  const Integer d = FirstDrawItemOf(*this, itemNo);
  // An item without a drawing item has no position to copy the background from, so the document
  // colour is the answer.
  if (d < 0) return;
  useBitmap = true;
  if (makeImageRect) {
    const Integer left = DrawItems[d]->Left + (style ? style->GetAsPixels(item->GetBorderWidth()) : 0);
    const Integer top = DrawItems[d]->Top + (style ? style->GetAsPixels(item->GetBorderHeight()) : 0);
    // Covers the image inside its border, in document coordinates. Without makeImageRect, r must
    // already hold such a rectangle on entry.
    r = TRect{left, top, left + item->GetImageWidth(style), top + item->GetImageHeight(style)};
  }
  bmp->SetSize(std::max<Integer>(r.right - r.left, 0), std::max<Integer>(r.bottom - r.top, 0));
  if (gi && color != platform::clNone)
    gi->FillColorRect(bmp->Canvas(), TRect{0, 0, bmp->Width(), bmp->Height()}, color);
  // Changes document to view coordinates, because DrawBackground adds the scroll offsets itself.
  // With a scroll of 100, a left of 150 becomes 50.
  r = TRect{r.left - GetHOffs(), r.top - GetVOffs(), r.right - GetHOffs(), r.bottom - GetVOffs()};
  DrawBackground(bmp->Canvas(), r, gi);
}

bool TCustomZTFormattedData::IsParentControlFocused() {
  auto* control = dynamic_cast<platform::TWinControl*>(GetParentControl());
  // A missing parent, or one that is not a windowed control, makes the cast null and counts as not
  // focused.
  return control && control->Focused();
}

bool TCustomZTFormattedData::IsParentControlEnabled() {
  platform::TControl* control = GetParentControl();
  // With no parent control the document counts as enabled, so it is not drawn in the disabled
  // state.
  return !control || control->Enabled();
}

void TCustomZTFormattedData::Invalidate() {
  if (platform::TControl* control = GetParentControl()) control->Invalidate();
}

void TCustomZTFormattedData::Refresh() {
  if (platform::TControl* control = GetParentControl()) control->Refresh();
}

void TCustomZTFormattedData::UpdateView() {
  if (platform::TControl* control = GetParentControl()) control->Update();
}

void TCustomZTFormattedData::InvalidateRect(const platform::TRect& r) {
  // Under rotation an upright document rectangle does not match the area it covers on screen, so
  // the whole control is repainted.
  if (IsRotationUsed()) {
    Invalidate();
    return;
  }
  auto* control = dynamic_cast<platform::TWinControl*>(GetParentControl());
  TZTStyle* style = GetZTStyle();
  // A control without a window handle has nothing on screen to invalidate, and asking for the
  // handle could create the window early.
  if (!control || !control->HandleAllocated() || !style || !style->GraphicInterface()) return;
  style->GraphicInterface()->InvalidateRect(control, &r);
  // The page-layout editor is told as well, with the same rectangle. The early returns above skip
  // this notice.
  if (IZTNimbaraInterface* editor = GetNimbaraInterface()) editor->DoOnRepaint(control, ztrrInvalidate, &r);
}

}  // namespace zt
