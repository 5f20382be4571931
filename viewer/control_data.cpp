#include "viewer/control_data.h"

#include <exception>
#include <vector>

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "layout/scroll_into_view.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/forms.h"
#include "platform/ui/win_control.h"

namespace zt {

namespace {

bool ValidItem(TCustomZTData* data, Integer itemNo) {
  return data && itemNo >= 0 && itemNo < data->ItemCount();
}

platform::TWinControl* FormOf(platform::TControl* control) {
  if (!control) return nullptr;
  if (platform::TCustomForm* form = platform::GetParentForm(control)) return form;
  return control->Parent();
}

}  // namespace

TZTControlData::TZTControlData(bool sharesItems) : TCustomZTFormattedData(sharesItems) {}

void TZTControlData::ClearTemporal() {
  if (DrawItems.Count() > 0) {
    TopLevelFocusedItemNo = -1;
    TopLevelFocusedZTData = nullptr;
  }
  TCustomZTFormattedData::ClearTemporal();
}

void TZTControlData::AdjustFocus(Integer newFocusedItemNo, TCustomZTFormattedData* topLevelData,
                                 Integer topLevelItemNo) {
  if (ValidItem(TopLevelFocusedZTData, TopLevelFocusedItemNo))
    TopLevelFocusedZTData->GetItem(TopLevelFocusedItemNo)->ClearFocus();
  TCustomZTFormattedData::AdjustFocus(newFocusedItemNo, topLevelData, topLevelItemNo);
  TopLevelFocusedItemNo = topLevelItemNo;
  TopLevelFocusedZTData = topLevelData;
}

void TZTControlData::Deselect(TCustomZTItemInfo* newPartiallySelected, bool makeEvent) {
  if (State.Contains(ztstDeselecting)) return;
  State.Include(ztstDeselecting);
  {
    struct Restore {
      TZTStates& s;
      ~Restore() { s.Exclude(ztstDeselecting); }
    } restore{State};
    const bool wasFocused = FocusedItemNo != -1 || TopLevelFocusedItemNo != -1;
    ClearFocus(*this);
    if (wasFocused) Invalidate();
    TopLevelFocusedItemNo = -1;
    TopLevelFocusedZTData = nullptr;
  }
  TCustomZTFormattedData::Deselect(newPartiallySelected, makeEvent);
}

void TZTControlData::MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) {
  DrawFocusedRect(GetCanvas());
  TCustomZTFormattedData::MouseUp(button, shift, x, y);
  DrawFocusedRect(GetCanvas());
}

void TZTControlData::ExecuteFocused() {
  if (ValidItem(TopLevelFocusedZTData, TopLevelFocusedItemNo))
    TopLevelFocusedZTData->GetItem(TopLevelFocusedItemNo)->Execute(TopLevelFocusedZTData);
}

void TZTControlData::DrawFocusedRect(platform::TCanvas* canvas) {
  TCustomZTFormattedData* data = TopLevelFocusedZTData;
  const Integer itemNo = TopLevelFocusedItemNo;
  TZTStyle* style = GetZTStyle();
  if (!canvas || !style || !ValidItem(data, itemNo)) return;
  if (!data->GetItem(itemNo)->GetBoolValueEx(ztbpXORFocus, style)) return;
  Integer dataLeft = 0, dataTop = 0, ownLeft = 0, ownTop = 0;
  data->GetOriginEx(dataLeft, dataTop);
  GetOriginEx(ownLeft, ownTop);
  const Integer dx = dataLeft - ownLeft - GetHOffs(), dy = dataTop - ownTop - GetVOffs();
  canvas->Font().SetColor(0);
  canvas->Brush().SetStyle(platform::bsSolid);
  TZTGraphicInterface* gi = style->GraphicInterface();
  for (Integer i = data->FindDrawItemByItem(itemNo); i >= 0 && i < data->DrawItems.Count(); ++i) {
    const TZTDrawLineInfo& d = *data->DrawItems[i];
    if (d.ItemNo != itemNo) break;
    const Integer left = d.Left + dx - 1, top = d.Top + dy - 1;
    gi->DrawFocusRect(canvas, platform::Rect(left, top, left + d.Width + 2, top + d.Height + 2));
  }
}

void TZTControlData::DoTabNavigation(bool shift, platform::TWinControl* prevCtrl) {
  if (State.Contains(ztstDoNotTab)) {
    State.Exclude(ztstDoNotTab);
    return;
  }
  platform::TControl* viewer = GetParentControl();
  if (prevCtrl) {
    try {
      if (platform::GetParentForm(prevCtrl) != platform::GetParentForm(viewer)) return;
    } catch (const std::exception&) {
      prevCtrl = nullptr;
    }
  }
  if (FocusedItemNo != -1 && !prevCtrl) return;
  platform::TCanvas* canvas = GetCanvas();
  if (prevCtrl) {
    Integer itemNo = -1;
    if (ValidItem(this, FocusedItemNo) && GetItem(FocusedItemNo)->OwnsControl(prevCtrl)) itemNo = FocusedItemNo;
    else itemNo = FindControlItemNo(prevCtrl);
    if (itemNo >= 0) {
      DrawFocusedRect(canvas);
      if (TopLevelFocusedZTData) ClearFocus(*TopLevelFocusedZTData);
      FocusedItemNo = itemNo;
      TCustomZTItemInfo* item = GetItem(itemNo);
      platform::TPersistent* topData = nullptr;
      Integer topItemNo = -1;
      item->AdjustFocusToControl(prevCtrl, topData, topItemNo);
      TopLevelFocusedZTData = dynamic_cast<TCustomZTFormattedData*>(topData);
      TopLevelFocusedItemNo = TopLevelFocusedZTData ? topItemNo : -1;
      if (item->GetBoolValue(ztbpImmediateControlOwner)) {
        TopLevelFocusedZTData = this;
        TopLevelFocusedItemNo = itemNo;
      }
      DrawFocusedRect(canvas);
    }
  }
  DrawFocusedRect(canvas);
  if (TopLevelFocusedZTData) ClearFocus(*TopLevelFocusedZTData);
  const bool wasFocused = FocusedItemNo != -1;
  platform::TPersistent* found = nullptr;
  Integer topItemNo = -1;
  const Integer next = GetNextFocusedItem(*this, FocusedItemNo, !shift, found, topItemNo);
  auto* topData = dynamic_cast<TCustomZTFormattedData*>(found);
  TopLevelFocusedZTData = next >= 0 ? topData : nullptr;
  TopLevelFocusedItemNo = next >= 0 && topData ? topItemNo : -1;
  auto* viewerWin = dynamic_cast<platform::TWinControl*>(viewer);
  if (prevCtrl != viewer && next < 0 && !wasFocused) {
    if (viewerWin && viewerWin->CanFocus()) viewerWin->SetFocus();
    return;
  }
  FocusedItemNo = next;
  if (ValidItem(TopLevelFocusedZTData, TopLevelFocusedItemNo))
    TopLevelFocusedZTData->GetItem(TopLevelFocusedItemNo)->Focusing();
  DrawFocusedRect(canvas);
  if (next >= 0) {
    if (!TopLevelFocusedZTData) return;
    const Integer di = TopLevelFocusedZTData->FindDrawItemByItem(TopLevelFocusedItemNo);
    if (di >= 0) {
      const TZTDrawLineInfo& d = *TopLevelFocusedZTData->DrawItems[di];
      TopLevelFocusedZTData->ShowRectangle(d.Left, d.Top, d.Width, d.Height);
    }
    return;
  }
  if (platform::TWinControl* ctrl = FindNextTabControl(FormOf(viewer), viewerWin, viewerWin, !shift)) {
    ctrl->SetFocus();
  } else if (wasFocused) {
    DoTabNavigation(shift, viewerWin);
  }
}

platform::TWinControl* FindNextTabControl(platform::TWinControl* form, platform::TWinControl* current,
                                          platform::TWinControl* viewer, bool forward) {
  if (!form) return nullptr;
  std::vector<platform::TWinControl*> list;
  form->GetTabOrderList(list);
  const Integer n = static_cast<Integer>(list.size());
  if (n == 0) return nullptr;
  Integer start = -1;
  for (Integer i = 0; i < n; ++i)
    if (list[i] == current) start = i;
  // A control outside the list starts from the end it is entered at, and every entry counts.
  const bool inList = start >= 0;
  if (!inList) start = forward ? n - 1 : 0;
  const Integer steps = inList ? n - 1 : n;
  for (Integer k = 1; k <= steps; ++k) {
    const Integer i = ((start + (forward ? k : -k)) % n + n) % n;
    platform::TWinControl* c = list[i];
    if (viewer && viewer->ContainsControl(c)) continue;
    if (c->CanFocus() && c->TabStop()) return c;
  }
  return nullptr;
}

}  // namespace zt
