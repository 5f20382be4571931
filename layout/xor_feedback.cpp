// XOR feedback drawn for a handler outside the text flow (on the pixels the window shows), the
// mouse capture of an item, and the posted request that starts a drag of the selection.
#include "layout/canvas_transforms.h"
#include "layout/doc_transforms.h"
#include "layout/draw_item_lookup.h"
#include "layout/drop_source.h"
#include "layout/formatted_data.h"
#include "layout/rotated_coords.h"
#include "model/zt_item.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_backend.h"
#include "platform/ui/win_control.h"

namespace zt {

platform::TCanvas* TCustomZTFormattedData::FeedbackCanvas() {
  auto* window = dynamic_cast<platform::TWinControl*>(GetParentControl());
  if (!window || !window->HandleAllocated()) return nullptr;
  platform::TBitmap& shown = window->BackBuffer();
  if (shown.Width() == 0 || shown.Height() == 0) return nullptr;
  return shown.Canvas();
}

void TCustomZTFormattedData::ShowFeedback() {
  auto* window = dynamic_cast<platform::TWinControl*>(GetParentControl());
  if (window && window->HandleAllocated()) platform::UiBackend().WindowPainted(window->Handle(), window->ClientRect());
}

void TCustomZTFormattedData::XorDrawing() {
  if (!FXORDrawing) return;
  // The handler draws in document coordinates on a canvas turned as the document is on screen.
  platform::TCanvas* canvas = FeedbackCanvas();
  TZTDocTransformGuard transform(*this, canvas);
  transform.Prepare(0, 0, zttrbAbsRoot);
  FXORDrawing.Proc(FXORDrawing.Owner, this, MouseX, MouseY);
  transform.Restore();
  if (canvas) ShowFeedback();
  XorImageDrawn = !XorImageDrawn;
}

void TCustomZTFormattedData::XorDrawingEx(Integer X, Integer Y) {
  RotateCoordsFromScreenToDoc(*this, X, Y, false, false);
  MouseX = X;
  MouseY = Y;
  XorDrawing();
}

void TCustomZTFormattedData::AssignXorDrawing(const TZTXORDrawing& p) {
  if (XorImageDrawn) XorDrawing();
  FXORDrawing = p;
}

void TCustomZTFormattedData::UnAssignXorDrawing(const TZTXORDrawing& p) {
  if (!UsingThisXorDrawing(p)) return;
  platform::TControl* control = GetParentControl();
  if (XorImageDrawn && !(control && control->ComponentState().Contains(platform::csDestroying))) XorDrawing();
  XorImageDrawn = false;
  FXORDrawing = {};
}

bool TCustomZTFormattedData::ClearXorDrawing() {
  if (!XorImageDrawn) return false;
  XorDrawing();
  return true;
}

void TCustomZTFormattedData::SetMouseCapture(TCustomZTItemInfo* item, Integer& left, Integer& top) {
  if (LastDIMovedAbove < 0 || LastDIMovedAbove >= DrawItems.Count() ||
      GetItem(DrawItems[LastDIMovedAbove]->ItemNo) != item)
    Item2FirstDrawItem(*this, GetItemNo(item), LastDIMovedAbove);
  if (LastDIMovedAbove >= 0) {
    left = DrawItems[LastDIMovedAbove]->Left;
    top = DrawItems[LastDIMovedAbove]->Top;
  }
  FCaptureMouseItem = item;
}

void TCustomZTFormattedData::ReleaseMouseCapture(TCustomZTItemInfo* item) {
  if (FCaptureMouseItem == item) FCaptureMouseItem = nullptr;
}

void TCustomZTFormattedData::PostStartDrag() {
  auto* window = dynamic_cast<platform::TWinControl*>(GetParentControl());
  if (window && window->HandleAllocated()) platform::PostMessage(window->Handle(), WM_ZTSTARTDRAG, 0, 0);
}

void TCustomZTFormattedData::DoDrag() {
  auto* root = dynamic_cast<TCustomZTFormattedData*>(GetAbsoluteRootData());
  if (root && root != this) return root->DoDrag();
  State.Exclude(ztstStartingDragDrop);
  State.Include(ztstCanDragDropDeleteSelection);
  TZTDropSource* source = nullptr;
  Integer okEffect = 0;
  if (!InitDragging(source, okEffect) || !source) return;
  // Our own reference keeps the source alive through the drag: when the document goes during
  // it, the source is detached from it and tells us so.
  source->AddRef();
  platform::UINT effect = platform::DROPEFFECT_NONE;
  try {
    platform::DoDragDrop(*source, *source, static_cast<platform::UINT>(okEffect), effect);
  } catch (...) {
    const bool gone = source->Detached();
    source->Release();
    if (!gone) DoneDragging(false);
    throw;
  }
  const bool gone = source->Detached();
  source->Release();
  if (gone) return;
  DoneDragging(effect == platform::DROPEFFECT_MOVE && State.Contains(ztstCanDragDropDeleteSelection));
}

}  // namespace zt
