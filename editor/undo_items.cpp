/*
 * Puts back one recorded primitive change at a time by passing the saved values to a Do_ method of
 * the editor data. While a group is performed, RequiresFullReformat1 is asked before an item's
 * Undo and RequiresFullReformat2 after it; a yes lets the whole document be laid out instead of
 * the touched paragraphs. Several items therefore store the minimal width in OldWidth at the start
 * of Undo, and their second answer means something once Undo has run. The destructors free
 * document objects that no Undo handed back.
 */
#include "editor/undo_items.h"

#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "layout/formatted_data.h"

namespace zt {
namespace {

// The width rule for item itemNo, whose minimal width was oldWidth before the undo.
bool WidthRuleNow(TZTEditZTData& data, Integer itemNo, Integer oldWidth) {
  // The item has already changed here, so oldWidth must have been measured before the Do_ call.
  return WidthCrossesDocumentWidth(oldWidth, data.MinItemWidth(itemNo), data.DocumentWidth);
}

// Items going back in before itemNo may split the word the document is as wide as, or take the
// items after them out of the paragraph whose indents made it so: the document may narrow.
bool ReinsertionMayNarrow(TZTEditZTData& data, Integer itemNo) {
  // After a deletion at the end of the document itemNo equals ItemCount(), and there is no item to
  // measure. With DocumentWidth 500, a width of 500 answers true and 480 answers false.
  return itemNo >= 0 && itemNo < data.ItemCount() && data.MinWidthAroundItem(itemNo) >= data.DocumentWidth;
}

}  // namespace

// ---- Items that hold document objects.

void FreeHeldItem(TCustomZTFormattedData* owner, std::unique_ptr<TCustomZTItemInfo>& item) {
  if (!item) return;
  if (owner) {
    TZTRawByteString none;
    // The owner is told while the item and its tags are still whole.
    owner->ItemAction(ztiaDestroying, item.get(), none);
    owner->ControlAction(owner, ztcaDestroyInUndoList, -1, item.get());
  }
  item->Tag.clear();
  if (item->Checkpoint) item->Checkpoint->Tag.clear();
  item.reset();
}

TZTUndoItemInfo::~TZTUndoItemInfo() {
  try {
    FreeHeldItem(GetUndoListOwnerZTData(), Item);
  } catch (...) {
    // An exception leaving a destructor would end the program, so a failed announcement is
    // swallowed and the item is still freed.
    Item.reset();
  }
}

TZTUndoItemListInfo::~TZTUndoItemListInfo() {
  TCustomZTFormattedData* owner = GetUndoListOwnerZTData();
  for (Integer i = 0; i < List.Count(); ++i) {
    // The pointer takes the item over from the list, so it is freed at the end of this pass even
    // if announcing it throws, and the remaining items still get their turn. The list holds stale
    // pointers until Clear.
    std::unique_ptr<TCustomZTItemInfo> item(List.GetObject(i));
    try {
      FreeHeldItem(owner, item);
    } catch (...) {
    }
  }
  List.Clear();
}

TZTUndoDeleteCPInfo::~TZTUndoDeleteCPInfo() {
  if (Checkpoint) Checkpoint->Tag.clear();
}

void TZTUndoItemRangeInfo::SetItemsRange(Integer& StartItem, Integer& EndItem, TZTEditZTData&) {
  StartItem = StartItemNo;
  // Counts the held items, so it must be asked before Undo empties List. Start 4 with three items
  // gives 4 to 7, one past the last reinserted item; CollectRange cuts an end beyond the document.
  EndItem = LastAffectedItemNo == -1 ? StartItemNo + List.Count() : LastAffectedItemNo;
}

void TZTUndoReplaceItemInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_ReplaceItem(ItemNo, Item); }

void TZTUndoDeleteItemInfo::Undo(TZTEditZTData& ZTData) {
  // Inserting from a copy keeps s whole if the call throws: the group then keeps this item for a
  // later attempt.
  TZTRawByteString text = s;
  ZTData.Do_InsertItem(TZTUndoItemNoInfo::ItemNo, text, Item, true, FR);
}

bool TZTUndoDeleteItemInfo::RequiresFullReformat1(TZTEditZTData& ZTData) {
  return ReinsertionMayNarrow(ZTData, TZTUndoItemNoInfo::ItemNo);
}

bool TZTUndoDeleteItemInfo::RequiresFullReformat2(TZTEditZTData& ZTData) {
  // The comparison is strict because an item exactly as wide as the document still fits: at
  // DocumentWidth 500, 500 passes and 501 asks for the full layout.
  return FR || ZTData.MinWidthAroundItem(TZTUndoItemNoInfo::ItemNo) > ZTData.DocumentWidth;
}

void TZTUndoModifyItemInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_ModifyItem(ItemNo, s, Item); }

bool TZTUndoModifyItemInfo::RequiresFullReformat1(TZTEditZTData& ZTData) {
  if (!Item) return false;
  const Integer w0 = ZTData.MinItemWidth(ItemNo);
  // Works out the width after the undo without performing it: the current item's own width is
  // swapped for the held one's, and whatever else MinItemWidth counts stays. With w0 130, own
  // width 100 and held width 160, w1 is 190.
  const Integer w1 =
      w0 - ZTData.GetItem(ItemNo)->GetMinWidth(nullptr, nullptr, &ZTData) + Item->GetMinWidth(nullptr, nullptr, &ZTData);
  return WidthCrossesDocumentWidth(w0, w1, ZTData.DocumentWidth);
}

void TZTUndoDeleteItemsInfo::Undo(TZTEditZTData& ZTData) {
  ZTData.Do_InsertItems(StartItemNo, List, true, FR);
  // Must precede Clear, which would make the count 0. Start 4 with three items gives 6, the last
  // index RequiresFullReformat2 measures.
  EndItemNo = StartItemNo + List.Count() - 1;
  List.Clear();  // the document owns the items again
}

bool TZTUndoDeleteItemsInfo::RequiresFullReformat1(TZTEditZTData& ZTData) {
  return ReinsertionMayNarrow(ZTData, StartItemNo);
}

bool TZTUndoDeleteItemsInfo::RequiresFullReformat2(TZTEditZTData& ZTData) {
  // An empty list leaves EndItemNo one below StartItemNo, and the test then skips measuring a
  // reversed range.
  return FR || (EndItemNo >= StartItemNo && ZTData.MinItemsWidth(StartItemNo, EndItemNo) > ZTData.DocumentWidth);
}

void TZTUndoDeleteCPInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_AddCP(ItemNo, Checkpoint); }

// ---- Text.

void TZTUndoReformateRange::Undo(TZTEditZTData& ZTData) {
  ZTData.Do_ReformateRange(ItemNo, LastAffectedItemNo, SuperReformat);
}

void TZTUndoChangeVAlignInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_ChangeVAlign(ItemNo, VAlign); }

void TZTUndoResizeInfo::Undo(TZTEditZTData& ZTData) {
  OldWidth = ZTData.MinItemWidth(ItemNo);
  ZTData.Do_Resize(ItemNo, Width, Height, false);
}

bool TZTUndoResizeInfo::RequiresFullReformat2(TZTEditZTData& ZTData) { return WidthRuleNow(ZTData, ItemNo, OldWidth); }

void TZTUndoChangeTextInfo::Undo(TZTEditZTData& ZTData) {
  OldWidth = ZTData.MinItemWidth(ItemNo);
  ZTData.Do_ChangeTextR(ItemNo, s);
}

bool TZTUndoChangeTextInfo::RequiresFullReformat2(TZTEditZTData& ZTData) {
  return WidthRuleNow(ZTData, ItemNo, OldWidth);
}

void TZTUndoDeleteSubstringInfo::Undo(TZTEditZTData& ZTData) {
  OldWidth = ZTData.MinItemWidth(ItemNo);
  // Index counts from 1: putting "bc" back into "ad" at Index 2 gives "abcd".
  ZTData.Do_InsertSubstring(ItemNo, Index, s);
}

bool TZTUndoDeleteSubstringInfo::RequiresFullReformat2(TZTEditZTData& ZTData) {
  return WidthRuleNow(ZTData, ItemNo, OldWidth);
}

void TZTUndoInsertSubstringInfo::Undo(TZTEditZTData& ZTData) {
  OldWidth = ZTData.MinItemWidth(ItemNo);
  ZTData.Do_DeleteSubstring(ItemNo, Index, Length);
}

bool TZTUndoInsertSubstringInfo::RequiresFullReformat2(TZTEditZTData& ZTData) {
  return WidthRuleNow(ZTData, ItemNo, OldWidth);
}

bool TZTRedoTypingInfo::RequiresFullReformat2(TZTEditZTData& ZTData) { return WidthRuleNow(ZTData, ItemNo, OldWidth); }

// ---- Styles and paragraphs.

void TZTUndoParaListInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_ParaList(StartItemNo, List, FR); }

void TZTUndoParaListInfo::SetItemsRange(Integer& StartItem, Integer& EndItem, TZTEditZTData&) {
  StartItem = StartItemNo;
  // One past the last item covered: start 3 with five styles gives 8, which CollectRange cuts to 7
  // in a document of eight items.
  EndItem = StartItemNo + List.Count();
}

void TZTUndoStyleNoInfo::Undo(TZTEditZTData& ZTData) {
  OldWidth = ZTData.MinItemWidth(ItemNo);
  ZTData.Do_StyleNo(ItemNo, WasStyleNo);
}

bool TZTUndoStyleNoInfo::RequiresFullReformat2(TZTEditZTData& ZTData) {
  return WidthRuleNow(ZTData, ItemNo, OldWidth);
}

void TZTUndoAssociatedTextStyleNoInfo::Undo(TZTEditZTData& ZTData) {
  // The inherited RequiresFullReformat2 compares against this value, so this override has to set
  // it too.
  OldWidth = ZTData.MinItemWidth(ItemNo);
  ZTData.Do_AssociatedTextStyleNo(ItemNo, WasStyleNo);
}

// The styles the new line gave are undone by their own item, recorded after this one: the item
// before may be one that an undo later in the group takes out again, so its style is not taken.
void TZTUndoNewLineInfo::Undo(TZTEditZTData& ZTData) {
  ZTData.Do_NewLine(ItemNo, WasSameAsPrev, WasParaNo, FR, true);
}

void TZTUndoBRInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_BR(ItemNo, WasBR, FR); }

void TZTUndoPageBreakInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_PageBreak(ItemNo, WasPageBreak); }

void TZTUndoClearTextFlowInfo::Undo(TZTEditZTData& ZTData) {
  ZTData.Do_ClearTextFlow(ItemNo, WasClearLeft, WasClearRight);
}

// ---- Properties, tags, checkpoints, insertions.

void TZTUndoExtraIntProperty::Undo(TZTEditZTData& ZTData) {
  OldWidth = ZTData.MinItemWidth(ItemNo);
  ZTData.Do_ExtraIntProperty(ItemNo, Prop, OldValue);
}

bool TZTUndoExtraIntProperty::RequiresFullReformat2(TZTEditZTData& ZTData) {
  return WidthRuleNow(ZTData, ItemNo, OldWidth);
}

void TZTUndoExtraStrProperty::Undo(TZTEditZTData& ZTData) { ZTData.Do_ExtraStrProperty(ItemNo, Prop, OldValue); }

// The end index is inclusive: ItemNo 4 with Count 3 deletes items 4 to 6.
void TZTUndoInsertItemsInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_DeleteItems(ItemNo, ItemNo + Count - 1, FR); }

bool TZTUndoInsertItemsInfo::RequiresFullReformat1(TZTEditZTData& ZTData) {
  // Asked while the items are still in the document. Equality counts, because removing items
  // exactly as wide as the document may let it narrow.
  return Count > 0 && ZTData.MinItemsWidth(ItemNo, ItemNo + Count - 1) >= ZTData.DocumentWidth;
}

void TZTUndoInsertItemInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_DeleteItem(ItemNo, FR); }

bool TZTUndoInsertItemInfo::RequiresFullReformat1(TZTEditZTData& ZTData) {
  return ZTData.MinItemWidth(ItemNo) >= ZTData.DocumentWidth;
}

void TZTUndoTagInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_Tag(ItemNo, WasTag, false); }

void TZTUndoAddCPInfo::Undo(TZTEditZTData& ZTData) { ZTData.Do_DeleteCP(ItemNo); }

// ---- Nested lists.

TZTCompositeUndo::TZTCompositeUndo() = default;
// Defined here, where TZTUndoList is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete the list.
TZTCompositeUndo::~TZTCompositeUndo() = default;

void TZTCompositeUndo::Undo(TZTEditZTData& ZTData) {
  // One call performs one nested group, and CanDelete keeps the outer group until the nested list
  // is empty.
  if (UndoList) UndoList->Undo(ZTData);
}

void TZTCompositeUndo::SetUndoList(TZTUndoList* List) {
  TZTUndoInfo::SetUndoList(List);
  if (!UndoList || !List) return;
  UndoList->FZTData = List->FZTData;
  // The nested items point at the nested list, not at List. A composite among them receives this
  // same call and so passes the document one level further down.
  for (Integer i = 0; i < UndoList->Count(); ++i) UndoList->Groups(i)->ChangeUndoList(UndoList.get());
}

}  // namespace zt
