// The page-layout editor's view: client area, page origin and offsets, scroll ranges, the
// back buffer and the coalesced redraw, and keeping the caret in view.
#include <algorithm>
#include <cmath>

#include "layout/selection.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/message_queue.h"

namespace nmb {

using namespace platform;
using namespace zt;

// ---- Client area and page origin.

TRect TNimbaraEdit::GetClientRect() const {
  // The result is in the control's own coordinates. Its left edge is not 0 when the vertical bar's
  // panel stands on the left, so code working from the corner of the client area, such as
  // ScrollToItem and Paint, must take client.left and client.top into account.
  TRect r{0, 0, Width(), Height()};
  const bool rightToLeft = FZentrovaEdit && FViewProperty->AutoVScrollBarPosition() &&
                           FZentrovaEdit->BiDiMode() == ztbdRightToLeft;
  if (FZentrovaEdit && FPanelRight && FPanelRight->Visible()) {
    if (rightToLeft)
      r.left += FPanelRight->Width();
    else
      r.right -= FPanelRight->Width();
  }
  if (FZentrovaEdit && FPanelBottom && FPanelBottom->Visible()) r.bottom -= FPanelBottom->Height();
  return r;
}

// The gap scales with the zoom and is then held between the two page limits. The lower limit is
// applied last, so it wins if the two cross: 20 at zoom 50 gives 10, which a minimum of 15 raises
// to 15.
float TNimbaraEdit::PageGap() const {
  const TNMBPageProperty& page = *FPageProperty;
  float g = page.PageBreakHeight() * FViewProperty->ZoomPercent() / 100;
  g = std::min(g, static_cast<float>(page.MaxPageBreakHeight()));
  return std::max(g, static_cast<float>(page.MinPageBreakHeight()));
}

// A page narrower than the client area is centred; a wider one starts at the bound. With a client
// width of 1000, a page of 600 and a bound of 20, x0 is 200, and scrolling by 50 gives 150. With a
// client width of 500 the centred value is -50, so 20 is used.
float TNimbaraEdit::OffsetX() const {
  const float x0 = std::max((GetClientWidth() - FPageWidthPix) / 2.0f,
                            static_cast<float>(FPageProperty->BoundLeftRight()));
  return x0 - FOffsetDocX;
}

float TNimbaraEdit::OffsetY() const {
  const float y0 = std::max((GetClientHeight() - FPageHeightPix) / 2.0f, 0.0f);
  return y0 - FOffsetDocY;
}

void TNimbaraEdit::SetOffsetDocX(float value) {
  FOffsetDocX = value;
  UpdateBuffer();
}

void TNimbaraEdit::SetOffsetDocY(float value) {
  FOffsetDocY = value;
  UpdateBuffer();
}

// ---- Scroll ranges.

Integer TNimbaraEdit::GetHMaxScrollPos() {
  // Besides returning the range this switches the bar on or off, so calling it has an effect. A
  // bound of 20 and a page of 600 make a width of 640 and a last position of 639.
  const Integer bound = FPageProperty->BoundLeftRight();
  const Integer w = FViewProperty->FreePosPage() ? bound + FMaxPosPage.x : 2 * bound + FPageWidthPix;
  Integer result = w <= 0 ? -1 : w - 1;
  if (!FScrollBarH) return std::max(result, 0);
  if (GetClientWidth() >= result || FViewProperty->ZoomMode() == ztzmPageWidth) {
    FScrollBarH->SetMax(0);
    FScrollBarH->SetEnabled(false);
    return 0;
  }
  FScrollBarH->SetEnabled(true);
  return result;
}

// The result counts steps of VSmallStep, not pixels, as FVScrollPos does. Three pages of 800 with
// a gap of 10 make 10 + 3 * 810 = 2440 pixels; with a step of 10 the result is 243.
Integer TNimbaraEdit::GetVMaxScrollPos() {
  if (!FZentrovaEdit) return 0;
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  Integer h = 0;
  if (FViewProperty->FreePosPage()) {
    h = FMaxPosPage.y;
  } else {
    const float g = PageGap();
    if (FPageProperty->ShowPageBreaks())
      h = RoundInt(g + (g + FZentrovaEdit->DocumentHeight() * FViewProperty->ZoomPercent() / 100));
    else
      h = RoundInt(g + (g + FPageHeightPix) * static_cast<Extended>(FPageCount));
  }
  const Integer result = std::max(h, 0) / step - 1;
  if (!FScrollBarV) return std::max(result, 0);
  if (GetClientHeight() / step >= result) {
    FScrollBarV->SetMax(0);
    FScrollBarV->SetEnabled(false);
    return 0;
  }
  FScrollBarV->SetEnabled(true);
  return result;
}

void TNimbaraEdit::UpdateScrollRanges() {
  // Asked for first because both calls also enable or disable their bar, and apply skips a
  // disabled one.
  const Integer hMax = GetHMaxScrollPos(), vMax = GetVMaxScrollPos();
  const Integer step = FZentrovaEdit ? std::max(FZentrovaEdit->VSmallStep(), 1) : 1;
  // The page size follows the client size as well: a page size left from a larger client
  // area would keep the end of the document out of reach.
  auto apply = [](TNMBScrollBar* bar, Integer max, Integer pageSize) {
    if (!bar || !bar->Enabled() || (bar->Max() == max && bar->PageSize() == pageSize)) return;
    // The page size goes to 0 first so that the new maximum never meets the old page size.
    bar->SetPageSize(0);
    bar->SetMax(max);
    bar->SetPageSize(pageSize);
  };
  apply(FScrollBarH, hMax, std::min(GetClientWidth(), hMax));
  apply(FScrollBarV, vMax, std::min(GetClientHeight() / step, vMax));
}

void TNimbaraEdit::ApplyScrollPositions() {
  if (!FZentrovaEdit) return;
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  const Integer oldV = FVScrollPos;
  // Sideways a position is a pixel, up and down it is a step: a vertical position of 12 with a
  // step of 10 gives an offset of 120. ScrollCaretIntoView, ScrollToItem and KeepCaretVisible ask
  // for the repaint themselves afterwards.
  if (FScrollBarH) FHScrollPos = FScrollBarH->Position();
  if (FScrollBarV) FVScrollPos = FScrollBarV->Position();
  FOffsetDocX = static_cast<float>(FHScrollPos);
  FOffsetDocY = static_cast<float>(FVScrollPos) * step;
  if (FVScrollPos != oldV) {
    FollowViewWithMainEditor();
    CheckpointVisibleAfterScroll();
  }
  MoveSmartPopupWithView();
}

bool TNimbaraEdit::HScrollBar() const { return FScrollBarH && FScrollBarH->Visible(); }
bool TNimbaraEdit::VScrollBar() const { return FScrollBarV && FScrollBarV->Visible(); }

void TNimbaraEdit::SetHScrollBar(bool value) {
  if (!FScrollBarH) return;
  FScrollBarH->SetVisible(value);
  FPanelBottom->SetVisible(value || FMenuHorizontal->Visible());
  if (bClientRect) bClientRect->SetSize(std::max(GetClientWidth(), 1), std::max(GetClientHeight(), 1));
}

void TNimbaraEdit::SetVScrollBar(bool value) {
  if (!FScrollBarV) return;
  FScrollBarV->SetVisible(value);
  FPanelRight->SetVisible(value || FMenuVertical->Visible());
  if (bClientRect) bClientRect->SetSize(std::max(GetClientWidth(), 1), std::max(GetClientHeight(), 1));
}

void TNimbaraEdit::SetBounds(Integer left, Integer top, Integer width, Integer height) {
  // The inherited call comes first so that the client size read below is the new one. Where no
  // back buffer exists yet it is made here; without one Paint draws nothing.
  TCustomControl::SetBounds(left, top, width, height);
  if (IsNotReady()) return;
  if (FBackgroundProperty->Visible()) FBackgroundProperty->RebuildBackground();
  if (!bClientRect) bClientRect = std::make_unique<TBitmap>();
  bClientRect->SetSize(std::max(GetClientWidth(), 1), std::max(GetClientHeight(), 1));
  PageBG(*bClientRect->Canvas(), TRect{0, 0, bClientRect->Width(), bClientRect->Height()});
  if (!FCanZoomMode) {
    FViewProperty->SetZoomMode(FViewProperty->ZoomMode());
    FCanZoomMode = true;
  }
  if (FScrollBarV) FScrollBarV->SetLargeChange(GetClientHeight() / std::max(FZentrovaEdit->VSmallStep(), 1));
  fHintScroll = false;
  ScrollToCaret();
  UpdateRect(GetClientRect());
}

void TNimbaraEdit::Resize() {
  TCustomControl::Resize();
  if (IsNotReady()) return;
  CheckAutoWidth(FViewProperty->ZoomPercent());
  UpdateScrollRanges();
  if (NMBRHZoomChanged) NMBRHZoomChanged(this);
  if (NMBVTZoomChanged) NMBVTZoomChanged(this);
  // The pages stay centred in the client area: the button moves with them.
  MoveSmartPopupWithView();
}

// ---- The caret and items brought into view.

namespace {

// Rounds up, so a rest smaller than a step still gets one: 25 pixels at a step of 10 need 3 steps.
// The step must not be 0.
Integer StepsToCover(Integer distance, Integer step) { return (distance + step - 1) / step; }

}  // namespace

bool TNimbaraEdit::PartOfItemSelected() const {
  return FActiveEditor && FActiveEditor->TopLevelEditor()->ZTData->PartialSelectedItem() != nullptr;
}

TCustomZTFormattedData* TNimbaraEdit::SelectedResizableItem(Integer& itemNo) const {
  if (!FActiveEditor) return nullptr;
  TCustomZTData* data = nullptr;
  if (!GetSingleSelectedItem(*FActiveEditor->TopLevelEditor()->ZTData, data, itemNo) || !data) return nullptr;
  if (!data->GetItem(itemNo)->GetBoolValue(ztbpResizable)) return nullptr;
  return dynamic_cast<TCustomZTFormattedData*>(data);
}

void TNimbaraEdit::ScrollViewTo(Integer hPos, Integer vPos) {
  // While fBusyScroll is up, the change and selection handlers set in HookEditor return at once.
  // The view's positions are then read back from the bars and the caret is placed anew, so callers
  // find FCaretRect up to date.
  const TFlagScope busy(fBusyScroll, true);
  if (FScrollBarH) FScrollBarH->SetPosition(hPos);
  if (FScrollBarV) FScrollBarV->SetPosition(vPos);
  ApplyScrollPositions();
  CalculateCaretPos();
}

bool TNimbaraEdit::ScrollToCaret() { return ScrollCaretIntoView(false); }

bool TNimbaraEdit::ScrollCaretToCenter() { return ScrollCaretIntoView(true); }

bool TNimbaraEdit::ScrollCaretIntoView(bool toCenter) {
  // While a cell editor is being made the caret has no place yet: its last one is out of date.
  if (IsNotReady() || !FCanScrollToCaret || PartOfItemSelected() ||
      FZentrovaEdit->ZTData->State.Contains(ztstCreatingInplace))
    return false;
  {
    const TFlagScope updates(FCanUpdate, true);
    CalculateCaretPos();
  }
  // A selected picture counts where the caret stands by it: a picture in view stays put.
  if (FCaretRect.left == -1 || (!toCenter && IsCaretVisible(FCurrentPage, true, true))) return false;
  Integer itemNo = -1;
  if (TCustomZTFormattedData* data = SelectedResizableItem(itemNo))
    return ScrollToItem(data, itemNo, false, false, toCenter);
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  const Integer y = toCenter ? (FCaretRect.top + FCaretRect.bottom) / 2 : FCaretRect.top;
  // The caret's place in the view plus the offset is its place in the document; half the view
  // comes off to bring it near the middle. With a step of 10, a view height of 600, a caret at 900
  // and an offset of 200, the position is (1100 - 300) / 10 - 1 = 79, which leaves the caret at
  // 310.
  ScrollViewTo(RoundInt(FCaretRect.left + FOffsetDocX) - GetClientWidth() / 2 - 1,
               (RoundInt(y + FOffsetDocY) - GetClientHeight() / 2) / step - 1);
  UpdateBuffer();
  return true;
}

bool TNimbaraEdit::ScrollToItem(TCustomZTData* ztData, Integer itemNo, bool setCaret, bool toItemEnd,
                                bool toItemCenter) {
  if (!ztCanFocus || IsNotReady() || !ztData || itemNo < 0 || itemNo >= ztData->ItemCount()) return false;
  if (setCaret)
    if (TCustomZTFormattedData* edited = EditDocument(ztData)) {
      const Integer offs = toItemEnd ? edited->GetOffsAfterItem(itemNo) : edited->GetOffsBeforeItem(itemNo);
      SetSelectionBounds(*edited, itemNo, offs, itemNo, offs);
    }
  TRect r = ItemClientRect(ztData, itemNo);
  if (r == TRect{}) return false;
  const TRect client = GetClientRect();
  OffsetRect(r, -client.left, -client.top);
  Integer x = r.left, y = r.top;
  if (toItemCenter) {
    x = (r.left + r.right) / 2;
    y = (r.top + r.bottom - GetClientHeight()) / 2;
  }
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  // The item's place in the view becomes a bar position less one, which leaves a little room above
  // it: y 250 at position 20 and step 10 gives 450 / 10 - 1 = 44, so the item ends up 10 pixels
  // below the top edge.
  ScrollViewTo(x + FHScrollPos - 1, (y + FVScrollPos * step) / step - 1);

  UpdateBuffer();
  return true;
}

bool TNimbaraEdit::KeepCaretVisible(bool allowScroll) {
  if (IsNotReady() || FUpdatingPosition || FActiveEditor->ZTData->State.Contains(ztstCreatingInplace) ||
      PartOfItemSelected())
    return false;
  // Keeps a call made from inside the scrolling below from starting over.
  const TFlagScope updating(FUpdatingPosition, true);
  const Integer oldH = FHScrollPos, oldV = FVScrollPos;
  CalculateCaretPos();
  if (allowScroll && FCaretRect.left != -1) {
    // The least scrolling that brings the caret in: by pixels sideways, by whole steps up or
    // down (a caret taller than the view shows from its top).
    const TRect& c = FCaretRect;
    // c refers to FCaretRect, which ScrollViewTo recalculates, so each test below sees the caret
    // after the scrolling before it.
    const Integer width = GetClientWidth(), height = GetClientHeight();
    const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
    if (c.left < 0)
      ScrollViewTo(FHScrollPos + c.left, FVScrollPos);
    else if (c.right > width)
      ScrollViewTo(FHScrollPos + c.right - width, FVScrollPos);
    if (c.bottom > height) {
      // A caret ending at 625 in a view of 600 is 25 pixels out, which at a step of 10 takes 3
      // steps.
      const Integer steps = c.Height() < height ? StepsToCover(c.bottom - height, step) : std::max(c.top, 0) / step;
      if (steps >= 1) ScrollViewTo(FHScrollPos, FVScrollPos + steps);
    }
    if (c.top < 0) ScrollViewTo(FHScrollPos, FVScrollPos - StepsToCover(-c.top, step));
  }
  const bool placed = CalculateCaretPos();
  if (FHScrollPos != oldH || FVScrollPos != oldV) UpdateBuffer();
  return placed;
}

// ---- Repainting.

void TNimbaraEdit::UpdateBuffer() {
  isFullRedraw = true;
  UpdateBufferAt(GetClientRect());
}

void TNimbaraEdit::UpdateBufferAt(const TRect& paintRect) {
  if (!FZentrovaEdit || !Parent() || !ztCanFocus || !FCanUpdate) return;
  TRect r;
  if (!IntersectRect(r, paintRect, GetClientRect())) return;
  const bool designing = ComponentState().Contains(csDesigning);
  // One message serves many requests: while a redraw is pending, further rectangles only widen
  // FRefreshRect. A negative left stands for no rectangle.
  if (isRefresh && FRefreshRect.left >= 0 && !designing) {
    FRefreshRect = UnionRect(FRefreshRect, r);
    return;
  }
  isRefresh = true;
  FRefreshRect = r;
  CalculateCaretPos();
  if (HandleAllocated()) PostMessage(Handle(), WM_NMBREDRAW, 0, 0);
}

void TNimbaraEdit::PageBG(TCanvas& canvas, const TRect& paintRect) {
  if (IsRectEmpty(paintRect)) return;
  // The background is copied from the same coordinates, so it must cover the client area;
  // SetBounds rebuilds it before calling this.
  if (FBackgroundProperty->Visible() && FBackgroundProperty->Background()) {
    canvas.CopyRect(paintRect, FBackgroundProperty->Background()->Canvas(), paintRect);
  } else {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(paintRect);
  }
  if (IsNotReady()) {
    canvas.Brush().SetColor(0x808080);
    canvas.FrameRect(GetClientRect());
  }
}

void TNimbaraEdit::Paint() {
  if (!bClientRect) return;
  if (ComponentState().Contains(csDesigning)) UpdateRect(GetClientRect());
  CalculateCaretPos();
  const TRect client = GetClientRect();
  // The caret, the drop caret, the rule line and the resize frame are laid over the copied buffer
  // on the window's canvas, in this order, and Paint leaves the buffer itself without them.
  Canvas()->Draw(client.left, client.top, bClientRect.get());
  PaintCaretOver(*Canvas());
  PaintDragDropCaretOver(*Canvas());
  PaintRuleLineOver(*Canvas());
  PaintResizeFrameOver(*Canvas());
}

TRect TNimbaraEdit::ConvertZTRectToNMB(const TRect& r, TZentrovaEdit* editor) {
  Integer pageNo = FCurrentPage;
  const TPoint a = ZTtoNMBPoint(TPoint{r.left, r.top}, editor, false, pageNo);
  const TPoint b = ZTtoNMBPoint(TPoint{r.right, r.bottom}, editor, true, pageNo);
  const TRect client = GetClientRect();
  return TRect{a.x + client.left, a.y + client.top, b.x + client.left, b.y + client.top};
}

void TNimbaraEdit::DoOnRepaint(TControl* control, TZTRepaintOperation operation, const TRect* rect) {
  if (IsNotReady() || !FCanUpdate) return;
  if (operation == ztrrUpdate) {
    // An update request paints the gathered rectangle now, without waiting for the posted message,
    // and lets the next request post a new one.
    if (FRefreshRect.left >= 0) UpdateRect(FRefreshRect);
    isRefresh = false;
    return;
  }
  isFullRedraw = false;
  // Where the control sits inside the active editor (a cell editor's place; a top past 9999
  // is kept in the control's tag).
  Integer dx = 0, dy = 0;
  for (TControl* c = control; c && c != FActiveEditor; c = c->Parent()) {
    dx += c->Left();
    dy += c->Top() > 9999 ? static_cast<Integer>(c->Tag()) : c->Top();
  }
  const bool noteEditor = FActiveEditor && FActiveEditor == FZTNote;
  auto place = [&](TRect r) {
    OffsetRect(r, dx, dy);
    if (noteEditor) OffsetRect(r, -FZTNote->LeftMargin(), -FZTNote->TopMargin());
    return ConvertZTRectToNMB(r, FActiveEditor);
  };
  TRect r;
  // A partial rectangle is used only when pages stand in their regular places; with free page
  // positions the active editor repaints whole and a control inside it by its full size.
  if (rect && !FViewProperty->FreePosPage()) {
    r = place(*rect);
  } else if (control == FActiveEditor || !control) {
    r = GetClientRect();
    isFullRedraw = true;
  } else {
    r = place(TRect{0, 0, control->Width(), control->Height()});
  }
  if (FRefreshRect.left >= 0) r = UnionRect(FRefreshRect, r);
  FRefreshRect = r;
  if (ComponentState().Contains(csDesigning) || !isRefresh) {
    isRefresh = true;
    if (HandleAllocated()) PostMessage(Handle(), WM_NMBREDRAW, 0, 0);
  }
}

}  // namespace nmb
