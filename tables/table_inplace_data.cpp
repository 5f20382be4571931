// The cell editor's document answers about what lies under it, where it is painted, what it
// shows and how its hyperlinks are numbered: always as the cell in its table would.
#include "foundation/graphics/graphic_interface.h"
#include "foundation/graphics/zt_background.h"
#include "layout/doc_transforms.h"
#include "layout/rotated_coords.h"
#include "tables/table_cell.h"
#include "tables/table_draw_helpers.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"
#include "viewer/deferred_events.h"

namespace zt {

using platform::TRect;

// A completely selected cell gives up its picture, so that the selection colour is seen instead;
// the editor's own background answers then, as it does for a cell without a picture.
TZTBackground* TZTTableInplaceZTData::GetBackground() {
  TZTTableCellData* cell = Cell();
  if (cell && cell->CellBackground() && !State.Contains(ztstCompletelySelected)) return cell->CellBackground();
  return FEditor ? FEditor->Background.get() : TZTEditZTData::GetBackground();
}

// Paints in one of two ways. A transparent, unselected cell is built up in layers: the parent's
// background, the table under the cell, then the cell's picture. Otherwise the cell's colour is
// opaque and hides what lies beneath, so neither parent nor table is asked.
void TZTTableInplaceZTData::DrawBackground(platform::TCanvas* Canvas, const platform::TRect& Rect,
                                           TZTGraphicInterface* gi) {
  TZTTableCellData* cell = Cell();
  TZTTableItemInfo* table = FEditor ? FEditor->FTable : nullptr;
  if (!cell || !table || !Canvas || !gi) {
    TZTEditZTData::DrawBackground(Canvas, Rect, gi);
    return;
  }
  // A rotated cell paints in its own coordinates, inside its transform.
  TRect r = Rect;
  // Declared outside the condition so that the transform prepared for a rotated cell stays in
  // force for all the painting below.
  TZTDocTransformGuard transform(*this, Canvas);
  if (GetRotation() != ztrotNone) {
    RotateCoordsFromScreenToDoc(*this, r.left, r.top, true, false);
    RotateCoordsFromScreenToDoc(*this, r.right, r.bottom, true, false);
    // Turning the two corners can exchange their order, and the drawing calls need left before
    // right and top before bottom.
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    transform.Prepare(0, 0, zttrbLocal);
  }
  // The editor's client area starts at the cell's box moved down by the cell's vertical
  // alignment; the cell's picture is placed on the whole box.
  const Integer extra = cell->GetExtraVOffs();
  TZTBackground* picture = cell->CellBackground();
  const bool hasPicture = picture && picture->Visible();
  const bool selected = State.Contains(ztstCompletelySelected);
  if (cell->IsTransparent() && !selected) {
    // FEditor needs no check here, because Cell() returned a cell and it does so only through the
    // editor.
    auto* parentViewer = dynamic_cast<TCustomZentrova*>(FEditor->Parent());
    // Adding the editor's Left and Top turns its own coordinates into those of the parent control.
    if (FEditor->FTransparent && parentViewer && parentViewer->ZTData)
      parentViewer->ZTData->DrawBackground(Canvas, ShiftedRect(r, FEditor->Left(), FEditor->Top()), gi);
    // The table takes the rectangle in the cell document's coordinates (inside the paddings).
    table->DrawBackgroundUnderCell(Canvas, *cell, ShiftedRect(r, -table->PixelsX(table->CellHPadding()),
                                                          -table->PixelsY(table->CellVPadding())), gi);
    if (hasPicture)
      picture->Draw(Canvas, r, 0, 0, 0, -extra, cell->Width(), cell->Height(), platform::clNone, false, false, gi);
    return;
  }
  const platform::TColor color = RGBOrNone(GetColor());
  if (hasPicture && !selected)
    picture->Draw(Canvas, r, 0, 0, 0, -extra, cell->Width(), cell->Height(), color, false, false, gi);
  else if (color != platform::clNone)
    gi->FillColorRect(Canvas, TRect{0, 0, r.right - r.left, r.bottom - r.top}, color);
}

Integer TZTTableInplaceZTData::GetMaxTextWidth() {
  TZTTableCellData* cell = Cell();
  return cell ? cell->GetMaxTextWidth() : TZTEditZTData::GetMaxTextWidth();
}

// When drawn on the parent, the cell's offset counts from inside its padding while the editor's
// area includes the padding, hence the sum: an offset of 5 with a padding of 2 gives 7.
Integer TZTTableInplaceZTData::GetHOffs() {
  TZTTableCellData* cell = Cell();
  if (!DrawOnParentMode || !cell) return TZTEditZTData::GetHOffs();
  const TZTTableItemInfo& table = *FEditor->FTable;
  return cell->GetHOffs() + table.PixelsX(table.CellHPadding());
}

Integer TZTTableInplaceZTData::GetVOffs() {
  TZTTableCellData* cell = Cell();
  if (!DrawOnParentMode || !cell) return TZTEditZTData::GetVOffs();
  const TZTTableItemInfo& table = *FEditor->FTable;
  return cell->GetVOffs() + table.PixelsY(table.CellVPadding());
}

// Unless the editor scrolls by itself, the view that has to move is the root's, so the rectangle
// is turned into root coordinates and passed on. The test against this keeps a document that is
// its own root from calling itself without end.
void TZTTableInplaceZTData::ShowRectangle(Integer Left, Integer Top, Integer Width, Integer Height) {
  auto* root = dynamic_cast<TCustomZTFormattedData*>(GetAbsoluteRootData());
  if (!FEditor || FEditor->NormalScrolling || !Cell() || !root || root == this) {
    TZTEditZTData::ShowRectangle(Left, Top, Width, Height);
    return;
  }
  TRect r{Left, Top, Left + Width, Top + Height};
  RotateRectFromDocToScreen(*this, r, zttrbAbsRoot);
  root->ShowRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Hyperlinks are numbered by the document that holds the table, so that numbers run through the
// whole text; this document numbers its own only without a holder or a cell.
Integer TZTTableInplaceZTData::BuildJumpsInfo(bool IgnoreReadOnly) {
  auto* holder = FEditor ? dynamic_cast<TZTEditZTData*>(FEditor->FZTData) : nullptr;
  if (!holder || !Cell()) return TZTEditZTData::BuildJumpsInfo(IgnoreReadOnly);
  holder->BuildJumpsInfo(IgnoreReadOnly);
  return -100;
}

// Both sets are cleared, since either document may have done the numbering.
void TZTTableInplaceZTData::ClearJumpsInfo() {
  if (auto* holder = FEditor ? dynamic_cast<TZTEditZTData*>(FEditor->FZTData) : nullptr) holder->ClearJumpsInfo();
  TZTEditZTData::ClearJumpsInfo();
}

bool TZTTableInplaceZTData::IsAssignedZTDblClick() {
  TCustomZentrova* viewer = FEditor ? RootViewerOf(FEditor->FZTData) : nullptr;
  return viewer && viewer->ZTData && viewer->ZTData->IsAssignedZTDblClick();
}

// Posted to the root viewer instead of called, so a handler that closes this editor does not run
// inside the editor's own mouse handling.
void TZTTableInplaceZTData::DoZTDblClick(const std::u16string& ClickedWord, Integer StyleNo) {
  if (TCustomZentrova* viewer = FEditor ? RootViewerOf(FEditor->FZTData) : nullptr)
    viewer->PostDeferredEvent(std::make_unique<TZTDblClickMessageData>(ClickedWord, StyleNo));
}

}  // namespace zt
