// Window controls embedded in the document, painted onto a page canvas (the screen's back
// buffer, a printer or a metafile): the windows themselves never show on the pages.
#include <algorithm>

#include "model/draw_line_info.h"
#include "layout/formatted_data.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/nmb_scroll_bar.h"
#include "pageeditor/nmb_win_control.h"
#include "pageeditor/rect_utils.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_edit.h"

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
  Fill(canvas, r, clBtnFace);
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clBtnShadow);
  canvas.Brush().SetStyle(bsClear);
  canvas.Rectangle(r);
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

void PaintEdit(TCanvas& canvas, TEdit& edit, TRect r) {
  Fill(canvas, r, edit.Color());
  if (edit.BorderStyle() == bsSingle) {
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(clBtnShadow);
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(r);
    r = TRect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  }
  TakeControlFont(canvas, edit, true);
  TextInBox(canvas, r, edit.Text(), taLeftJustify);
}

}  // namespace

// The control a drawing item's item holds: one of the main editor's child controls (where
// embedded controls live) that the item owns.
static TControl* ControlOfItem(TZentrovaEdit* host, const TCustomZTItemInfo& item) {
  if (!host) return nullptr;
  for (Integer i = 0; i < host->ControlCount(); ++i)
    if (TControl* c = host->Controls(i); item.OwnsControl(c)) return c;
  return nullptr;
}

void TNimbaraEdit::SetCurrentControl(TControl* control) {
  if (!control) FMouseMoveControl = nullptr;
  if (control == FCurControl) return;
  FCurControl = control;
  if (control) control->FreeNotification(this);
  if (OnChangeCurrentControl) OnChangeCurrentControl(this, control);
}

bool TNimbaraEdit::LocateControl(TControl* control, TZentrovaEdit*& editor, Integer& itemNo) {
  auto holds = [control](TZentrovaEdit* e, Integer i) {
    return e && i >= 0 && i < e->ItemCount() && e->ZTData->GetItem(i)->OwnsControl(control);
  };
  // The place found last is checked first: a control's messages come in runs.
  if (FControlPlace.control == control && holds(FControlPlace.editor, FControlPlace.itemNo)) {
    editor = FControlPlace.editor;
    itemNo = FControlPlace.itemNo;
    return true;
  }
  for (TZentrovaEdit* e : {FZentrovaEdit, FZTHeader, FZTFooter}) {
    if (!e) continue;
    for (Integer i = 0; i < e->ItemCount(); ++i) {
      if (!holds(e, i)) continue;
      FControlPlace = TControlPlace{control, e, i};
      editor = e;
      itemNo = i;
      return true;
    }
  }
  return false;
}

TRect TNimbaraEdit::ControlClientRect(TControl* control) {
  TZentrovaEdit* editor = nullptr;
  Integer itemNo = -1;
  if (!LocateControl(control, editor, itemNo)) return TRect{};
  auto& data = *editor->ZTData;
  TCustomZTItemInfo* item = data.GetItem(itemNo);
  const Integer d = item->DrawItemNo;
  if (d < 0 || d >= data.DrawItems.Count()) return TRect{};
  const TZTDrawLineInfo* di = data.DrawItems[d];
  const TZTStyle* style = data.GetZTStyle();
  const Integer bw = style ? style->GetAsPixels(item->GetBorderWidth()) : 0;
  const Integer bh = style ? style->GetAsPixels(item->GetBorderHeight()) : 0;
  TRect r{di->Left + bw, di->Top + bh, di->Left + di->Width - bw, di->Top + di->Height - bh};
  OffsetRect(r, -editor->HScrollPos(), -editor->VScrollPos() * editor->VSmallStep());
  return ConvertZTRectToNMB(r, editor);
}

// Controls that draw themselves on pages learn where their item shows on the screen and at
// what zoom; `r` is the item's box on the page canvas (document pixels).
void TNimbaraEdit::HostOnPage(TControl* control, const TRect& r, TZTDocRotation rotation) {
  auto* pageControl = dynamic_cast<TNMBWinControl*>(control);
  auto* bar = dynamic_cast<TNMBScrollBar*>(control);
  if (!pageControl && !bar) return;
  TRect screen = ControlClientRect(control);
  const TPoint origin = ClientToScreen(TPoint{0, 0});
  OffsetRect(screen, origin.x, origin.y);
  const bool turned = rotation == ztrot90 || rotation == ztrot270;
  const Integer docW = turned ? r.Height() : r.Width(), docH = turned ? r.Width() : r.Height();
  const float sx = docW == 0 ? 1.0f : static_cast<float>(screen.Width()) / docW;
  const float sy = docH == 0 ? 1.0f : static_cast<float>(screen.Height()) / docH;
  if (pageControl) {
    pageControl->SetPrinting(false);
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
  bar->Printing = false;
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
  TControl* control = ControlOfItem(FZentrovaEdit, *item);
  if (!control) return;
  const TZTStyle* style = data.GetZTStyle();
  const Integer bw = style ? style->GetAsPixels(item->GetBorderWidth()) : 0;
  const Integer bh = style ? style->GetAsPixels(item->GetBorderHeight()) : 0;
  const TRect r{left + bw, top + bh, left + d->Width - bw, top + d->Height - bh};
  HostOnPage(control, r, data.GetRealRotation(true));
  bool painted = false;
  if (OnPaintComponent) OnPaintComponent(this, control, &canvas, r, painted);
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
  else
    Fill(canvas, r, control->Color());
}

}  // namespace nmb
