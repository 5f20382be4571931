// PgUp and PgDn by what the user sees (90 % of the visible height at the current zoom), Ctrl+PgUp
// and Ctrl+PgDn by whole pages, and the selection from the anchor the key-down handler noted to
// the caret, also when the two lie in different nested documents (table cells).
#include <algorithm>
#include <cmath>

#include "editor/edit_data.h"
#include "layout/draw_item_lookup.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_cell.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// One level of a document's chain up to the root: the document and the item in it that holds
// the level below (-1 at the bottom).
struct TChainLevel {
  TCustomZTData* data;
  Integer holderItemNo;
};

// Walks outward from the given document, so index 0 is the innermost level and the last entry the
// root. For text in a cell of a table that is item 4 of the main document, the chain is {cell,
// -1}, {main, 4}. Null gives an empty chain.
std::vector<TChainLevel> ChainToRoot(TCustomZTData* data) {
  std::vector<TChainLevel> chain;
  chain.reserve(10);
  Integer below = -1;
  for (TCustomZTData* d = data ? data->GetSourceZTData() : nullptr; d;) {
    chain.push_back(TChainLevel{d, below});
    TCustomZTData* parent = d->GetParentData();
    if (!parent) break;
    // Read while d is still the child: the number belongs to the parent's entry, which the next
    // round pushes.
    d->GetParentInfo(below);
    d = parent->GetSourceZTData();
  }
  return chain;
}

}  // namespace

// Returns the document to place a caret in, opening cell editors as needed. For a nested cell it
// calls itself on the parent first, so editors open from the outside in. Null means a level could
// not be opened, and callers must check for it.
TCustomZTFormattedData* TNimbaraEdit::EditDocument(TCustomZTData* data) {
  if (!data || !FZentrovaEdit) return nullptr;
  data = data->GetSourceZTData();
  if (auto* cell = dynamic_cast<TZTTableCellData*>(data)) {
    TZTTableItemInfo* table = cell->GetTable();
    if (!table) return nullptr;
    Integer row = -1, col = -1, openRow = -1, openCol = -1;
    table->GetCellPosition(cell, row, col);
    TZTTableInplaceEdit* open = table->GetEditedCell(openRow, openCol);
    // An open editor counts while the main editor still edits through it (it, or a cell
    // editor inside it, is the innermost editor).
    bool inUse = false;
    for (TControl* c = FZentrovaEdit->TopLevelEditor(); c && open && !inUse; c = c->Parent()) inUse = c == open;
    if (!inUse || openRow != row || openCol != col) {
      if (!EditDocument(cell->GetParentData())) return nullptr;
      table->EditCellEx(row, col, false);
      open = table->GetEditedCell(openRow, openCol);
    }
    return open ? open->ZTData : nullptr;
  }
  // Editing the main document itself means no cell editor may stay open over it.
  if (data == FZentrovaEdit->ZTData) FZentrovaEdit->DestroyInplace();
  return dynamic_cast<TCustomZTFormattedData*>(data->Edit());
}

void TNimbaraEdit::NotePageKeyAnchor() {
  TCustomZentrovaEdit* inner = FZentrovaEdit->TopLevelEditor();
  Integer s = -1, so = 0, e = -1, eo = 0;
  GetSelectionBounds(*inner->ZTData, s, so, e, eo, false);
  if (s < 0) {  // no selection: the caret
    s = inner->CurItemNo();
    so = inner->OffsetInCurItem();
  }
  // Kept as source data, because ExtendSelectionToCaret and the chains compare documents by
  // pointer.
  FirstZTData = inner->ZTData->GetSourceZTData();
  FirstCurItemNo = s;
  FirstOffsetInCurItem = so;
}

void TNimbaraEdit::PriorNextPageMessage(WPARAM key, LPARAM shift) {
  if (key == VK_NEXT)
    NextCurPage();
  else
    PriorCurPage();
  // The move comes first, since the selection runs to wherever the caret ends up; the anchor must
  // have been noted before the move.
  if (shift == 1) ExtendSelectionToCaret();
}

// Tests one point as a landing place. The output parameters are overwritten even when the answer
// is false, so they count only after true.
bool TNimbaraEdit::ProbePageTarget(Integer x, Integer y, bool down, const TPageKeyOrigin& from,
                                   TCustomZTFormattedData*& data, Integer& itemNo, Integer& offs) {
  TCustomZTFormattedData& root = *FZentrovaEdit->ZTData;
  bool inOwner = false;
  root.GetItemAtEx(x, y, data, itemNo, offs, false, false, inOwner, false, false);
  if (!data || itemNo < 0) return false;
  if (data->GetSourceZTData() == from.data && itemNo == from.itemNo && offs == from.offs) return false;
  Integer drawNo = -1, drawOffs = 0;
  Item2DrawItem(*data, itemNo, offs, drawNo, drawOffs, ztdpStrict);
  if (drawNo < 0 || drawNo >= data->DrawItems.Count()) return false;
  const TZTDrawLineInfo* d = data->DrawItems[drawNo];
  TRect r{d->Left, d->Top, d->Left + d->Width, d->Top + d->Height};
  RotateRectFromDocToScreen(*data, r, zttrbRoot);
  Integer ox = 0, oy = 0;
  data->GetOriginEx(ox, oy);
  Integer bottom = r.bottom + oy;
  // In rotated text a position at the start of its drawing item is judged by the rectangle's top,
  // a later one by its bottom.
  if (data->GetRealRotation(true) != ztrotNone)
    bottom = std::clamp(drawOffs > d->Offs ? r.bottom + oy : r.top + oy, r.top + oy, r.bottom + oy);
  // Strict comparison: a position level with the caret is no progress, so the search goes on.
  return down ? bottom > FZTCaretRect.bottom : bottom < FZTCaretRect.bottom;
}

void TNimbaraEdit::PageUpDownMessage(WPARAM key, LPARAM shift) {
  if (IsNotReady() || FZTCaretRect.left == -1) return;
  TCustomZentrovaEdit* inner = FZentrovaEdit->TopLevelEditor();
  const TPageKeyOrigin from{inner->ZTData->GetSourceZTData(), inner->CurItemNo(), inner->OffsetInCurItem()};
  const bool down = key == VK_NEXT;
  // Dividing by the zoom turns visible height into document distance: a height of 600 gives 540 at
  // 100 % and 360 at 150 %.
  Integer distance = RoundInt(GetClientHeight() * 90.0 / FViewProperty->ZoomPercent());
  if (!down) distance = -distance;
  TZTEditZTData& mainData = FZentrovaEdit->EditData();
  Integer x = 0;
  if (mainData.GetRealRotation(true) != ztrotNone) {
    mainData.ResetUpDownMovingX();
    x = FZTCaretRect.right;
  } else {
    // The column is taken from the caret only when none is remembered, so repeated presses through
    // short lines don't drift sideways.
    if (mainData.GetUpDownMovingX() == ZTNoUpDownMovingX) mainData.SetUpDownMovingX(FZTCaretRect.right);
    x = mainData.GetUpDownMovingX();
  }
  Integer y = FZTCaretRect.bottom + distance;
  TCustomZTFormattedData* data = nullptr;
  Integer itemNo = -1, offs = 0;
  bool found = ProbePageTarget(x, y, down, from, data, itemNo, offs);
  const Integer left = FZentrovaEdit->LeftMargin();
  const Integer right = left + std::max(mainData.DocumentWidth, 0);
  // Each round goes 10 further in the key's direction and fans out from x in steps of 5, left
  // before right, until both sides pass the margins.
  while (!found) {
    y += down ? 10 : -10;
    // Past either end of the document the search gives up and the caret stays put.
    if (y < 0 || y > FZentrovaEdit->DocumentHeight()) return;
    for (Integer step = 5; !found; step += 5) {
      const bool leftOk = x - step >= left, rightOk = x + step <= right;
      if (!leftOk && !rightOk) break;
      found = (leftOk && ProbePageTarget(x - step, y, down, from, data, itemNo, offs)) ||
              (rightOk && ProbePageTarget(x + step, y, down, from, data, itemNo, offs));
    }
  }
  {
    // Holds for placing, selecting and scrolling together; the scope closes before UpdateBuffer
    // below.
    const TFlagScope updates(FCanUpdate, false);
    // Placing the caret forgets the remembered column; the next press must find it again.
    const Integer column = mainData.GetUpDownMovingX();
    if (TCustomZTFormattedData* target = EditDocument(data)) SetSelectionBounds(*target, itemNo, offs, itemNo, offs);
    if (mainData.GetRealRotation(true) == ztrotNone) mainData.SetUpDownMovingX(column);
    if (shift == 1) ExtendSelectionToCaret();
    KeepCaretVisible(true);
  }
  UpdateBuffer();
}

// Selects within one document only, so ends in different documents are first raised to the deepest
// document containing both.
void TNimbaraEdit::ExtendSelectionToCaret() {
  if (IsNotReady() || !FirstZTData) return;
  TCustomZentrovaEdit* inner = FZentrovaEdit->TopLevelEditor();
  TCustomZTData* caretData = inner->ZTData->GetSourceZTData();
  const Integer caretItem = inner->CurItemNo(), caretOffs = inner->OffsetInCurItem();
  if (caretData == FirstZTData) {
    SetSelectionBounds(*inner->ZTData, FirstCurItemNo, FirstOffsetInCurItem, caretItem, caretOffs);
    return;
  }
  const std::vector<TChainLevel> anchor = ChainToRoot(FirstZTData), caret = ChainToRoot(caretData);
  std::size_t a = anchor.size(), c = caret.size();
  if (a == 0 || c == 0 || anchor[a - 1].data != caret[c - 1].data) return;
  // Compares from the root inward and stops at the last common level; a or c equal to 1 then means
  // that side lies directly in the shared document.
  while (a > 1 && c > 1 && anchor[a - 2].data == caret[c - 2].data) {
    --a;
    --c;
  }
  TCustomZTData* shared = anchor[a - 1].data;
  // At the shared level a side that lies deeper is its holding item taken whole; a side that
  // lies at this level keeps its own position.
  Integer fromItem = a == 1 ? FirstCurItemNo : anchor[a - 1].holderItemNo;
  Integer toItem = c == 1 ? caretItem : caret[c - 1].holderItemNo;
  // The anchor's item must fall inside the selection whichever way it runs. With the anchor in
  // table item 4, a caret in item 7 selects from before item 4, a caret in item 2 from after it.
  // Two cells of one table give equal items, which count as forward and take the whole table.
  const bool forward = fromItem <= toItem;
  const Integer fromOffs = a == 1 ? FirstOffsetInCurItem
                           : forward ? shared->GetOffsBeforeItem(fromItem)
                                     : shared->GetOffsAfterItem(fromItem);
  const Integer toOffs = c == 1 ? caretOffs
                         : forward ? shared->GetOffsAfterItem(toItem)
                                   : shared->GetOffsBeforeItem(toItem);
  TCustomZTFormattedData* target = EditDocument(shared);
  if (!target) return;
  // The stored anchor moves up too, so a further extension without a newly noted anchor starts
  // from the whole item, not from inside the cell.
  FirstZTData = shared;
  FirstCurItemNo = fromItem;
  FirstOffsetInCurItem = fromOffs;
  SetSelectionBounds(*target, fromItem, fromOffs, toItem, toOffs);
}

}  // namespace nmb
