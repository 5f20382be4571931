// Changes made at the caret's item: checkpoints, splitting a text item, page breaks.
#include <algorithm>

#include "editor/edit_data.h"
#include "editor/item_queries.h"
#include "editor/undo_lists.h"
#include "foundation/text/item_text.h"
#include "layout/draw_item_lookup.h"
#include "layout/partial_format.h"
#include "layout/protection.h"
#include "layout/selection.h"
#include "model/zt_checkpoints.h"

namespace zt {

// An item holds one checkpoint, so an old one is deleted first, within the same undo sequence as
// the new one. The index is tested before BeforeChange, so a bad number does not start a change.
void TZTEditZTData::SetCheckpointInfoEd(Integer ItemNo, const TZTTag& ATag, const std::u16string& AName,
                                        bool ARaiseEvent) {
  if (ItemNo < 0 || ItemNo >= ItemCount() || !BeforeChange(false)) return;
  if (GetItem(ItemNo)->Checkpoint) {
    BeginUndoSequence(ztutModifyCheckpoint, true);
    Do_DeleteCP(ItemNo);
  } else {
    BeginUndoSequence(ztutAddCheckpoint, true);
  }
  auto cp = std::make_unique<TZTCPInfo>();
  cp->Name = AName;
  cp->Tag = ATag;
  cp->RaiseEvent = ARaiseEvent;
  Do_AddCP(ItemNo, cp);
  Change();
  Invalidate();
}

// The checkpoint is looked for before anything is begun, so an item without one leaves no undo
// sequence behind.
void TZTEditZTData::RemoveCheckpointEd(Integer ItemNo) {
  if (ItemNo < 0 || ItemNo >= ItemCount() || !GetItem(ItemNo)->Checkpoint || !BeforeChange(false)) return;
  BeginUndoSequence(ztutRemoveCheckpoint, true);
  Do_DeleteCP(ItemNo);
  Change();
  Invalidate();
}

// At an item's start gives that item, at its end the next one, and -1 inside an item or after the
// last.
Integer TZTEditZTData::ItemStartingAtCaret() {
  const Integer itemNo = GetCurItemNo(), offs = GetOffsetInCurItem();
  if (itemNo < 0) return -1;
  if (offs == GetOffsBeforeItem(itemNo)) return itemNo;
  if (offs >= GetOffsAfterItem(itemNo)) return itemNo + 1 < ItemCount() ? itemNo + 1 : -1;
  return -1;
}

// Splits the text at the caret so that an item starts there, and gives that item the checkpoint.
// Group mode is on around both steps, which begin undo sequences of their own, and is switched off
// on each way out.
void TZTEditZTData::InsertCheckpoint(const TZTTag& ATag, const std::u16string& AName, bool ARaiseEvent) {
  if (!BeforeChange(false)) return;
  const Integer oldItem = GetCurItemNo();
  BeginUndoSequence(ztutAddCheckpoint, true);
  SetUndoGroupMode(true);
  try {
    SplitAtCaret();
    Integer target = ItemStartingAtCaret();
    // The checkpoint goes to the item after a list marker, not to the marker.
    if (target >= 0 && GetItem(target)->StyleNo == ztsnListMarker)
      target = target + 1 < ItemCount() ? target + 1 : -1;
    if (target < 0) {
      // Nothing starts here: the end of the document.
      SetUndoGroupMode(false);
      UndoList->PopIfEmpty();
      Beep();
      return;
    }
    SetCheckpointInfoEd(target, ATag, AName, ARaiseEvent);
    if (oldItem >= 0) LaterSetBackLiveSpellingTo(oldItem, 0, false);
    // An empty selection at the start of the target, from which DoOnSelection then sets the caret.
    const Integer at = GetOffsBeforeItem(target);
    DoSetSelectionBounds(*this, target, at, target, at);
    DoOnSelection(false);
  } catch (...) {
    SetUndoGroupMode(false);
    throw;
  }
  SetUndoGroupMode(false);
  Change();
  Invalidate();
}

// Cuts the text item in two at the caret. With 10 characters and offset 4, the tail is 10 - 4 + 1
// = 7 characters (4 to 10) and the item keeps 3. An object, or a caret at either end of the text,
// needs no split.
void TZTEditZTData::SplitAtCaret() {
  const Integer itemNo = GetCurItemNo(), offs = GetOffsetInCurItem();
  if (itemNo < 0 || GetItem(itemNo)->StyleNo < 0) return;
  TCustomZTItemInfo* item = GetItem(itemNo);
  const Integer length = ItemTextLength(item->ItemText, item->ItemOptions);
  if (offs <= 1 || offs > length) return;  // not strictly inside
  if (IsProtected(*this, itemNo, ztprModifyProtect)) {
    Beep();
    return;
  }
  Deselect(nullptr, false);
  // The drawing items of the caret's line, read before the edit because FormatParas needs them as
  // the starting range.
  const Integer firstDI = CharEnds.Count() > 0 ? CharEnds.Items(0).DrawItemNo : 0;
  const Integer lastDI = CharEnds.Count() > 0 ? CharEnds.Last().DrawItemNo : 0;
  BeginUndoSequence(ztutModifyItem, true);
  SetUndoGroupMode(true);
  try {
    // Copied before Do_DeleteSubstring takes it out of the item.
    TZTRawByteString tail = ItemTextCopy(item->ItemText, offs, length - offs + 1, item->ItemOptions);
    std::unique_ptr<TCustomZTItemInfo> copy = CreateTextItemCopy(*item, *this);
    // Keeps the second half in the same paragraph.
    copy->SetSameAsPrev(true);
    Do_DeleteSubstring(itemNo, offs, -1);
    bool fr = false;
    Do_InsertItem(itemNo + 1, tail, copy, false, fr);
  } catch (...) {
    SetUndoGroupMode(false);
    throw;
  }
  SetUndoGroupMode(false);
  FormatParas(*this, firstDI, lastDI, 1);
  // Offset 4 is now the end of the three-character first half, where ItemStartingAtCaret gives the
  // new item.
  PutCaretAt(itemNo, offs);
  LaterSetBackLiveSpellingTo(itemNo, 0, false);
  DoAfterFormatAndCaretPositioning(true);
}

void TZTEditZTData::InsertPageBreak() {
  // Finds or makes a paragraph start at the caret, through OnEnterPress_ if need be, then sets the
  // page break on it. The break is a property of a paragraph, not an item of its own.
  Integer itemNo = GetCurItemNo();
  Integer offs = GetOffsetInCurItem();
  if (itemNo < 0) return;
  Deselect(nullptr, false);
  if (offs >= GetOffsAfterItem(itemNo) && itemNo + 1 < ItemCount() && GetItem(itemNo + 1)->SameAsPrev()) {
    // Between two items of a line the break goes before the second one.
    ++itemNo;
    offs = GetOffsBeforeItem(itemNo);
    PutCaretAt(itemNo, offs);
  }
  BeginUndoSequence(ztutInsertPageBreak, true);
  SetUndoGroupMode(true);
  bool fr = false, changed = false;
  // A line after a line break that starts a paragraph of its own takes the lines after it in its
  // paragraph along, with the new paragraph's indents (no list's): they are laid out again too.
  TZTEditedRange leaving;
  try {
    TCustomZTItemInfo* item = GetItem(itemNo);
    const bool atStart = offs <= GetOffsBeforeItem(itemNo);
    const bool afterMarker = itemNo > 0 && GetItem(itemNo - 1)->StyleNo == ztsnListMarker;
    const bool inside = !atStart && offs < GetOffsAfterItem(itemNo);
    // Three cases need a new paragraph first: the caret within a paragraph (a), at the very start
    // of the document, with or without a list marker (b), or at a start that already has a break
    // (c).
    const bool a = inside || (atStart && !IsParaStart(itemNo) && !afterMarker);
    const bool b = atStart && (itemNo == 0 || (itemNo == 1 && afterMarker));
    const bool c = !b && atStart &&
                   (item->PageBreakBefore() || (afterMarker && GetItem(itemNo - 1)->PageBreakBefore()));
    if (a || b || c) changed = OnEnterPress_(false, false);
    Integer target = std::max<Integer>(GetCurItemNo(), 0);
    // If the current item still has a break after the new paragraph is made, the new break goes to
    // the item before it, or to that item's list marker.
    if (c && GetItem(target)->PageBreakBefore()) {
      target = std::max<Integer>(target - 1, 0);
      if (target > 0 && GetItem(target)->StyleNo == ztsnListMarker) --target;
    }
    // A list paragraph breaks before its marker.
    if (target > 0 && !IsParaStart(target) && GetItem(target - 1)->StyleNo == ztsnListMarker) --target;
    // A line that continues a paragraph cannot take a page break, nor one that has it already.
    TCustomZTItemInfo* flags = GetItem(ParagraphFlagItemNo(*this, target));
    if (!flags->SameAsPrev() && (!flags->PageBreakBefore() || GetItem(target)->BR())) {
      if (GetItem(target)->BR()) {
        // Finds the end of the paragraph and measures it before Do_BR and Do_PageBreak change how
        // its lines belong together.
        Integer last = target, startDI = -1, endDI = -1;
        while (last + 1 < ItemCount() && !IsParaStart(last + 1)) ++last;
        Item2FirstDrawItem(*this, target, startDI);
        Item2LastDrawItem(*this, last, endDI);
        leaving = MeasureEditedRange(startDI, endDI);
      }
      Do_BR(target, false, fr);
      Do_PageBreak(target, true);
      changed = true;
    }
    itemNo = target;
  } catch (...) {
    SetUndoGroupMode(false);
    throw;
  }
  SetUndoGroupMode(false);
  // Neither a paragraph nor a break was added, so the undo sequence begun above is dropped if it
  // is empty.
  if (!changed) {
    UndoList->PopIfEmpty();
    return;
  }
  if (leaving.LastItem >= leaving.FirstItem) {
    // Kept as item and offset, since laying out again can renumber the drawing items that the
    // caret refers to.
    const Integer caretItem = GetCurItemNo(), caretOffs = GetOffsetInCurItem();
    Reformat_(fr, leaving, 0);
    PutCaretAt(caretItem, caretOffs);
    ChangeCaret(false, true, true, false);
    DoAfterFormatAndCaretPositioning(true);
  } else {
    Reformat(fr, false, false, itemNo, true);
  }
  Change();
  Refresh();
}

// The break is looked up on the item that holds the paragraph's flags, so the caret may be
// anywhere in the paragraph. Without a break nothing is recorded for undo.
void TZTEditZTData::RemoveCurrentPageBreak() {
  const Integer itemNo = GetCurItemNo();
  if (itemNo < 0 || !GetItem(ParagraphFlagItemNo(*this, itemNo))->PageBreakBefore()) return;
  BeginUndoSequence(ztutRemovePageBreak, true);
  Do_PageBreak(itemNo, false);
  Reformat(false, false, false, itemNo, true);
  Change();
  Invalidate();
}

}  // namespace zt
