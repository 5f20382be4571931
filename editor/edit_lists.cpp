// Lists on paragraphs: applying, removing and re-levelling the list markers that start the
// selected paragraphs, and laying out again, after an edit, only the later markers and
// sequence items whose numbers can change their width.
#include <algorithm>
#include <functional>

#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "foundation/styles/list_levels.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "layout/min_widths.h"
#include "layout/partial_format.h"
#include "layout/selection.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_list.h"
#include "model/items/seq_items.h"
#include "model/zt_checkpoints.h"

namespace zt {

namespace {

TZTListInfo* ListStyleOf(TZTStyle* style, Integer listNo) {
  if (!style || listNo < 0 || listNo >= style->ListStyles()->Count()) return nullptr;
  return style->ListStyles()->Items(listNo);
}

bool IsVariableWidthList(TZTStyle* style, Integer listNo) {
  TZTListInfo* list = ListStyleOf(style, listNo);
  return list && list->HasVariableWidth();
}

// The level LevelDelta levels from Level, within the levels of list ListNo.
Integer LevelAfter(TZTStyle* style, Integer listNo, Integer level, Integer levelDelta) {
  TZTListInfo* list = ListStyleOf(style, listNo);
  const Integer levels = list ? list->Levels().Count() : 1;
  return std::clamp<Integer>(level + levelDelta, 0, std::max<Integer>(levels - 1, 0));
}

template <class T>
void AddUnique(std::vector<T>& values, const T& value) {
  if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
}

// A selection end that survives markers going and coming: the item object and its offset (a
// position on a marker moves to the start of the item after it in its paragraph).
struct TKeptPosition {
  TCustomZTItemInfo* Item = nullptr;
  Integer Offs = 0;
};

TKeptPosition KeepPosition(TCustomZTData& data, Integer itemNo, Integer offs) {
  TCustomZTItemInfo* item = data.GetItem(itemNo);
  if (item->StyleNo == ztsnListMarker && itemNo + 1 < data.ItemCount() && !data.IsParaStart(itemNo + 1)) {
    TCustomZTItemInfo* next = data.GetItem(itemNo + 1);
    return {next, next->StyleNo >= 0 ? 1 : 0};
  }
  return {item, offs};
}

// What a paragraph's old marker carried over to its new one.
struct TOldMarker {
  bool Present = false;
  Integer ListNo = -1, Level = 0, StartFrom = 1;
  bool Reset = false;
  std::unique_ptr<TZTCPInfo> Checkpoint;
  TZTTag Tag;
  bool DeleteProtect = false;
  bool PageBreak = false, ClearLeft = false, ClearRight = false;  // the paragraph's flags
};

}  // namespace

void TZTEditZTData::ApplyListStyle(Integer AListNo, Integer AListLevel, Integer AStartFrom, bool AUseStartFrom,
                                   bool ARecursive, TZTParaListOperation Operation,
                                   std::vector<Integer>* CollectedListNos) {
  TZTStyle* style = GetZTStyle();
  if (!style || ItemCount() == 0) return;
  if (Operation == ztplopChange && !ListStyleOf(style, AListNo)) return;
  const TZTListStyleRequest request{AListNo, AListLevel, AStartFrom, AUseStartFrom, Operation};
  if (TCustomZTItemInfo* partial = ARecursive ? PartialSelectedItem() : nullptr) {
    // Cells are selected: the table changes them as one step of its own.
    std::vector<Integer> listNos;
    partial->ApplyListStyleToSubZTDatas(request, true, listNos);
    if (CollectedListNos) {
      for (Integer listNo : listNos) AddUnique(*CollectedListNos, listNo);
    } else if (const Integer itemNo = GetItemNo(partial); itemNo >= 0) {
      UpdateAfterMarkersOrSeq(itemNo, -1, -1, listNos, {});
    }
    return;
  }
  Integer sNo = -1, sOffs = 0, eNo = -1, eOffs = 0;
  GetSelectionBounds(*this, sNo, sOffs, eNo, eOffs, true);
  const bool selection = sNo >= 0;
  if (!selection) {
    sNo = eNo = GetCurItemNo();
    sOffs = eOffs = GetOffsetInCurItem();
  }
  if (sNo < 0 || eNo < 0) return;
  // Items whose documents change with ARecursive: those the selection covers (not the ones it
  // only touches at their end or start).
  Integer recursiveFirst = sNo, recursiveLast = eNo;
  if (selection && (sNo != eNo || sOffs != eOffs)) {
    if (sOffs >= GetOffsAfterItem(sNo)) ++recursiveFirst;
    if (eOffs <= GetOffsBeforeItem(eNo)) --recursiveLast;
  }
  const TKeptPosition keptStart = KeepPosition(*this, sNo, sOffs);
  const TKeptPosition keptEnd = KeepPosition(*this, eNo, eOffs);
  Integer first = 0, last = 0;
  ExpandToPara(sNo, eNo, first, last);
  Integer firstDI = -1, lastDI = -1;
  Item2FirstDrawItem(*this, first, firstDI);
  Item2LastDrawItem(*this, last, lastDI);
  const Integer widthBefore = MinParaSectionsWidth(first, last);

  BeginUndoSequence(ztutList, true);
  SetUndoGroupMode(true);
  std::vector<Integer> listNos;
  Integer itemsAdded = 0;
  bool changed = false;
  try {
    std::vector<Integer> starts;
    for (Integer i = first; i <= last; ++i)
      if (i == first || IsParaStart(i)) starts.push_back(i);
    // From the last paragraph to the first, so that earlier indices stay valid.
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
      const Integer p = *it;
      TCustomZTItemInfo* start = GetItem(p);
      if (start->GetBoolValue(ztbpFullWidth)) {
        if (ARecursive && p >= recursiveFirst && p <= recursiveLast)
          changed = start->ApplyListStyleToSubZTDatas(request, false, listNos) || changed;
        continue;
      }
      TOldMarker old;
      // The first item of the paragraph after its marker (nullptr: none).
      TCustomZTItemInfo* follower = start;
      bool fr = false;
      auto* marker = dynamic_cast<TZTMarkerItemInfo*>(start);
      if (marker && Operation == ztplopLevel && LevelAfter(style, marker->ListNo, marker->Level, AListLevel) == marker->Level) continue;
      if (marker) {
        old.Present = true;
        old.ListNo = marker->ListNo;
        old.Level = marker->Level;
        old.StartFrom = marker->StartFrom;
        old.Reset = marker->Reset;
        old.Tag = marker->Tag;
        old.DeleteProtect = marker->DeleteProtect;
        old.PageBreak = marker->PageBreakBefore();
        old.ClearLeft = marker->ClearLeft();
        old.ClearRight = marker->ClearRight();
        if (IsVariableWidthList(style, old.ListNo)) AddUnique(listNos, old.ListNo);
        follower = p + 1 < ItemCount() && !IsParaStart(p + 1) ? GetItem(p + 1) : nullptr;
        if (Operation == ztplopRemove && (!follower || follower->BR())) {
          // A marker alone in its paragraph leaves an empty paragraph behind; one followed by a
          // line break leaves the empty first line, so the line break stays where it was.
          InsertEmptyTextItemAt(p + 1, {}, false, true, GetActualCurStyleNo(), marker->ParaNo);
          ++itemsAdded;
          follower = GetItem(p + 1);
        }
        if (marker->Checkpoint) {
          old.Checkpoint = marker->Checkpoint->CreateCopy(false);
          Do_DeleteCP(p);
        }
        if (Operation == ztplopRemove) {
          // The paragraph's first item is now the one after the marker: the flags go to it.
          Do_NewLine(p + 1, false, -1, fr);
          if (old.PageBreak) Do_PageBreak(p + 1, true);
          if (old.ClearLeft || old.ClearRight) Do_ClearTextFlow(p + 1, old.ClearLeft, old.ClearRight);
        }
        Do_DeleteItem(p, fr);
        --itemsAdded;
        changed = true;
        if (Operation == ztplopRemove && old.Checkpoint) Do_AddCP(p, old.Checkpoint);
      }
      if (Operation == ztplopRemove || (Operation == ztplopLevel && !old.Present)) continue;

      Integer listNo = AListNo, level = 0, startFrom = AStartFrom;
      bool reset = false;
      if (Operation == ztplopLevel) {
        listNo = old.ListNo;
        level = LevelAfter(style, old.ListNo, old.Level, AListLevel);
        startFrom = old.StartFrom;
        reset = old.Reset;
      } else {
        level = AListLevel >= 0 ? AListLevel : (old.Present ? old.Level : 0);
        reset = p == first && AUseStartFrom;
      }
      if (IsVariableWidthList(style, listNo)) AddUnique(listNos, listNo);
      auto created = std::make_unique<TZTMarkerItemInfo>(this, listNo, level, startFrom, reset);
      created->ParaNo = follower ? follower->ParaNo : start->ParaNo;
      created->Tag = old.Tag;
      created->DeleteProtect = old.DeleteProtect;
      // The marker becomes the paragraph's first item and carries its flags; the follower's
      // own page break goes undoably when it joins the marker's paragraph.
      if (old.Present) {
        created->SetPageBreakBefore(old.PageBreak);
        created->SetClearLeft(old.ClearLeft);
        created->SetClearRight(old.ClearRight);
      } else if (follower) {
        created->SetPageBreakBefore(follower->PageBreakBefore());
      }
      const Integer paraNo = created->ParaNo;
      std::unique_ptr<TCustomZTItemInfo> item = std::move(created);
      TZTRawByteString none;
      Do_InsertItem(p, none, item, false, fr);
      ++itemsAdded;
      changed = true;
      if (old.Checkpoint) Do_AddCP(p, old.Checkpoint);
      // A follower after a line break stays on a line of its own.
      if (follower && p + 1 < ItemCount() && GetItem(p + 1) == follower && !(old.Present && follower->BR()))
        Do_NewLine(p + 1, true, paraNo, fr);
    }
  } catch (...) {
    SetUndoGroupMode(false);
    throw;
  }

  const Integer lastAfter = std::min<Integer>(last + itemsAdded, ItemCount() - 1);
  if (!changed) {
    // No paragraph had a marker to change: nothing to record, lay out or announce.
    SetUndoGroupMode(false);
    UndoList->PopIfEmpty();
    return;
  }
  if (State.Contains(ztstSkipFormatting)) {
    // Items on loan to this document (a table's cell): the lender lays them out.
    SetUndoGroupMode(false);
    if (CollectedListNos)
      for (Integer listNo : listNos) AddUnique(*CollectedListNos, listNo);
    Change();
    return;
  }
  // Lay the paragraphs out again: all of the document when the widest of them reached its width.
  const Integer widthAfter = MinParaSectionsWidth(first, lastAfter);
  const bool full = firstDI < 0 || lastDI < 0 ||
                    (widthAfter != widthBefore && (widthBefore >= DocumentWidth || widthAfter > DocumentWidth));
  // Markers numbered anew in the cells of a table of the range (one the selection only touches)
  // change the cells' lines under the columns the table had: it lays them out anew.
  bool holdsDocuments = false;
  for (Integer i = first; i <= lastAfter && !listNos.empty() && !holdsDocuments; ++i)
    holdsDocuments = GetItem(i)->GetBoolValue(ztbpHasSubZTData);
  State.Include(ztstInvalidSelection);
  if (full)
    Format_(false, true, false, 0, GetFormatCanvas(), false, holdsDocuments, false, false, false);
  else
    FormatParas(*this, firstDI, lastDI, itemsAdded, holdsDocuments);
  State.Exclude(ztstInvalidSelection);
  const Integer newStart = GetItemNo(keptStart.Item), newEnd = GetItemNo(keptEnd.Item);
  if (newStart >= 0 && newEnd >= 0)
    DoSetSelectionBounds(*this, newStart, keptStart.Offs, newEnd, keptEnd.Offs);
  else
    DoSetSelectionBounds(*this, first, 0, first, 0);
  DoOnSelection(false);
  UpdateResizer();
  ChangeCaret(false, true, false, false);

  SetUndoGroupMode(false);
  if (CollectedListNos)
    for (Integer listNo : listNos) AddUnique(*CollectedListNos, listNo);
  else
    UpdateAfterMarkersOrSeq(lastAfter, -1, -1, listNos, {});
  DoAfterFormatAndCaretPositioning(true);
  Change();
  Invalidate();
}


void TZTEditZTData::PrepareForUpdateRangeAfterMarkersOrSeq(Integer StartNo, Integer EndNo, bool ForDeletion,
                                                            Integer& FirstItemNo, Integer& LastMarkerIndex,
                                                            Integer& LastSeqIndex, std::vector<Integer>& ListNos,
                                                            std::vector<std::u16string>& SeqNames) {
  FirstItemNo = LastMarkerIndex = LastSeqIndex = -1;
  TZTMarkerList* markers = GetMarkers(false);
  TZTSeqList* seqs = GetSeqList(false);
  if ((!markers && !seqs) || ItemCount() == 0) return;
  Integer first = 0, last = 0;
  ExpandToPara(std::clamp<Integer>(StartNo, 0, ItemCount() - 1), std::clamp<Integer>(EndNo, 0, ItemCount() - 1),
               first, last);
  TZTStyle* style = GetZTStyle();
  auto consider = [&](TCustomZTItemInfo& item) {
    if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(&item); marker && markers) {
      if (!IsVariableWidthList(style, marker->ListNo)) return;
      AddUnique(ListNos, marker->ListNo);
      if (!ForDeletion || LastMarkerIndex < 0) LastMarkerIndex = markers->IndexOf(marker);
    } else if (auto* seq = dynamic_cast<TZTSeqItemInfo*>(&item); seq && seqs) {
      const std::u16string key = SeqNameKey(seq->SeqName);
      const auto at = std::lower_bound(SeqNames.begin(), SeqNames.end(), key);
      if (at == SeqNames.end() || *at != key) SeqNames.insert(at, key);
      if (!ForDeletion || LastSeqIndex < 0) LastSeqIndex = seqs->IndexOf(seq);
    }
  };
  for (Integer i = first; i <= last; ++i) {
    consider(*GetItem(i));
    // Numbered items in a table's cells count as well.
    ForEachNestedItem(*GetItem(i), consider);
  }
  if (ForDeletion) {
    --LastMarkerIndex;
    --LastSeqIndex;
  }
  FirstItemNo = last;
}

void TZTEditZTData::UpdateAfterMarkersOrSeq(Integer FirstItemNo, Integer LastMarkerIndex, Integer LastSeqIndex,
                                            const std::vector<Integer>& ListNos,
                                            const std::vector<std::u16string>& SeqNames) {
  TZTMarkerList* markers = GetMarkers(false);
  TZTSeqList* seqs = GetSeqList(false);
  if ((!markers && !seqs) || (ListNos.empty() && SeqNames.empty())) return;
  // A document whose items are on loan (a cell worked on by a table) is laid out by its lender.
  if (State.Contains(ztstSkipFormatting)) return;
  Integer last = -1;
  bool lost = false;  // the item is not in this document (a nested one is found through its holder)
  auto locate = [&](TCustomZTItemInfo* numbered) {
    // At or before FirstItemNo it was laid out with the edit, but for the tables of its paragraph.
    const Integer at = FindContainingItem(0, numbered);
    lost = at < 0;
    last = std::max(last, at);
  };
  if (markers && !ListNos.empty())
    if (const Integer i = FindLastMarkerIndex(LastMarkerIndex, ListNos); i >= 0) locate(markers->Items(i));
  if (!lost && seqs && !SeqNames.empty()) {
    if (const Integer i = FindLastSeqIndex(LastSeqIndex, SeqNames); i >= 0) locate(seqs->Items(i));
    // The list may hold a table's notes before notes that stand before the table: those listed
    // before the edit may follow it in the text too.
    for (Integer i = std::min(LastSeqIndex, seqs->Count() - 1); i >= 0 && !lost; --i)
      if (std::binary_search(SeqNames.begin(), SeqNames.end(), SeqNameKey(seqs->Items(i)->SeqName)))
        last = std::max(last, FindContainingItem(0, seqs->Items(i)));
  }
  if (lost) {
    auto* root = dynamic_cast<TCustomZTFormattedData*>(GetRootData());
    if (!root) root = this;
    // Its tables may hold renumbered items at any depth: they are laid out anew, not kept.
    root->Format_(false, true, true, 0, root->GetFormatCanvas(), false, true, false, false, false);
    Do_ReformateRange(-1, -1, true);
    Invalidate();
    // A cell's editor is a root of its own: the document that holds the table lays out the new
    // numbers too, as for a new size (which keeps the editor open), and the cells of the tables
    // after it without their cached lines.
    auto* holder = dynamic_cast<TCustomZTFormattedData*>(GetAbsoluteRootData());
    if (holder && holder != root)
      holder->Format_(true, true, true, 0, holder->GetFormatCanvas(), false, true, false, false, false);
    return;
  }
  // The edit laid out its own paragraph with the cached lines of the tables in it: a table there
  // may hold renumbered items too.
  Integer from = FirstItemNo + 1;
  if (FirstItemNo >= 0 && FirstItemNo < ItemCount()) {
    Integer paraFirst = 0, paraLast = 0;
    ExpandToPara(FirstItemNo, FirstItemNo, paraFirst, paraLast);
    for (Integer i = paraFirst; i <= FirstItemNo && from > paraFirst; ++i)
      if (GetItem(i)->GetBoolValue(ztbpHasSubZTData)) from = paraFirst;
  }
  if (last < from || from >= ItemCount()) {
    Invalidate();
    return;
  }
  Do_ReformateRange(from, last, false);
  // Numbers renumbered in a table's cells change the cells' lines under the columns the table
  // had: an item holding documents lays them out anew rather than keep its last layout.
  bool holdsDocuments = false;
  for (Integer i = from; i <= last && !holdsDocuments; ++i)
    holdsDocuments = GetItem(i)->GetBoolValue(ztbpHasSubZTData);
  // New numbers are new widths: the range may now be wider than the document, or no longer hold
  // what made a document wider than its window as wide as it is.
  const bool windowWide =
      DocumentWidth <= std::max(GetWidthRot() - GetLeftMargin() - GetRightMargin(), GetMinTextWidth());
  if (MinParaSectionsWidth(from, last) > DocumentWidth ||
      (!windowWide && CalculateMinDocWidthPlus(*this, 0, nullptr, nullptr) != DocumentWidth)) {
    const Integer caretItem = GetCurItemNo(), caretOffs = GetOffsetInCurItem();
    Format_(false, true, true, 0, GetFormatCanvas(), false, holdsDocuments, false, false, false);
    if (caretItem >= 0 && caretItem < ItemCount()) PutCaretAt(caretItem, caretOffs);
    Invalidate();
    return;
  }
  Integer firstDI = -1, lastDI = -1;
  Item2FirstDrawItem(*this, from, firstDI);
  Item2LastDrawItem(*this, last, lastDI);
  if (firstDI >= 0 && lastDI >= 0) {
    // The caret stands before the range; its line is rebuilt on the new drawing items.
    const Integer caretItem = GetCurItemNo(), caretOffs = GetOffsetInCurItem();
    FormatParas(*this, firstDI, lastDI, 0, holdsDocuments);
    if (caretItem >= 0 && caretItem < ItemCount()) PutCaretAt(caretItem, caretOffs);
  }
  Invalidate();
}

void TZTEditZTData::UpdateRangeAfterMarkersOrSeq(Integer StartNo, Integer EndNo, const std::vector<Integer>& GoneLists) {
  if (DrawItems.Count() == 0) return;
  Integer firstItemNo = -1, lastMarkerIndex = -1, lastSeqIndex = -1;
  std::vector<Integer> listNos;
  std::vector<std::u16string> seqNames;
  PrepareForUpdateRangeAfterMarkersOrSeq(StartNo, EndNo, false, firstItemNo, lastMarkerIndex, lastSeqIndex, listNos,
                                         seqNames);
  for (const Integer listNo : GoneLists)
    if (IsVariableWidthList(GetZTStyle(), listNo)) AddUnique(listNos, listNo);
  if (firstItemNo < 0 && !listNos.empty()) firstItemNo = std::clamp<Integer>(EndNo, 0, ItemCount() - 1);
  UpdateAfterMarkersOrSeq(firstItemNo, lastMarkerIndex, lastSeqIndex, listNos, seqNames);
}

Integer TZTEditZTData::NumberedItemCount() {
  TZTMarkerList* markers = GetMarkers(false);
  TZTSeqList* seqs = GetSeqList(false);
  return (markers ? markers->Count() : 0) + (seqs ? seqs->Count() : 0);
}

void TZTEditZTData::RenumberIfListsChanged(Integer NumberedBefore, Integer ItemNo) {
  if (NumberedItemCount() != NumberedBefore) UpdateRangeAfterMarkersOrSeq(ItemNo, ItemNo);
}

TZTNumberingSnapshot TZTEditZTData::PrepareNumberingForDeletion(Integer StartNo, Integer EndNo) {
  TZTNumberingSnapshot s;
  s.Numbered = NumberedItemCount();
  if (s.Numbered > 0 && ItemCount() > 0)
    PrepareForUpdateRangeAfterMarkersOrSeq(StartNo, EndNo, true, s.FirstItemNo, s.LastMarkerIndex, s.LastSeqIndex,
                                           s.ListNos, s.SeqNames);
  return s;
}

void TZTEditZTData::RenumberAfterDeletion(const TZTNumberingSnapshot& Before, Integer ItemNo) {
  if (NumberedItemCount() == Before.Numbered || ItemCount() == 0 || DrawItems.Count() == 0) return;
  LayOutNumbersAfterSection(Before, ItemNo);
}

void TZTEditZTData::RenumberAfterInsertion(Integer NumberedBefore, Integer ItemNo) {
  if (NumberedItemCount() == NumberedBefore || ItemCount() == 0 || DrawItems.Count() == 0) return;
  // The numbers of the new item's paragraph count from its first numbered item on, as for a
  // deletion there.
  LayOutNumbersAfterSection(PrepareNumberingForDeletion(ItemNo, ItemNo), ItemNo);
}

void TZTEditZTData::LayOutNumbersAfterSection(const TZTNumberingSnapshot& Numbering, Integer ItemNo) {
  // The edit laid out the caret's line and those around it, not every line of its paragraph: the
  // numbers after the caret's line are laid out with what they now show.
  const Integer at = std::clamp<Integer>(ItemNo, 0, ItemCount() - 1);
  Integer first = 0, last = 0;
  ExpandToParaSection(at, at, first, last);
  UpdateAfterMarkersOrSeq(last, Numbering.LastMarkerIndex, Numbering.LastSeqIndex, Numbering.ListNos,
                          Numbering.SeqNames);
}

}  // namespace zt
