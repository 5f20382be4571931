/*
 * Finds an undo item's document and item range, and decides when a width change affects the whole
 * document.
 */
#include "editor/undo_info.h"

#include "editor/undo_lists.h"

namespace zt {

TCustomZTFormattedData* TZTUndoInfo::GetUndoListOwnerZTData() const {
  return FUndoList ? FUndoList->FZTData : nullptr;
}

void TZTUndoItemNoInfo::SetItemsRange(Integer& StartItem, Integer& EndItem, TZTEditZTData&) {
  if (ItemNo < 0) return;
  StartItem = ItemNo;
  EndItem = LastAffectedItemNo >= 0 ? LastAffectedItemNo : ItemNo;
}

bool WidthCrossesDocumentWidth(Integer oldWidth, Integer newWidth, Integer documentWidth) {
  // At document width 500, going from 500 to 480 gives true, but 480 to 500 gives false.
  return newWidth != oldWidth && (oldWidth >= documentWidth || newWidth > documentWidth);
}

}  // namespace zt
