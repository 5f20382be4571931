// Embedded controls in the editor document: resizing a control undoably, and following a control
// that changed its own size or place. While the document sets a control's bounds it marks the
// control (ResizingControl), so that placement requests caused by that change are ignored.
#include "editor/edit_data.h"
#include "editor/undo_items.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "layout/draw_item_lookup.h"
#include "model/items/control_items.h"
#include "platform/ui/controls.h"

namespace zt {

namespace {

TZTControlItemInfo& ControlItemAt(TCustomZTData& data, Integer ItemNo) {
  auto* item = ItemNo >= 0 && ItemNo < data.ItemCount() ? dynamic_cast<TZTControlItemInfo*>(data.GetItem(ItemNo))
                                                        : nullptr;
  if (!item) throw EZentrovaError(errWrongItemInfo);
  return *item;
}

}  // namespace

// The whole document is laid out again when the minimal width (which moves with the control's
// width) crossed the document width.
void TZTEditZTData::ResizeControl(Integer ItemNo, Integer NewWidth, Integer NewHeight, bool Reformat) {
  TZTControlItemInfo& item = ControlItemAt(*this, ItemNo);
  platform::TControl* control = item.Control();
  if (!control || (control->Width() == NewWidth && control->Height() == NewHeight)) return;
  const Integer oldWidth = control->Width();
  ResizingControl = control;
  try {
    control->SetBounds(control->Left(), control->Top(), NewWidth, NewHeight);
  } catch (...) {
    ResizingControl = nullptr;
    throw;
  }
  ResizingControl = nullptr;
  if (!Reformat) return;
  const Integer newMin = MinItemWidth(ItemNo);
  const Integer oldMin = newMin + oldWidth - NewWidth;
  const bool full = oldWidth != NewWidth && (oldMin >= DocumentWidth || newMin > DocumentWidth);
  TZTEditZTData::Reformat(full, false, false, ItemNo, false);
  Invalidate();
}

void TZTEditZTData::Do_Resize(Integer ItemNo, Integer Width, Integer Height, bool Reformat) {
  TZTControlItemInfo& item = ControlItemAt(*this, ItemNo);
  platform::TControl* control = item.Control();
  if (!control || (control->Width() == Width && control->Height() == Height)) return;
  if (TZTUndoList* list = PrepareRecord()) {
    auto ui = MakeUndoItem<TZTUndoResizeInfo>(ztuModifyItem, ItemNo);
    ui->Width = control->Width();
    ui->Height = control->Height();
    Record(list, std::move(ui));
  }
  ResizeControl(ItemNo, Width, Height, Reformat);
}

Integer TZTEditZTData::FindControlItemNo(platform::TControl* Control) {
  if (!Control) return -1;
  for (Integer i = 0; i < ItemCount(); ++i)
    if (GetItem(i)->StyleNo == ztsnComponent && GetItem(i)->OwnsControl(Control)) return i;
  return -1;
}

void TZTEditZTData::AdjustControlPlacement(Integer ItemNo) {
  TZTControlItemInfo& item = ControlItemAt(*this, ItemNo);
  platform::TControl* control = item.Control();
  const Integer d = FindDrawItemByItem(ItemNo);
  if (!control || d < 0 || control == ResizingControl) return;
  const TZTDrawLineInfo* dli = DrawItems[d];
  if (dli->Width == control->Width() + 2 && dli->Height == control->Height() + 2) {
    // Still the drawing item's size: only its place inside the window may have changed.
    item.AdjustInserted(dli->GetObjectLeft() - GetHOffs(), dli->GetObjectTop() - GetVOffs(), true);
  } else {
    TZTStyle* style = GetZTStyle();
    const Integer frame = 2 * (style ? style->GetAsPixels(item.Spacing) : item.Spacing);
    const Integer oldWidth = dli->Width - frame, newWidth = control->Width();
    const Integer newMin = MinItemWidth(ItemNo);
    const Integer oldMin = newMin + oldWidth - newWidth;
    Reformat(oldWidth != newWidth && (oldMin >= DocumentWidth || newMin > DocumentWidth), false, false, ItemNo,
             false);
    Invalidate();
  }
  if (FResizer) CreateResizer();
}

}  // namespace zt
