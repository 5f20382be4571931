// The caret of the page-layout editor: its rectangle in the active inner editor's document, its
// place on its page in client coordinates, the visibility test and the XOR drawing.
#include <algorithm>

#include "editor/edit_data.h"
#include "layout/draw_item_lookup.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/nmb_win_control.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/window_registry.h"
#include "tables/table_types.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

const TRect kNoCaret{-1, -1, -1, -1};

bool IsFocusedControl(TControl* control) {
  auto* win = dynamic_cast<TWinControl*>(control);
  return win && win->Focused();
}

bool PartlySelectedCell(TZentrovaEdit* editor) {
  return editor && editor->TopLevelEditor()->ZTData->PartialSelectedItem() != nullptr;
}

}  // namespace

void TNimbaraEdit::InvalidateLines(Integer penWidth, const TRect& a, const TRect& b) {
  if (!HandleAllocated()) return;
  const Integer w = std::max(penWidth, 1) + 1;
  for (const TRect& r : {a, b}) {
    if (r == TRect{}) continue;
    const TRect area{r.left - w, r.top - w, r.right + w, r.bottom + w};
    InvalidateRect(Handle(), &area);
  }
}

TRect TNimbaraEdit::GetZTCaretRect(Integer& pageNo) {
  pageNo = 0;
  if (IsNotReady() || !IsNotFormatting() || !FActiveEditor ||
      FZentrovaEdit->ZTData->State.Contains(ztstSkipFormatting))
    return kNoCaret;
  TCustomZentrovaEdit* inner = FActiveEditor->TopLevelEditor();
  if (!inner || inner->CurItemNo() < 0) return kNoCaret;
  TRect r;
  bool tableCaret = false;
  Integer caretItemNo = -1;
  if (!ControlCaretRect(r)) {
    TZTEditZTData& data = inner->EditData();
    if (data.CaretOffs < 0 || data.CaretDrawItemNo < 0 || data.CaretOffs >= data.CharEnds.Count() ||
        data.CaretDrawItemNo >= data.DrawItems.Count())
      return kNoCaret;
    const TZTCharPos& at = data.CharEnds.Items(data.CaretOffs);
    const TZTDrawLineInfo* d = data.DrawItems[data.CaretDrawItemNo];
    r = TRect{at.X + at.MoveRightTo - 1, d->Top, at.X + at.MoveRightTo - 1, d->Top + d->Height};
    caretItemNo = d->ItemNo;
    tableCaret = data.GetItemStyle(d->ItemNo) == ztsnTable;
    RotateRectFromDocToScreen(data, r, zttrbRoot);
    // A cell editor's document has no parent to rotate into: its origin places it in the
    // main document.
    if (inner != FActiveEditor) {
      Integer ox = 0, oy = 0;
      data.GetOriginEx(ox, oy);
      OffsetRect(r, ox, oy);
    }
  }
  if (FActiveEditor == FZTHeader) {
    OffsetRect(r, 0, GetHeaderY100Pix() - FZTHeader->TopMargin());
    return r;
  }
  if (FActiveEditor != FZentrovaEdit) {
    OffsetRect(r, 0, -FActiveEditor->TopMargin());
    return r;
  }
  pageNo = GetZTPageNo(TPoint{r.left, std::max(r.bottom - 3, r.top)});
  if (pageNo < 1) return r;
  const TRect& slice = FPages.FZTPageRectArray[static_cast<std::size_t>(pageNo - 1)];
  if (tableCaret && inner == FZentrovaEdit && FPages.PageStartTableItem[static_cast<std::size_t>(pageNo - 1)] == caretItemNo)
    r.bottom += r.top - slice.top;
  const Integer oldTop = r.top;
  r.top = std::max(r.top, slice.top);
  const Integer height = std::min(r.bottom - oldTop, slice.bottom - oldTop);
  r.bottom = height < 0 ? r.top : r.top + height;
  return r;
}

bool TNimbaraEdit::ControlCaretRect(TRect& r) {
  auto* control = dynamic_cast<TNMBWinControl*>(FCurControl);
  if (!control || control->ReadOnly()) return false;
  const Integer height = control->CaretHeight();
  if (height <= 0) return false;
  TCustomZTData* located = nullptr;
  Integer itemNo = -1;
  // Only a control of the active editor's documents has its caret on the pages.
  if (!LocateControl(control, located, itemNo) || FControlPlace.editor != FActiveEditor) return false;
  auto* data = dynamic_cast<TCustomZTFormattedData*>(located->GetZTData());
  TCustomZTItemInfo* item = data ? data->GetItem(itemNo) : nullptr;
  const Integer first = item ? FirstDrawItemOf(*data, itemNo) : -1;
  if (first < 0) return false;
  const TZTDrawLineInfo* d = data->DrawItems[first];
  const TZTStyle* style = data->GetZTStyle();
  const Integer bw = style ? style->GetAsPixels(item->GetBorderWidth()) : 0;
  const Integer bh = style ? style->GetAsPixels(item->GetBorderHeight()) : 0;
  const TPoint at = control->CaretPos();
  r = TRect{d->Left + bw + at.x, d->Top + bh + at.y, d->Left + bw + at.x, d->Top + bh + at.y + height};
  RotateRectFromDocToScreen(*data, r, zttrbRoot);
  Integer ox = 0, oy = 0;
  data->GetOriginEx(ox, oy);
  OffsetRect(r, ox, oy);
  return true;
}

TRect TNimbaraEdit::MainDocRectToClient(TRect r, Integer pageNo) {
  // r and the slice are both in document coordinates: the main editor's own scroll position
  // does not enter.
  const TRect slice = FPages.FZTPageRectArray[static_cast<std::size_t>(pageNo - 1)];
  OffsetRect(r, -slice.left, GetHeaderOffs() - FTopMargin100Pix - slice.top);
  Extended offX = 0, offY = 0;
  if (FViewProperty->FreePosPage()) {
    const Extended z = GetZoomPercent(pageNo);
    r = ZoomRectIn(r, static_cast<float>(z / 100));
    offX = FLeftMargin100Pix * z / 100;
    offY = FTopMargin100Pix * z / 100;
  } else {
    r = ZoomRectIn(r, FViewProperty->ZoomPercent() / 100);
    offX = FLeftMarginPix;
    offY = !FPageProperty->ShowPageBreaks() || pageNo == 1 ? FTopMarginPix : 0;
  }
  const TRect pageRect = GetPageClientRect(pageNo);
  OffsetRect(r, RoundInt(pageRect.left + offX), RoundInt(pageRect.top + offY));
  return r;
}

bool TNimbaraEdit::CalculateCaretPos() {
  if (IsNotReady() || FZentrovaEdit->ZTData->State.Contains(ztstCreatingInplace) ||
      PartlySelectedCell(FZentrovaEdit))
    return false;
  Integer pageNo = 0;
  FZTCaretRect = GetZTCaretRect(pageNo);
  const bool mainActive = FActiveEditor == FZentrovaEdit;
  if (FZTCaretRect.left == -1 && FZTCaretRect.right == -1) {
    FCaretRect = kNoCaret;
    return false;
  }
  auto pageChanged = [this](Integer page) {
    FCurrentPage = page;
    if (PSCurrentPageChange) PSCurrentPageChange(this);
    if (OnCurrentPageChange) OnCurrentPageChange(this);
  };
  if (!mainActive) {
    // Header, footer and note carets are in page coordinates at zoom 100.
    Integer page = FPageNoEditor;
    TRect r = FZTCaretRect;
    if (FActiveEditor == FZTFooter) {
      OffsetRect(r, 0, -FooterVisibleHeight());
    } else if (FActiveEditor == FZTNote && FCurrentNote) {
      TRect note;
      if (GetCoordsNoteAtPage100Pix(FCurrentNote, page, note)) OffsetRect(r, 0, note.top);
    }
    page = std::clamp(page, 1, std::max(FPageCount, 1));
    const TRect pageRect = GetPageClientRect(page);
    r = ZoomRectIn(r, GetZoomPercent(page) / 100);
    OffsetRect(r, pageRect.left, FActiveEditor == FZTFooter ? pageRect.bottom : pageRect.top);
    FCaretRect = r;
    pageChanged(page);
    return true;
  }
  if (pageNo < 1) {
    FCaretRect = kNoCaret;
    return false;
  }
  FCaretRect = MainDocRectToClient(FZTCaretRect, pageNo);
  const bool freePos = FViewProperty->FreePosPage();
  if (pageNo != FCurrentPage) {
    if (freePos) {
      const bool canUpdate = FCanUpdate;
      FCanUpdate = false;
      FViewProperty->SetZoomPercent(GetZoomPercent(pageNo));
      FCanUpdate = canUpdate;
    }
    pageChanged(pageNo);
  } else if (freePos && FViewProperty->ZoomPercent() != GetZoomPercent(pageNo)) {
    const bool canUpdate = FCanUpdate;
    FCanUpdate = false;
    FViewProperty->SetZoomPercent(GetZoomPercent(pageNo));
    FCanUpdate = canUpdate;
  }
  return IsCaretVisible(pageNo, false, false);
}

bool TNimbaraEdit::IsCaretVisible(Integer pageNo, bool ignoreSelectedImage, bool entire) {
  if (IsNotReady() || !FActiveEditor) return false;
  if (!ignoreSelectedImage) {
    TCustomZTData* data = nullptr;
    Integer itemNo = -1;
    if (GetSingleSelectedItem(*FActiveEditor->TopLevelEditor()->ZTData, data, itemNo) && data &&
        data->GetItemStyle(itemNo) == ztsnPicture)
      return false;
  }
  if (FCaretRect.left == -1) return false;
  const TRect page = GetPageClientRect(pageNo);
  const TRect client{0, 0, GetClientWidth(), GetClientHeight()};
  const Integer b =
      FActiveEditor == FZentrovaEdit ? RoundInt(GetFooterOffs() * static_cast<Extended>(GetZoomPercent(pageNo)) / 100) : 0;
  Integer left = std::max(client.left, page.left), right = std::min(client.right, page.right);
  if (FViewProperty->WorkArea() == nmbwaTextRect) {
    left = std::max(left, page.left + FLeftMarginPix);
    right = std::min(right, page.right - FRightMarginPix);
  }
  const TRect& c = FCaretRect;
  if (entire)
    return c.left >= left && c.right <= right && c.top >= client.top && c.bottom <= client.bottom &&
           c.bottom <= page.bottom - b;
  return c.right >= left && c.left < right && c.bottom >= client.top && c.top < client.bottom &&
         c.top < page.bottom - b;
}

// The caret is not XORed onto the window here: a later copy of the back buffer would wipe it
// while FPaintedCaretRect still claimed it, and the next XOR would then draw instead of erase.
// Its state is decided here; the window areas it leaves and enters are repainted, and Paint
// draws it over the copied back buffer.
void TNimbaraEdit::DrawCaret(bool force, const TRect& paintRect) {
  if (IsNotReady() || fBusyCaret || !FActiveEditor) return;
  TCustomZentrovaEdit* top = FActiveEditor->TopLevelEditor();
  if (SelectionHidesCaret()) {
    // One painted before the selection was made (by the first click of a double-click) goes.
    const TRect old = FPaintedCaretRect;
    FPaintedCaretRect = TRect{};
    if (old != TRect{} && HandleAllocated()) InvalidateLines(FPageProperty->CaretPen().Width(), old, TRect{});
    return;
  }
  const TFlagScope busy(fBusyCaret, true);
  TRect client = GetClientRect();
  if (FZentrovaEdit->BiDiMode() == ztbdRightToLeft)
    client.left += RoundInt(GetZoomPercent(FCurrentPage) * FPageProperty->CaretPen().Width() / 100);
  if (force && isRefresh) UpdateBuffer();
  TRect k = FCaretRect;
  OffsetRect(k, client.left, client.top);
  const bool canShow = FCaretRect.left != -1 && RectsMeet(k, client) &&
                       (!top->ReadOnly() || !top->HideReadOnlyCaret()) && FCaretVisible;
  const bool focused = top->Focused() || (FScrollBarH && FScrollBarH->Focused()) ||
                       (FScrollBarV && FScrollBarV->Focused()) || IsFocusedControl(FCurControl);
  const TRect old = FPaintedCaretRect;
  if (canShow && RectsMeet(k, paintRect) && FShowCaret && focused && !fHintScroll)
    FPaintedCaretRect = k;
  else
    FPaintedCaretRect = TRect{};
  if (old == FPaintedCaretRect || !HandleAllocated()) return;
  InvalidateLines(FPageProperty->CaretPen().Width(), old, FPaintedCaretRect);
}

bool TNimbaraEdit::SelectionHidesCaret() {
  return FActiveEditor &&
         (SelectionExists(*FActiveEditor->TopLevelEditor()->ZTData, false, true) || PartlySelectedCell(FActiveEditor));
}

void TNimbaraEdit::PaintCaretOver(TCanvas& canvas) {
  // A caret decided before a selection was made (the blink may not come again) is not drawn
  // over it.
  if (FPaintedCaretRect != TRect{} && !IsNotReady() && SelectionHidesCaret()) FPaintedCaretRect = TRect{};
  if (FPaintedCaretRect == TRect{}) return;
  canvas.Pen().Assign(FPageProperty->CaretPen());
  canvas.Pen().SetMode(pmNot);
  canvas.MoveTo(FPaintedCaretRect.left, FPaintedCaretRect.top);
  canvas.LineTo(FPaintedCaretRect.right, FPaintedCaretRect.bottom);
  canvas.Pen().SetMode(pmCopy);
}

// Like the caret, the drop caret is not XORed onto the window here (a later copy of the back
// buffer would wipe it and the next XOR would draw instead of erase): the areas it leaves and
// enters are repainted and Paint draws it over the copied back buffer.
void TNimbaraEdit::RedrawDragDropCaret() {
  const TRect old = FPaintedDDCaretRect;
  FPaintedDDCaretRect = TRect{};
  TZTDragDropCaretInfo* info = IsNotReady() ? nullptr : FZentrovaEdit->EditData().GetDragDropCaretInfo();
  if (info && info->ZTData && info->ItemNo >= 0 && !fHintScroll) {
    TRect r{info->X, info->Y, info->X, info->Y + info->Height};
    RotateRectFromDocToScreen(*info->ZTData, r, zttrbRoot);
    const Integer pageNo = GetZTPageNo(TPoint{r.left, std::max(r.bottom - 3, r.top)});
    if (pageNo >= 1 && pageNo <= static_cast<Integer>(FPages.FZTPageRectArray.size())) {
      r = MainDocRectToClient(r, pageNo);
      const TRect client = GetClientRect();
      OffsetRect(r, client.left, client.top);
      if (RectsMeet(r, client)) FPaintedDDCaretRect = r;
    }
  }
  if (old == FPaintedDDCaretRect || !HandleAllocated()) return;
  InvalidateLines(FPageProperty->CaretPen().Width(), old, FPaintedDDCaretRect);
}

void TNimbaraEdit::PaintDragDropCaretOver(TCanvas& canvas) {
  if (FPaintedDDCaretRect == TRect{}) return;
  canvas.Brush().SetStyle(bsClear);
  canvas.Pen().Assign(FPageProperty->CaretPen());
  canvas.Pen().SetMode(pmNot);
  canvas.MoveTo(FPaintedDDCaretRect.left, FPaintedDDCaretRect.top);
  canvas.LineTo(FPaintedDDCaretRect.right, FPaintedDDCaretRect.bottom);
  canvas.Pen().SetMode(pmCopy);
}

}  // namespace nmb
