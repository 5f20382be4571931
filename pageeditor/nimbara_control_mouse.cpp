// The mouse over controls embedded in the document. Their windows never show on the pages (the
// page editor paints them), so the page editor hands them the mouse itself: presses and
// releases as WM_LBUTTONDOWN / WM_LBUTTONUP, moves as WM_MOUSEMOVE, and the arrival on and
// departure from a control as CM_MOUSEENTER / CM_MOUSELEAVE, double clicks as WM_LBUTTONDBLCLK,
// each at the point relative to the control's box inside its item's border.
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "model/items/control_items.h"
#include "pageeditor/nimbara_edit.h"
#include "platform/ui/application.h"
#include "platform/ui/input_state.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

WPARAM KeyFlags(TShiftState shift) {
  WPARAM flags = 0;
  if (shift.Contains(ssCtrl)) flags |= MK_CONTROL;
  if (shift.Contains(ssShift)) flags |= MK_SHIFT;
  return flags;
}

WPARAM ButtonFlag(TMouseButton button) {
  return button == mbLeft ? MK_LBUTTON : button == mbRight ? MK_RBUTTON : MK_MBUTTON;
}

}  // namespace

TControl* TNimbaraEdit::EmbeddedControlAt(TCustomZTData* data, Integer itemNo) {
  if (!data || itemNo < 0 || itemNo >= data->ItemCount()) return nullptr;
  auto* item = dynamic_cast<TZTControlItemInfo*>(data->GetItem(itemNo));
  return item ? item->Control() : nullptr;
}

TPoint TNimbaraEdit::PointInControl(TCustomZTFormattedData* data, Integer itemNo, TPoint p) const {
  Integer drawNo = -1;
  Item2FirstDrawItem(*data, itemNo, drawNo);
  if (drawNo < 0) return TPoint{};
  const TZTDrawLineInfo* d = data->DrawItems[drawNo];
  TCustomZTItemInfo* item = data->GetItem(itemNo);
  const TZTStyle* style = data->GetZTStyle();
  const Integer bw = style ? style->GetAsPixels(item->GetBorderWidth()) : 0;
  const Integer bh = style ? style->GetAsPixels(item->GetBorderHeight()) : 0;
  const TPoint doc = DocumentPoint(p, data);
  return TPoint{doc.x - d->Left - bw, doc.y - d->Top - bh};
}

void TNimbaraEdit::SendToControl(TControl* control, UINT msg, WPARAM wParam, LPARAM lParam, bool viaEvent) {
  TMessage m{msg, wParam, lParam, 0};
  if (viaEvent && OnMessageControl) OnMessageControl(this, control, m);
  if (control->Enabled()) control->Perform(m.Msg, m.WParam, m.LParam);
}

bool TNimbaraEdit::ClickControl(const TMousePoint& m, TMouseButton button, TShiftState shift) {
  TControl* control = EmbeddedControlAt(m.data, m.itemNo);
  if (!control) return false;
  FCanUpdate = true;
  // A window control left of the text or off it only shows its cursor.
  if ((!m.inText || m.inLeft) && dynamic_cast<TWinControl*>(control)) {
    SetCursorIfChanged(control->Cursor());
    return true;
  }
  const TPoint p = PointInControl(m.data, m.itemNo, m.point);
  TControl* previous = FCurControl;
  SetCurrentControl(control);
  FControlMouseDown = true;
  SendToControl(control, WM_LBUTTONDOWN, ButtonFlag(button) | KeyFlags(shift), MakeLParam(p.x, p.y), false);
  RedrawControlArea(control);
  if (previous && previous != control) RedrawControlArea(previous);
  SetCursorIfChanged(control->Cursor());
  return true;
}

bool TNimbaraEdit::DoubleClickControl(const TMousePoint& m, WPARAM keys) {
  TControl* control = EmbeddedControlAt(m.data, m.itemNo);
  if (!control) return false;
  const TPoint p = PointInControl(m.data, m.itemNo, m.point);
  SetCurrentControl(control);
  // What reaches the current control is reported by its hook; a disabled one is told here.
  SendToControl(control, WM_LBUTTONDBLCLK, keys, MakeLParam(p.x, p.y), !control->Enabled());
  RedrawControlArea(control);
  return true;
}

void TNimbaraEdit::ReleaseControl(const TMousePoint& m, TMouseButton button, TShiftState shift) {
  auto* data = dynamic_cast<TCustomZTFormattedData*>(FZTDataMouseDown);
  TControl* control = EmbeddedControlAt(data, FMouseDownItemNo);
  if (!control) return;
  const TPoint p = PointInControl(data, FMouseDownItemNo, m.point);
  FCanUpdate = true;
  FControlMouseDown = false;
  SetCursorIfChanged(control->Cursor());
  SendToControl(control, WM_LBUTTONUP, ButtonFlag(button) | KeyFlags(shift), MakeLParam(p.x, p.y), false);
  RedrawControlArea(control);
}

void TNimbaraEdit::LeaveHoveredControl() {
  TControl* left = FMouseMoveControl;
  if (!left) return;
  SendToControl(left, CM_MOUSELEAVE, 0, 0, left != FCurControl);
  RedrawControlArea(left);
  FMouseMoveControl = nullptr;
}

bool TNimbaraEdit::HoverControl(const TMousePoint& m, TShiftState shift, platform::TCursor& cursor) {
  TControl* control = EmbeddedControlAt(m.data, m.itemNo);
  if (!control) return false;
  const TPoint p = PointInControl(m.data, m.itemNo, m.point);
  UINT msg = WM_MOUSEMOVE;
  if (control != FMouseMoveControl) {
    LeaveHoveredControl();
    msg = CM_MOUSEENTER;
    FMouseMoveControl = control;
  }
  SendToControl(control, msg, KeyFlags(shift), MakeLParam(p.x, p.y), control != FCurControl);
  if (control != FCurControl) RedrawControlArea(control);
  cursor = control->Cursor();
  const TZTDocRotation rotation = m.data->GetRealRotation(true);
  if (cursor == crIBeam && (rotation == ztrot90 || rotation == ztrot270)) cursor = crLayingIBeam;
  // The control's hint becomes the page editor's and shows at once (an empty one hides it).
  if (FCurControl && control->ShowHint() && Hint() != control->Hint()) {
    SetHint(control->Hint());
    if (Hint().empty())
      Application().CancelHint();
    else
      Application().ActivateHint(GetCursorPos());
  }
  return true;
}

}  // namespace nmb
