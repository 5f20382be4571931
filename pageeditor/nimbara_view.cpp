// The page-layout editor's view: client area, page origin and offsets, scroll ranges, the
// back buffer and the coalesced redraw, and keeping the caret in view.
#include <algorithm>
#include <cmath>

#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/message_queue.h"

namespace nmb {

using namespace platform;
using namespace zt;

// ---- Client area and page origin.

TRect TNimbaraEdit::GetClientRect() const {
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

float TNimbaraEdit::PageGap() const {
  const TNMBPageProperty& page = *FPageProperty;
  float g = page.PageBreakHeight() * FViewProperty->ZoomPercent() / 100;
  g = std::min(g, static_cast<float>(page.MaxPageBreakHeight()));
  return std::max(g, static_cast<float>(page.MinPageBreakHeight()));
}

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
  const Integer hMax = GetHMaxScrollPos(), vMax = GetVMaxScrollPos();
  const Integer step = FZentrovaEdit ? std::max(FZentrovaEdit->VSmallStep(), 1) : 1;
  if (FScrollBarH && FScrollBarH->Enabled() && FScrollBarH->Max() != hMax) {
    FScrollBarH->SetPageSize(0);
    FScrollBarH->SetMax(hMax);
    FScrollBarH->SetPageSize(std::min(GetClientWidth(), hMax));
  }
  if (FScrollBarV && FScrollBarV->Enabled() && FScrollBarV->Max() != vMax) {
    FScrollBarV->SetPageSize(0);
    FScrollBarV->SetMax(vMax);
    FScrollBarV->SetPageSize(std::min(GetClientHeight() / step, vMax));
  }
}

void TNimbaraEdit::ApplyScrollPositions() {
  if (!FZentrovaEdit) return;
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  const Integer oldV = FVScrollPos;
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

// ---- The caret.

bool TNimbaraEdit::ScrollToCaret() {
  if (IsNotReady() || !FCanScrollToCaret) return false;
  const bool canUpdate = FCanUpdate;
  FCanUpdate = true;
  const bool visible = CalculateCaretPos();
  FCanUpdate = canUpdate;
  if (FCaretRect.left == -1 || visible) return false;
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  const bool busy = fBusyScroll;
  fBusyScroll = true;
  if (FScrollBarH) FScrollBarH->SetPosition(RoundInt(FCaretRect.left + FOffsetDocX) - GetClientWidth() / 2 - 1);
  if (FScrollBarV)
    FScrollBarV->SetPosition((RoundInt(FCaretRect.top + FOffsetDocY) - GetClientHeight() / 2) / step - 1);
  ApplyScrollPositions();
  fBusyScroll = busy;
  UpdateBuffer();
  return true;
}

bool TNimbaraEdit::KeepCaretVisible(bool allowScroll) {
  if (IsNotReady() || FUpdatingPosition) return false;
  FUpdatingPosition = true;
  const bool visible = CalculateCaretPos();
  FUpdatingPosition = false;
  if (!visible && allowScroll && FCaretRect.left != -1) ScrollToCaret();
  return visible;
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
  Canvas()->Draw(client.left, client.top, bClientRect.get());
  PaintCaretOver(*Canvas());
  PaintDragDropCaretOver(*Canvas());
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
