// Showing, hiding and placing the smart popup button of a viewer's document.
#include <algorithm>
#include <cmath>

#include "layout/canvas_transforms.h"
#include "layout/draw_item_lookup.h"
#include "layout/rotated_coords.h"
#include "model/zt_model_hooks.h"
#include "viewer/scroller.h"
#include "viewer/smart_popup.h"
#include "viewer/viewer.h"

namespace zt {

namespace {

// Climbs from a possibly nested document to its outermost one. The button is stored only there, so
// showing, hiding and testing visibility from an inner document all reach the same slot. If the
// root is not a TZentrovaZTData, the document itself is used; null stays null.
TZentrovaZTData* AbsRootOf(TZentrovaZTData* data) {
  auto* root = data ? dynamic_cast<TZentrovaZTData*>(data->GetAbsoluteRootData()) : nullptr;
  return root ? root : data;
}

}  // namespace

// Created on first use, so a viewer that never touches these settings holds no object for them.
TZTSmartPopupProperties* TCustomZentrova::SmartPopupProperties() {
  if (!FSmartPopupProperties) FSmartPopupProperties = std::make_unique<TZTSmartPopupProperties>(this);
  return FSmartPopupProperties.get();
}

void TCustomZentrova::SetSmartPopupProperties(const TZTSmartPopupProperties* value) {
  // Null discards the settings, and the next call to the getter builds a fresh default object.
  // Otherwise the values are copied into the viewer's own object, so the caller keeps ownership of
  // the argument.
  if (!value)
    FSmartPopupProperties.reset();
  else
    SmartPopupProperties()->Assign(*value);
}

bool TCustomZentrova::SmartPopupVisible() {
  TZentrovaZTData* root = AbsRootOf(ZTData);
  return root && root->FSmartPopupButton != nullptr;
}

void TCustomZentrova::HideSmartPopup() {
  if (TZentrovaZTData* root = AbsRootOf(ZTData)) root->FSmartPopupButton.reset();
}

void TCustomZentrova::SetSmartPopupVisible(bool value) {
  // In design mode a request to show acts as a request to hide.
  if (!value || ComponentState().Contains(platform::csDesigning)) {
    HideSmartPopup();
    return;
  }
  TZentrovaZTData* root = AbsRootOf(ZTData);
  IZTNimbaraInterface* nmb = root->GetNimbaraInterface();
  // An existing button is reused with the settings it was given at creation; only its target and
  // place are refreshed below.
  if (!root->FSmartPopupButton) {
    auto button = std::make_unique<TZTSmartPopupButton>(this);
    button->FHolder = root;
    // Inside a page-layout editor every inner editor shows the page editor's settings; a host
    // without settings leaves the viewer's own in use.
    auto* host = dynamic_cast<IZTSmartPopupHost*>(nmb);
    TZTSmartPopupProperties* hostProperties = host ? host->GetSmartPopupProperties() : nullptr;
    button->SetSmartPopupProperties(hostProperties ? hostProperties : SmartPopupProperties());
    // Stored before UpdateSmartPopup runs, because placing looks for the button in this field.
    root->FSmartPopupButton = std::move(button);
  }
  UpdateSmartPopup();  // the editor names the item and places the button
  // Read again from the field, since SetSmartPopupCoords may have destroyed the button during the
  // update.
  TZTSmartPopupButton* button = root->FSmartPopupButton.get();
  if (!button) return;  // placing found no drawing item
  // An inline editor's control becomes the parent when there is one, matching the coordinates that
  // SetSmartPopupCoords converts for that case; otherwise the root's viewer is the parent.
  platform::TWinControl* parent = nmb ? dynamic_cast<platform::TWinControl*>(nmb->GetNimbaraEdit()) : nullptr;
  if (!parent) parent = root->Zentrova();
  button->SetParent(parent);
  button->BringToFront();
}

// ---- Placing (document data)

void TZentrovaZTData::SetSmartPopupCoords() {
  TZTSmartPopupButton* button = FSmartPopupButton.get();
  if (!button || FZentrova->ComponentState().Contains(platform::csDesigning)) return;
  auto* data = dynamic_cast<TCustomZTFormattedData*>(button->ZTData ? button->ZTData->GetZTData() : nullptr);
  // Stays -1 when the item number is out of range, which the check below treats the same as an
  // unformatted item.
  Integer last = -1;
  if (data && button->ItemNo >= 0 && button->ItemNo < data->ItemCount()) Item2LastDrawItem(*data, button->ItemNo, last);
  if (last < 0 || last >= data->DrawItems.Count()) {
    FSmartPopupButton.reset();  // the item is not formatted (or gone)
    return;
  }
  // An item can span several drawing items; the button is attached to the last one, so for wrapped
  // text it sits by the final line's piece.
  const TZTDrawLineInfo* d = data->DrawItems[last];
  platform::TRect r = BoxRect(d->Left, d->Top, d->Width, d->Height);
  Integer w = button->Width(), h = button->Height();
  IZTNimbaraInterface* nmb = GetNimbaraInterface();
  if (nmb) {
    // The size is scaled down only above 100%: at 200% a 20 pixel wide button counts as 10 units,
    // while at 50% the factor stays 1 and it counts as 20.
    const double zoom = std::max(1.0, static_cast<double>(nmb->GetCurrentPageZoomPercent()) / 100.0);
    w = static_cast<Integer>(std::lround(w / zoom));
    h = static_cast<Integer>(std::lround(h / zoom));
  }
  // Must precede the corner choice, so that the corners are those seen on screen after rotation.
  RotateRectFromDocToScreen(*data, r, zttrbAbsRoot);
  Integer x = 0, y = 0;
  // Each position puts the button diagonally outside the chosen corner, so it does not cover the
  // item. Without settings the bottom right corner is used.
  switch (button->SmartPopupProperties() ? button->SmartPopupProperties()->Position() : ztsppBottomRight) {
    case ztsppTopLeft: x = r.left - w, y = r.top - h; break;
    case ztsppTopRight: x = r.right, y = r.top - h; break;
    case ztsppBottomRight: x = r.right, y = r.bottom; break;
    case ztsppBottomLeft: x = r.left - w, y = r.bottom; break;
  }
  const Integer maxX = std::max(GetAreaWidth(), GetWidth());
  // Pulls the button back inside the document area: with maxX 500, width 20 and x 490, x becomes
  // 480.
  if (x + button->Width() > maxX) x = maxX - button->Width();
  const Integer maxY = std::max(DocumentHeight, GetHeight());
  if (y + button->Height() > maxY) y = maxY - button->Height();
  // Done after the upper limits so that zero wins: a button larger than the area keeps its left
  // and top edges in view.
  x = std::max<Integer>(x, 0);
  y = std::max<Integer>(y, 0);
  platform::TPoint p = FZentrova->DocumentToClient({x, y});
  if (nmb) {
    nmb->ConvertZTToNMB(p);
    auto* parent = button->Parent();
    // Alignment is suspended so that moving the button does not make the parent lay out its
    // children. Both the normal and the exception path must enable it again to keep the calls
    // paired.
    if (parent) parent->DisableAlign();
    try {
      button->SetBounds(p.x, p.y, button->Width(), button->Height());
    } catch (...) {
      if (parent) parent->EnableAlign();
      throw;
    }
    if (parent) parent->EnableAlign();
    return;
  }
  // The button scrolls with the document like an embedded control: its unclamped client top
  // lives in Tag.
  button->SetLeft(p.x);
  button->SetTag(p.y);
  UpdateChildControlTop(*button);
}

void TZentrovaZTData::AdjustSpecialControlsCoords(TCustomZTFormattedData* data) {
  TZTSmartPopupButton* button = FSmartPopupButton.get();
  // Comparing source documents rather than the objects themselves lets a reformatted document
  // match the button's when both share one source.
  if (!button || !data || !button->ZTData || data->GetSourceZTData() != button->ZTData->GetSourceZTData()) return;
  TCustomZTData* doc = button->ZTData;
  // Edits can shift items, so the stored number counts only while it still leads to the same item
  // object. If item 5 becomes item 6 after an insertion, the number is looked up again before
  // placing, which relies on it.
  if (button->ItemNo < 0 || button->ItemNo >= doc->ItemCount() || doc->GetItem(button->ItemNo) != button->Item)
    button->ItemNo = doc->GetItemNo(button->Item);
  SetSmartPopupCoords();
}

void TZentrovaZTData::RepaintSmartPopup() {
  if (FSmartPopupButton) FSmartPopupButton->Invalidate();
}

}  // namespace zt
