// Where the caret is in its line and paragraph, the caret as an empty selection in every
// selection question, selecting with Shift and the caret keys, words, and where a search starts.
#include "editor/edit_control_link.h"
#include "editor/edit_data.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"

namespace zt {

// ---- The caret in its line.

bool TZTEditZTData::IsCaretOnLastDrawItem() const {
  // CharEnds holds the positions of the caret's line, so its last entry names the line's last draw
  // item. The count is tested first because Last() needs an entry.
  return CharEnds.Count() > 0 && CharEnds.Last().DrawItemNo == DrawItems.Count() - 1;
}

// True only for the first position of a line that also begins its item. A long item wrapped over
// several lines has a first position on each of them, but from the second line on its item offset
// is past GetOffsBeforeItem, and the answer is false.
bool TZTEditZTData::IsCaretAtStart(bool Para) {
  if (CaretOffs != 0 || CharEnds.Count() == 0) return false;
  Integer d = CharEnds.Items(0).DrawItemNo;
  const Integer itemNo = DrawItems[d]->ItemNo;
  if (GetCaretItemOffs(0) > GetOffsBeforeItem(itemNo)) return false;
  Integer testItem = itemNo;
  // Text that follows a list marker on the same line does not itself start the paragraph; the
  // marker does, so the marker's item is tested in its place.
  if (d > 0 && !DrawItems[d]->FromNewLine && GetItem(DrawItems[d - 1]->ItemNo)->StyleNo == ztsnListMarker)
    testItem = DrawItems[d - 1]->ItemNo;
  return Para ? IsShownParaStart(testItem) : IsShownFromNewLine(testItem);
}

bool TZTEditZTData::IsCaretAtEnd(bool Para) {
  if (CharEnds.Count() == 0 || CaretOffs != CharEnds.Count() - 1) return false;
  const Integer d = CharEnds.Last().DrawItemNo;
  // At the end of a wrapped line whose item goes on below, the offset is still short of the item's
  // end.
  if (GetCaretItemOffs(CaretOffs) < GetOffsAfterItem(DrawItems[d]->ItemNo)) return false;
  if (d + 1 >= DrawItems.Count()) return true;
  return Para ? IsDrawItemParaStart(*this, d + 1) : IsDrawItemLineStart(*this, d + 1);
}

// Shifts a position on a list marker to a neighbouring item. With the marker at item 3, offset 0
// and PreferNext false give the end of item 2; offset 1 or PreferNext gives the start of item 4. A
// marker at item 0 can only go forward, and one with no item on the chosen side may leave the
// position unchanged.
void TZTEditZTData::MovePositionOffListMarker(Integer& ItemNo, Integer& Offs, bool PreferNext) {
  if (ItemNo < 0 || ItemNo >= ItemCount() || GetItem(ItemNo)->StyleNo != ztsnListMarker) return;
  if (ItemNo > 0 && !PreferNext && Offs != 1) {
    --ItemNo;
    Offs = GetOffsAfterItem(ItemNo);
  } else if (ItemNo + 1 < ItemCount()) {
    ++ItemNo;
    Offs = GetOffsBeforeItem(ItemNo);
  }
}

// ---- The caret as an empty selection.

void TZTEditZTData::GetSelStart(Integer& drawItemNo, Integer& drawItemOffs) {
  TZentrovaZTData::GetSelStart(drawItemNo, drawItemOffs);
  // A negative number from the base means no selection start, so the caret's own position stands
  // in.
  if (drawItemNo < 0 && CaretOffs >= 0 && CaretOffs < CharEnds.Count()) {
    drawItemNo = CharEnds.Items(CaretOffs).DrawItemNo;
    drawItemOffs = CharEnds.Items(CaretOffs).Offset;
  }
}

void TZTEditZTData::GetSelectionBoundsEx(Integer& startItemNo, Integer& startItemOffs, Integer& endItemNo,
                                         Integer& endItemOffs, bool normalize) {
  if (SelectionExists(*this, false, false)) {
    TZentrovaZTData::GetSelectionBoundsEx(startItemNo, startItemOffs, endItemNo, endItemOffs, normalize);
    return;
  }
  // Both ends are the same position, so normalize makes no difference here.
  startItemNo = endItemNo = GetCurItemNo();
  startItemOffs = endItemOffs = GetOffsetInCurItem();
}

void TZTEditZTData::GetSelBoundsEx(Integer& startNo, Integer& endNo, Integer& startOffs, Integer& endOffs,
                                   bool normalize) {
  if (SelectionExists(*this, false, false)) {
    GetSelBounds(*this, startNo, endNo, startOffs, endOffs, normalize);
    return;
  }
  const bool caret = CaretOffs >= 0 && CaretOffs < CharEnds.Count();
  // With CaretOffs outside the line's positions the draw item is still reported, but with offset
  // -1.
  startNo = endNo = caret ? CharEnds.Items(CaretOffs).DrawItemNo : CaretDrawItemNo;
  startOffs = endOffs = caret ? CharEnds.Items(CaretOffs).Offset : -1;
}

void TZTEditZTData::DeselectPartiallySelectedItem(TCustomZTItemInfo* newPartiallySelected) {
  // Read before the base call, which may change the field.
  const bool had = FPartialSelectedItem != nullptr;
  TZentrovaZTData::DeselectPartiallySelectedItem(newPartiallySelected);
  if (!had) return;
  // While this data or one of its parents is being cleared, the control is not told of a caret
  // move.
  for (TCustomZTData* d = this; d; d = d->GetParentData())
    if (d->State.Contains(ztstClearing)) return;
  if (IZTEditorControl* control = EditorControl()) control->AfterCaretMove();
}

void TZTEditZTData::SetPartialSelectedItem(TCustomZTItemInfo* value) {
  TCustomZTItemInfo* old = FPartialSelectedItem;
  TZentrovaZTData::SetPartialSelectedItem(value);
  // Compared with the field after the base call, so setting the same item again notifies nobody.
  if (old != FPartialSelectedItem)
    if (IZTEditorControl* control = EditorControl()) control->AfterCaretMove();
}

bool TZTEditZTData::AllowChanging() { return !IsReadOnly(); }

// ---- Selecting with the keys.

void TZTEditZTData::StartShiftMoving() {
  // An existing selection keeps its anchor; otherwise both ends are put at the caret, for
  // EndShiftMoving to move the end once the caret has moved.
  if (SelectionExists(*this, false, false) || CaretOffs < 0 || CaretOffs >= CharEnds.Count()) return;
  FSelStartNo = FSelEndNo = CharEnds.Items(CaretOffs).DrawItemNo;
  FSelStartOffs = FSelEndOffs = CharEnds.Items(CaretOffs).Offset;
}

void TZTEditZTData::EndShiftMoving() {
  // The end must be brought up to date first, since the paragraph expansion and the selection
  // events work on the result.
  UpdateSelectionEnd();
  if (TZTStyle* style = GetZTStyle(); style && style->SelectionMode() == ztsmParagraph)
    ExpandSelectionToParagraph(*this, false);
  DoOnSelection(true);
  DoSelect();
}

void TZTEditZTData::SelectCurrentWord() {
  PrepareForEdit();
  const Integer itemNo = GetCurItemNo();
  if (itemNo < 0 || itemNo >= ItemCount()) return;
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (item->StyleNo < 0) return;
  const Integer offs = GetOffsetInCurItem();
  const Integer length = ItemLength(itemNo);
  const platform::Cardinal codePage = GetStyleCodePage(GetActualStyle(*item));
  auto delimiter = [&](Integer index) { return IsDelimiter(item->ItemText, index, item->ItemOptions, codePage); };
  // Offsets count from 1 and stand before their character. In "ab cd" with offset 5, end runs to 6
  // and start goes back to 4, where the space at 3 stops it, so 4 to 6 selects "cd". Between two
  // delimiters both stay put and the selection is empty.
  Integer end = offs;
  while (end <= length && !delimiter(end)) ++end;
  Integer start = offs;
  while (start > 1 && !delimiter(start - 1)) --start;
  SetSelectionBounds(*this, itemNo, start, itemNo, end);
  Invalidate();
}

// ---- Search.

void TZTEditZTData::SrchStart(bool down, bool fromStart, bool smartStart, Integer& strt, Integer& offs) {
  const Integer caretItem = GetCurItemNo();
  // The base picks the start when the search begins afresh, when a smart start finds a selection,
  // or when there is no caret item.
  if (fromStart || (smartStart && SelectionExists(*this, true, false)) || caretItem < 0) {
    TZentrovaZTData::SrchStart(down, fromStart, smartStart, strt, offs);
    return;
  }
  strt = caretItem;
  offs = GetOffsetInCurItem();
  // At the edge of an item nothing is left in it in the search direction, so the search starts in
  // the neighbour. At the document's first or last item there is none, and the caret's position is
  // kept.
  if (down && offs >= GetOffsAfterItem(strt) && strt + 1 < ItemCount()) {
    ++strt;
    offs = GetOffsBeforeItem(strt);
  } else if (!down && offs <= GetOffsBeforeItem(strt) && strt > 0) {
    --strt;
    offs = GetOffsAfterItem(strt);
  }
}

}  // namespace zt
