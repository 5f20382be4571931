// Window controls embedded in the document, painted onto a page canvas (the screen's back
// buffer, a printer or a metafile): the windows themselves never show on the pages.
#include <algorithm>

#include "model/draw_line_info.h"
#include "layout/formatted_data.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/nmb_scroll_bar.h"
#include "pageeditor/nmb_win_control.h"
#include "pageeditor/page_handler_watch.h"
#include "pageeditor/rect_utils.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_draw.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_memo.h"
#include "platform/gdi/gdi_dc.h"
#include "model/items/control_items.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The font the canvas takes from a control; the old bitmap face is replaced by its outline
// successor (in the control's own font for buttons and edits, on the canvas for check boxes).
void TakeControlFont(TCanvas& canvas, TControl& control, bool renameOnControl) {
  canvas.Font().Assign(control.Font());
  if (control.Font().Name() != "MS Sans Serif") return;
  if (renameOnControl)
    control.Font().SetName("Microsoft Sans Serif");
  else
    canvas.Font().SetName("Microsoft Sans Serif");
}

void Fill(TCanvas& canvas, const TRect& r, TColor color) {
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(color);
  canvas.FillRect(r);
}

// A one-line text centred vertically in r, horizontally as given.
void TextInBox(TCanvas& canvas, const TRect& r, const std::u16string& text, TAlignment alignment) {
  const TSize size = canvas.TextExtent(text);
  Integer x = r.left;
  if (alignment == taCenter) x = (r.left + r.right - size.cx) / 2;
  if (alignment == taRightJustify) x = r.right - size.cx;
  canvas.Brush().SetStyle(bsClear);
  canvas.TextRect(r, x, (r.top + r.bottom - size.cy) / 2, text);
}

void PaintButton(TCanvas& canvas, TButton& button, const TRect& r) {
  DrawButtonFace(canvas, r, false, false);
  TakeControlFont(canvas, button, true);
  TextInBox(canvas, r, button.Caption(), taCenter);
}

void PaintCheck(TCanvas& canvas, TControl& control, const TRect& r, bool checked, bool radio) {
  Fill(canvas, r, control.Color());
  const Integer side = r.Height();
  const TRect box{r.left + 2, r.top + 2, r.left + side - 2, r.bottom - 2};
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clBlack);
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clWindow);
  if (radio)
    canvas.Ellipse(box.left, box.top, box.right, box.bottom);
  else
    canvas.Rectangle(box);
  if (checked) {
    canvas.Brush().SetColor(clBlack);
    const TRect mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
    if (radio)
      canvas.Ellipse(mark.left, mark.top, mark.right, mark.bottom);
    else
      canvas.FillRect(mark);
  }
  TakeControlFont(canvas, control, false);
  TextInBox(canvas, TRect{r.left + side, r.top, r.right, r.bottom}, u" " + control.Caption(), taLeftJustify);
}

// An edit's box: its colour, a sunken edge with a border; answers the room inside, the
// control's font taken.
TRect EditBox(TCanvas& canvas, TCustomEdit& edit, TRect r) {
  Fill(canvas, r, edit.Color());
  if (edit.BorderStyle() == bsSingle) {
    DrawEdge3D(canvas, r, TEdge3D::Lowered);
    r = TRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  TakeControlFont(canvas, edit, true);
  return r;
}

void PaintEdit(TCanvas& canvas, TEdit& edit, const TRect& r) {
  // What the screen shows: a password stays masked on pages, printed or exported.
  TextInBox(canvas, EditBox(canvas, edit, r), edit.DisplayText(), taLeftJustify);
}

void PaintMemo(TCanvas& canvas, TCustomMemo& memo, const TRect& r) {
  const TRect room = EditBox(canvas, memo, r);
  canvas.Brush().SetStyle(bsClear);
  DrawCaption(canvas, room, memo.Text(), MemoTextFlags(memo), true);
}

}  // namespace

// The control a drawing item's item holds: a control item's own, or one of the root editor's
// child controls (where embedded controls live) that the item owns.
static TControl* ControlOfItem(TCustomZTData& data, const TCustomZTItemInfo& item) {
  if (auto* controlItem = dynamic_cast<const TZTControlItemInfo*>(&item)) return controlItem->Control();
  auto* host = dynamic_cast<TWinControl*>(data.GetAbsoluteRootData()->GetParentControl());
  if (!host) return nullptr;
  for (Integer i = 0; i < host->ControlCount(); ++i)
    if (TControl* c = host->Controls(i); item.OwnsControl(c)) return c;
  return nullptr;
}

// Controls that draw themselves on pages learn where their item shows on the screen and at
// what zoom; `r` is the item's box on the page canvas (document pixels).
void TNimbaraEdit::HostOnPage(TControl* control, const TRect& r, const TRect& client, TZTDocRotation rotation) {
  auto* pageControl = dynamic_cast<TNMBWinControl*>(control);
  auto* bar = dynamic_cast<TNMBScrollBar*>(control);
  if (!pageControl && !bar) return;
  TRect screen = client;
  const TPoint origin = ClientToScreen(TPoint{0, 0});
  OffsetRect(screen, origin.x, origin.y);
  const bool turned = rotation == ztrot90 || rotation == ztrot270;
  const Integer docW = turned ? r.Height() : r.Width(), docH = turned ? r.Width() : r.Height();
  const float sx = docW == 0 ? 1.0f : static_cast<float>(screen.Width()) / docW;
  const float sy = docH == 0 ? 1.0f : static_cast<float>(screen.Height()) / docH;
  if (pageControl) {
    pageControl->SetPrinting(FPrinting);
    pageControl->SetParentNMB(true);
    pageControl->SetScreenOffX(screen.left);
    pageControl->SetScreenOffY(screen.top);
    pageControl->SetCanvasOffX(r.left);
    pageControl->SetCanvasOffY(r.top);
    pageControl->SetScaleX(sx);
    pageControl->SetScaleY(sy);
    pageControl->SetNMBWidth(screen.Width());
    pageControl->SetNMBHeight(screen.Height());
    pageControl->SetRotation(rotation);
    return;
  }
  bar->Printing = FPrinting;
  bar->ParentNMB = true;
  bar->ScreenOffX = screen.left;
  bar->ScreenOffY = screen.top;
  bar->CanvasOffX = r.left;
  bar->CanvasOffY = r.top;
  bar->ScaleX = sx;
  bar->ScaleY = sy;
  bar->NMBWidth = screen.Width();
  bar->NMBHeight = screen.Height();
  bar->Rotation = rotation;
}

void TNimbaraEdit::DoDrawControl(Integer left, Integer top, TCanvas& canvas, TCustomZTData& doc, Integer drawItemNo) {
  auto* formatted = dynamic_cast<TCustomZTFormattedData*>(&doc);
  if (!formatted || drawItemNo < 0 || drawItemNo >= formatted->DrawItems.Count()) return;
  TCustomZTFormattedData& data = *formatted;
  const TZTDrawLineInfo* d = data.DrawItems[drawItemNo];
  TCustomZTItemInfo* item = data.GetItem(d->ItemNo);
  if (!item) return;
  TControl* control = ControlOfItem(data, *item);
  if (!control) return;
  auto* pageControl = dynamic_cast<TNMBWinControl*>(control);
  if (FPrinting && pageControl && !pageControl->DrawOnPrint()) return;
  const TZTStyle* style = data.GetZTStyle();
  const Integer bw = style ? style->GetAsPixels(item->GetBorderWidth()) : 0;
  const Integer bh = style ? style->GetAsPixels(item->GetBorderHeight()) : 0;
  const TRect r{left + bw, top + bh, left + d->Width - bw, top + d->Height - bh};
  const TRect client = ItemClientRect(&data, d->ItemNo);
  HostOnPage(control, r, client, data.GetRealRotation(true));
  if (auto* render = dynamic_cast<TNMBRenderControl*>(control); render && !FPrinting)
    NoteRenderControl(*render, client, render->ScaleX(), render->ScaleY());
  bool painted = false;
  if (OnPaintComponent) {
    BeforePageHandler();
    OnPaintComponent(this, control, &canvas, r, painted);
  }
  if (painted) return;
  if (auto* bar = dynamic_cast<TNMBScrollBar*>(control)) {
    bar->HandleNeeded();
    bar->PaintTo(canvas.Handle(), r.left, r.top);
  } else if (auto* button = dynamic_cast<TButton*>(control))
    PaintButton(canvas, *button, r);
  else if (auto* check = dynamic_cast<TCheckBox*>(control))
    PaintCheck(canvas, *check, r, check->Checked(), false);
  else if (auto* radio = dynamic_cast<TRadioButton*>(control))
    PaintCheck(canvas, *radio, r, radio->Checked(), true);
  else if (auto* edit = dynamic_cast<TEdit*>(control))
    PaintEdit(canvas, *edit, r);
  else if (auto* memo = dynamic_cast<TCustomMemo*>(control))
    PaintMemo(canvas, *memo, r);
  else if (auto* window = dynamic_cast<TWinControl*>(control))
    PaintWindowCopy(*window, canvas, r.left, r.top);
}

// The window paints a copy of itself into the canvas's context, moved to (x, y) and clipped to
// its size, inside the frame its border gives; then each visible window child the same way.
void TNimbaraEdit::PaintWindowCopy(TWinControl& control, TCanvas& canvas, Integer x, Integer y) {
  control.HandleNeeded();
  HDC dc = canvas.Handle();
  canvas.Lock();
  control.ControlState().Include(csPaintCopy);
  const int saved = SaveDC(dc);
  struct TUndo {
    TWinControl& control;
    TCanvas& canvas;
    HDC dc;
    int saved;
    ~TUndo() {
      RestoreDC(dc, saved);
      control.ControlState().Exclude(csPaintCopy);
      canvas.Unlock();
    }
  } undo{control, canvas, dc, saved};
  TPoint origin{};
  GetWindowOrgEx(dc, &origin);
  SetWindowOrgEx(dc, origin.x - x, origin.y - y, nullptr);
  IntersectClipRect(dc, 0, 0, control.Width(), control.Height());
  TRect area{0, 0, control.Width(), control.Height()};
  if (control.WindowExStyle() & WS_EX_CLIENTEDGE)
    DrawEdge3D(canvas, area, TEdge3D::Lowered);
  else if (control.WindowStyle() & WS_BORDER)
    DrawEdge3D(canvas, area, TEdge3D::LoweredOuter);
  if (area.left != 0 || area.top != 0) OffsetWindowOrgEx(dc, -area.left, -area.top, nullptr);
  IntersectClipRect(dc, 0, 0, area.Width(), area.Height());
  control.Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
  control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
  for (Integer i = 0; i < control.ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(control.Controls(i));
    if (child && child->Visible()) PaintWindowCopy(*child, canvas, child->Left(), child->Top());
  }
}

}  // namespace nmb
