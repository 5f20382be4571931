// Resize handles around a selected resizable picture: the resizer is made for the one selected
// object, takes the mouse while a handle is dragged (with a dotted XOR frame on the window) and
// the new size is applied as one undoable change: an embedded control's bounds, or another
// item's image size.
#include <algorithm>

#include "editor/edit_control_link.h"
#include "editor/edit_data.h"
#include "foundation/styles/zt_style.h"
#include "layout/doc_transforms.h"
#include "layout/draw_item_lookup.h"
#include "layout/protection.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"

namespace zt {

// Keeps FResizer in step with the selection and turns the drag of a handle into a new item size.
// CreateResizer makes a resizer when a single resizable item is wholly selected, and UpdateResizer
// calls it again once the drawing item behind it has been replaced. A left press on a handle
// starts the drag, moves redraw the frame, and the release hands the size to ResizeItem.
// XorImageDrawn tells whether a frame is on the window, so the frame must be erased before the
// size or the drag state changes.
void TZTEditZTData::CreateResizer() {
  // The drawing items do not stand for the items while the selection is being rebuilt or while
  // the items are changed without being laid out (a table's cell worked on in a temporal editor).
  if (State.Contains(ztstInvalidSelection) || State.Contains(ztstSkipFormatting)) return;
  // From here on an early return leaves no resizer, so handles do not stay on an item that no
  // longer qualifies. The return above keeps the present one.
  DestroyResizer();
  IZTEditorControl* control = EditorControl();
  TZTStyle* style = GetZTStyle();
  if (!style || !AllowChanging() || (control && control->NoImageResize())) return;
  if (!SelectionExists(*this, false, false)) return;
  Integer startNo = -1, endNo = -1, startOffs = 0, endOffs = 0;
  StoreSelBounds(*this, startNo, endNo, startOffs, endOffs, true);
  if (startNo < 0 || endNo < 0) return;
  // Boundaries between items count as the start of the next item or the end of the previous.
  if (startNo < endNo && startOffs >= GetOffsAfterItem(startNo)) {
    // With a picture as item 5, a selection from the end of item 4 to the start of item 6 is
    // narrowed to 5 at both ends, and so counts as the picture alone.
    ++startNo;
    startOffs = GetOffsBeforeItem(startNo);
  }
  if (endNo > startNo && endOffs <= GetOffsBeforeItem(endNo)) {
    --endNo;
    endOffs = GetOffsAfterItem(endNo);
  }
  if (startNo != endNo) return;
  TCustomZTItemInfo* item = GetItem(startNo);
  // Text items get no handles, nor does an item that is only partly inside the selection.
  if (item->StyleNo >= 0 || startOffs > GetOffsBeforeItem(startNo) || endOffs < GetOffsAfterItem(startNo)) return;
  if (!item->GetBoolValue(ztbpResizable) || IsItemParaProtected(*this, startNo)) return;
  const Integer d = FindDrawItemByItem(startNo);
  if (d < 0) return;
  FResizer = std::make_unique<TZTItemResizer>(DrawItems[d], item, d, style->GetAsPixels(item->GetBorderWidth()),
                                              style->GetAsPixels(item->GetBorderHeight()), IsReallyVerticalText());
  if (item->GetBoolValue(ztbpResizeHandlesOutside)) FResizer->SetPosition(zthpOutside);
}

void TZTEditZTData::UpdateResizer() {
  if (!FResizer) return;
  const Integer d = FResizer->DrawItemNo();
  // The index alone is not enough: after a new layout another drawing item can stand at the same
  // place, so the object is compared too. CreateResizer may then leave no resizer at all.
  if (d < 0 || d >= DrawItems.Count() || DrawItems[d] != FResizer->DrawItem()) CreateResizer();
}

void TZTEditZTData::PaintAfterItems(platform::TCanvas* canvas, Integer xOffs, Integer yOffs, Integer firstDrawItemNo,
                                    Integer lastDrawItemNo, bool printMode, bool strictTop, bool strictBottom) {
  // The inherited painting comes first so that the handles lie on top of it.
  TZentrovaZTData::PaintAfterItems(canvas, xOffs, yOffs, firstDrawItemNo, lastDrawItemNo, printMode, strictTop,
                                   strictBottom);
  if (printMode || !FResizer) return;
  const Integer d = FResizer->DrawItemNo();
  if (d < firstDrawItemNo || d > lastDrawItemNo) return;
  TZTStyle* style = GetZTStyle();
  // Without focus, the handles are hidden when the style has no colour for an inactive selection,
  // as they are part of showing it.
  if (!style || (!IsParentControlFocused() && style->InactiveSelColor() == platform::clNone)) return;
  FResizer->Draw(canvas, xOffs, yOffs, style->GraphicInterface());
}

TCursor TZTEditZTData::GetNormalCursor() {
  return IsReallyVerticalText() ? TCursor{107} : TZentrovaZTData::GetNormalCursor();
}

// ---- Feedback on the window.

void TZTEditZTData::XorDrawing() {
  // Outside a drag the inherited feedback is drawn. During one, the same call both shows and
  // removes the frame, because drawing it twice with XOR restores the pixels.
  if (!FResizer || !FResizer->Dragging()) {
    TZentrovaZTData::XorDrawing();
    return;
  }
  TZTStyle* style = GetZTStyle();
  if (platform::TCanvas* canvas = FeedbackCanvas(); canvas && style) {
    TZTDocTransformGuard transform(*this, canvas);
    transform.Prepare(0, 0, zttrbRoot);
    FResizer->XorDrawing(canvas, GetHOffs(), GetVOffs(), style->GraphicInterface());
    transform.Restore();
    ShowFeedback();
  }
  XorImageDrawn = !XorImageDrawn;
}

// Removes the frame if there is one. It has to be called while the resizer still has the size and
// state the frame was drawn with.
void TZTEditZTData::ShowResizeFeedback() {
  if (XorImageDrawn) XorDrawing();
}

// ---- The mouse.

void TZTEditZTData::MouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) {
  if (button == platform::mbLeft || button == platform::mbRight) SetUpDownMovingX(ZTNoUpDownMovingX);
  // Window coordinates become document coordinates by adding the scroll offsets and then undoing
  // the rotation; the handles are tested in these.
  Integer dx = x + GetHOffs(), dy = y + GetVOffs();
  RotateCoordsFromScreenToDoc(*this, dx, dy, false, false);
  if (FResizer && button == platform::mbLeft && FResizer->MouseDown(dx, dy)) {
    // No frame is on the window yet, so the flag is cleared and the call below draws the first
    // one. Returning here keeps the press from the inherited handler, which would treat it as an
    // ordinary click.
    XorImageDrawn = false;
    XorDrawing();
    SetCursor(platform::crCross);
    return;
  }
  TZentrovaZTData::MouseDown(button, shift, x, y);
}

void TZTEditZTData::MouseMove(platform::TShiftState shift, Integer x, Integer y) {
  Integer dx = x + GetHOffs(), dy = y + GetVOffs();
  RotateCoordsFromScreenToDoc(*this, dx, dy, false, false);
  if (FResizer && FResizer->Dragging()) {
    // The order is fixed: erase the frame at the old size, update the size, then draw it at the
    // new one.
    ShowResizeFeedback();
    FResizer->DragTo(shift, dx, dy);
    XorDrawing();
    return;
  }
  TZTResizeHandleIndex handle = ztrhLeftTop;
  if (FResizer && FResizer->GetResizeHandleAt(dx, dy, handle)) {
    SetCursor(FResizer->GetResizeHandleCursor(handle));
    return;
  }
  // Takes back a cursor left by a handle, before the inherited handler runs and may choose
  // another.
  if (FResizer) SetCursor(GetNormalCursor());
  TZentrovaZTData::MouseMove(shift, x, y);
}

void TZTEditZTData::MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) {
  // After a cancelled drag the button is still down, so its release is consumed here too, without
  // resizing and without reaching the inherited handler.
  if (FResizer && (FResizer->Dragging() || FResizer->DragCancelled())) {
    // Read before the resizer handles the release, since that may end the drag.
    const bool dragged = FResizer->Dragging();
    ShowResizeFeedback();
    FResizer->MouseUp(x, y);
    if (dragged) {
      SetCursor(GetNormalCursor());
      ResizeItem(FResizer->ItemNo(), FResizer->Width(), FResizer->Height());
    }
    return;
  }
  TZentrovaZTData::MouseUp(button, shift, x, y);
}

// Returns true if there was a drag to cancel. The frame is erased first, because XorDrawing draws
// the resizer's frame only while it is dragging.
bool TZTEditZTData::CancelResize() {
  if (!FResizer || !FResizer->Dragging()) return false;
  ShowResizeFeedback();
  FResizer->CancelDrag();
  SetCursor(GetNormalCursor());
  return true;
}

// Turns a click on an item that is not text into a selection of that item, provided nothing is
// selected yet. It must be resizable, floating or marked for selection by click; a control that
// forbids image resizing takes away just the first of these reasons.
void TZTEditZTData::AdjustMouseUpSelection() {
  const Integer d = FClickedDrawItemNo;
  if (d < 0 || d >= DrawItems.Count() || SelectionExists(*this, false, false)) return;
  TCustomZTItemInfo* item = GetItem(DrawItems[d]->ItemNo);
  if (item->StyleNo >= 0) return;
  IZTEditorControl* control = EditorControl();
  const bool resizable = item->GetBoolValue(ztbpResizable) && !(control && control->NoImageResize());
  if (!resizable && !item->GetBoolValue(ztbpFloating) && !item->GetBoolValue(ztbpClickSelect)) return;
  // Selection bounds are drawing item numbers, and offsets 0 to 1 enclose the whole item.
  FSelStartNo = FSelEndNo = d;
  FSelStartOffs = 0;
  FSelEndOffs = 1;
}

void TZTEditZTData::ResizeItem(Integer ItemNo, Integer Width, Integer Height) {
  TZTStyle* style = GetZTStyle();
  if (!style || ItemNo < 0 || ItemNo >= ItemCount()) return;
  TCustomZTItemInfo* item = GetItem(ItemNo);
  const bool rect = dynamic_cast<TZTRectItemInfo*>(item) != nullptr;
  // Pixels for a control, style units for an image size; less the border on each side.
  Integer pxWidth = Width, pxHeight = Height;
  Integer width = style->PixelsToUnits(Width), height = style->PixelsToUnits(Height);
  // The dragged size includes the border of a rectangular item: 120 pixels with a border of 5
  // leaves 110 for the content.
  if (rect) {
    pxWidth -= 2 * style->GetAsPixels(item->GetBorderWidth());
    pxHeight -= 2 * style->GetAsPixels(item->GetBorderHeight());
    width -= 2 * item->GetBorderWidth();
    height -= 2 * item->GetBorderHeight();
  }
  // A refused change ends here, before an undo sequence is opened.
  if (!BeforeChange(false)) return;
  // Height and width are two records; the group makes them a single step for the user to undo.
  BeginUndoSequence(ztutModifyItem, true);
  SetUndoGroupMode(true);
  try {
    if (item->StyleNo == ztsnComponent) {
      // A drag smaller than the border would give a negative size, such as 8 - 10 = -2, so 1 is
      // the least that is applied.
      Do_Resize(ItemNo, std::max<Integer>(pxWidth, 1), std::max<Integer>(pxHeight, 1), true);
    } else {
      Integer modifyData = 0;
      BeginItemModify(ItemNo, modifyData);
      // Inside this one group; the group's Change below announces both.
      Do_ExtraIntProperty(ItemNo, ztepImageHeight, std::max<Integer>(height, 1));
      Do_ExtraIntProperty(ItemNo, ztepImageWidth, std::max<Integer>(width, 1));
      EndItemModify(ItemNo, modifyData);
    }
  } catch (...) {
    // Group mode must be switched off on failure as well, or later changes would still join this
    // group.
    SetUndoGroupMode(false);
    throw;
  }
  SetUndoGroupMode(false);
  Change();
  Invalidate();
  if (IZTEditorControl* control = EditorControl()) control->ItemResized(this, ItemNo, -1, -1);
}

}  // namespace zt
