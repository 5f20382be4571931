// The current embedded control of the page-layout editor: where it lives in the documents (table
// cells included), the hook in its window procedure that shows its messages to the editor, the
// lock that holds those messages back while pages paint, and the application's check of every
// control.
//
// What holds: at most one control is hooked at a time, and it gets its own window procedure
// back when another control becomes current, when there is none, and when the editor goes
// away. A copy of the hook that someone else kept only passes messages on once it is cut.
#include <algorithm>

#include "layout/draw_item_lookup.h"
#include "layout/formatted_data.h"
#include "layout/rotated_coords.h"
#include "model/draw_line_info.h"
#include "model/items/control_items.h"
#include "pageeditor/control_registry.h"
#include "pageeditor/item_search.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/ui/input_state.h"
#include "platform/ui/window_registry.h"
#include "tables/table_cell.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

// What the hook in the current control's window procedure reaches: cut (editor nil) when the
// control stops being current.
struct TCurrentControlLink {
  TNimbaraEdit* editor;
  TControl* control;
  std::function<void(TMessage&)> stored;  // empty: the control's own WndProc
};

namespace {

// The window procedure the current control gets: its own first, then the editor's handling.
struct TCurrentControlHook {
  std::shared_ptr<TCurrentControlLink> link;
  void operator()(TMessage& m) const {
    const std::shared_ptr<TCurrentControlLink> keep = link;  // the hook may be replaced meanwhile
    if (keep->stored)
      keep->stored(m);
    else
      keep->control->WndProc(m);
    // A control in the hosted-control registry shows its messages to the editor there already.
    if (keep->editor && !HostedControlRegistered(keep->control))
      keep->editor->DoCtrlWndProc(keep->control, m.Msg, m.WParam, m.LParam);
  }
};

}  // namespace

bool FindItemInTree(TCustomZTData* data, Integer itemNo, const ItemTest& test, TCustomZTData*& found,
                    Integer& foundNo) {
  TCustomZTItemInfo* item = data ? data->GetItem(itemNo) : nullptr;
  if (!item) return false;
  // The cells first: a table answers for what its cells hold as well.
  if (auto* table = dynamic_cast<TZTTableItemInfo*>(item)) {
    for (Integer r = 0; r < table->RowCount(); ++r)
      for (Integer c = 0; c < table->ColCount(); ++c) {
        TZTTableCellData* cell = table->Rows()[r]->Cells(c);
        TCustomZTData* doc = cell ? cell->GetZTData() : nullptr;
        if (!doc) continue;
        for (Integer i = 0; i < doc->ItemCount(); ++i)
          if (FindItemInTree(doc, i, test, found, foundNo)) return true;
      }
  }
  if (!test(item)) return false;
  found = data;
  foundNo = itemNo;
  return true;
}

bool TNimbaraEdit::LocateControl(TControl* control, TCustomZTData*& data, Integer& itemNo) {
  data = nullptr;
  itemNo = -1;
  if (!control) return false;
  const ItemTest holds = [control](TCustomZTItemInfo* item) { return item->OwnsControl(control); };
  auto ownEditor = [this](TZentrovaEdit* e) { return e && (e == FZentrovaEdit || e == FZTHeader || e == FZTFooter); };
  // The place found last is checked first: a control's messages come in runs.
  const TControlPlace last = FControlPlace;
  if (last.control == control && ownEditor(last.editor) && last.rootItemNo >= 0 &&
      last.rootItemNo < last.editor->ItemCount() &&
      FindItemInTree(last.editor->ZTData, last.rootItemNo, holds, data, itemNo))
    return true;
  for (TZentrovaEdit* e : {FZentrovaEdit, FZTHeader, FZTFooter}) {
    if (!e) continue;
    for (Integer i = 0; i < e->ItemCount(); ++i) {
      if (!FindItemInTree(e->ZTData, i, holds, data, itemNo)) continue;
      FControlPlace = TControlPlace{control, e, i};
      return true;
    }
  }
  return false;
}

TRect TNimbaraEdit::ControlClientRect(TControl* control) {
  TCustomZTData* located = nullptr;
  Integer itemNo = -1;
  return LocateControl(control, located, itemNo) ? ItemClientRect(located, itemNo) : TRect{};
}

TRect TNimbaraEdit::ItemClientRect(TCustomZTData* located, Integer itemNo) {
  auto* data = dynamic_cast<TCustomZTFormattedData*>(located ? located->GetZTData() : nullptr);
  TCustomZTItemInfo* item = data ? data->GetItem(itemNo) : nullptr;
  if (!item) return TRect{};
  // The root document's editor: only the main, header and footer documents show on the pages.
  auto* editor = dynamic_cast<TZentrovaEdit*>(data->GetAbsoluteRootData()->GetParentControl());
  if (!editor || !(editor == FZentrovaEdit || editor == FZTHeader || editor == FZTFooter)) return TRect{};
  const Integer d = FirstDrawItemOf(*data, itemNo);
  if (d < 0) return TRect{};
  const TZTDrawLineInfo* di = data->DrawItems[d];
  const TZTStyle* style = data->GetZTStyle();
  const Integer bw = style ? style->GetAsPixels(item->GetBorderWidth()) : 0;
  const Integer bh = style ? style->GetAsPixels(item->GetBorderHeight()) : 0;
  TRect r{di->Left + bw, di->Top + bh, di->Left + di->Width - bw, di->Top + di->Height - bh};
  // Into the root document (a cell's items sit at the cell's origin), then onto the pages
  // through the root document's editor.
  RotateRectFromDocToScreen(*data, r, zttrbRoot);
  Integer ox = 0, oy = 0;
  data->GetOriginEx(ox, oy);
  OffsetRect(r, ox - editor->HScrollPos(), oy - editor->VScrollPos() * editor->VSmallStep());
  return ConvertZTRectToNMB(r, editor);
}

TCustomZTData* TNimbaraEdit::CurControlZTData() {
  TCustomZTData* data = nullptr;
  Integer itemNo = -1;
  return FCurControl && LocateControl(FCurControl, data, itemNo) ? data : nullptr;
}

Integer TNimbaraEdit::CurControlItemNo() {
  TCustomZTData* data = nullptr;
  Integer itemNo = -1;
  return FCurControl && LocateControl(FCurControl, data, itemNo) ? itemNo : -1;
}

void TNimbaraEdit::UnhookCurrentControl() {
  if (!FControlHook) return;
  TControl* control = FControlHook->control;
  auto* ours = control ? control->WindowProc.target<TCurrentControlHook>() : nullptr;
  // Put back only what is still ours; a procedure someone laid over it keeps a cut hook that
  // passes messages on.
  if (ours && ours->link == FControlHook) control->WindowProc = FControlHook->stored;
  FControlHook->editor = nullptr;
  FControlHook.reset();
}

void TNimbaraEdit::ForgetCurrentControl() {
  if (FControlHook) FControlHook->editor = nullptr;
  FControlHook.reset();
  FCurControl = nullptr;
}

void TNimbaraEdit::SetCurrentControl(TControl* control) {
  if (!control) {
    FMouseMoveControl = nullptr;
    FControlPlace = TControlPlace{};
  }
  if (control == FCurControl) return;
  UnhookCurrentControl();
  FCurControl = control;
  if (control) {
    control->FreeNotification(this);
    FControlHook = std::make_shared<TCurrentControlLink>(TCurrentControlLink{this, control, control->WindowProc});
    control->WindowProc = TCurrentControlHook{FControlHook};
    TCustomZTData* data = nullptr;
    Integer itemNo = -1;
    LocateControl(control, data, itemNo);
  }
  if (OnChangeCurrentControl) OnChangeCurrentControl(this, FCurControl);
}

TControl* TNimbaraEdit::FocusedEmbeddedControl(TWinControl* editor) {
  if (!editor) return nullptr;
  // A window that has the focus itself or holds the window that has it.
  auto focusedWithin = [](TWinControl* w) {
    for (TWinControl* f = FindControl(GetFocus()); f; f = f->Parent())
      if (f == w) return true;
    return false;
  };
  for (Integer i = 0; i < editor->ControlCount(); ++i) {
    TControl* child = editor->Controls(i);
    if (auto* cellEditor = dynamic_cast<TZTTableInplaceEdit*>(child)) {
      if (TControl* found = FocusedEmbeddedControl(cellEditor)) return found;
      continue;
    }
    if (auto* w = dynamic_cast<TWinControl*>(child); w && focusedWithin(w)) return w;
  }
  return nullptr;
}

void TNimbaraEdit::ControlItemAction(TZTItemAction action, TCustomZTItemInfo* item) {
  auto* controlItem = dynamic_cast<TZTControlItemInfo*>(item);
  TControl* control = controlItem ? controlItem->Control() : nullptr;
  if (!control) return;
  if (control == FCurControl) {
    if (action == ztiaInserted) {
      // Its item moved: the place is found afresh.
      FControlPlace = TControlPlace{};
      TCustomZTData* data = nullptr;
      Integer itemNo = -1;
      LocateControl(control, data, itemNo);
    } else if (action == ztiaMovingToUndoList) {
      SetCurrentControl(nullptr);
    }
  }
  if (action == ztiaInserted)
    RegisterCtrl(control);
  else if (action == ztiaDestroying || action == ztiaMovingToUndoList)
    UnregisterCtrl(control);
}

void TNimbaraEdit::ProcessControls() {
  if (FZentrovaEdit) ProcessControlsEx(0, FZentrovaEdit->ControlCount() - 1);
}

void TNimbaraEdit::ProcessControlsEx(Integer CtrlFirst, Integer CtrlLast) {
  if (IsNotReady() || !OnCheckControl || CtrlLast < CtrlFirst) return;
  CtrlFirst = std::max(CtrlFirst, 0);
  // The handler may add or remove controls: the count is read at every step.
  for (Integer i = CtrlFirst; i <= CtrlLast && i < FZentrovaEdit->ControlCount(); ++i)
    OnCheckControl(this, FZentrovaEdit->Controls(i));
}

}  // namespace nmb
