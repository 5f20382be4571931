// Lists on paragraphs: applying, removing and re-levelling the list markers that start the
// selected paragraphs, and laying out again, after an edit, only the later markers and
// sequence items whose numbers can change their width.
#include <algorithm>

#include "editor/edit_data.h"
#include "foundation/styles/list_levels.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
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
};

}  // namespace

void TZTEditZTData::ApplyListStyle(Integer AListNo, Integer AListLevel, Integer AStartFrom, bool AUseStartFrom,
                                   bool ARecursive, TZTParaListOperation Operation) {
  TZTStyle* style = GetZTStyle();
  if (!style || ItemCount() == 0) return;
  if (Operation == ztplopChange && !ListStyleOf(style, AListNo)) return;
  Integer sNo = -1, sOffs = 0, eNo = -1, eOffs = 0;
  GetSelectionBounds(*this, sNo, sOffs, eNo, eOffs, true);
  if (sNo < 0) {
    sNo = eNo = GetCurItemNo();
    sOffs = eOffs = GetOffsetInCurItem();
  }
  if (sNo < 0 || eNo < 0) return;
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
  try {
    std::vector<Integer> starts;
    for (Integer i = first; i <= last; ++i)
      if (i == first || IsParaStart(i)) starts.push_back(i);
    // From the last paragraph to the first, so that earlier indices stay valid.
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
      const Integer p = *it;
      TCustomZTItemInfo* start = GetItem(p);
      if (start->GetBoolValue(ztbpFullWidth)) continue;
      TOldMarker old;
      // The first item of the paragraph after its marker (nullptr: none).
      TCustomZTItemInfo* follower = start;
      bool fr = false;
      if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(start)) {
        old.Present = true;
        old.ListNo = marker->ListNo;
        old.Level = marker->Level;
        old.StartFrom = marker->StartFrom;
        old.Reset = marker->Reset;
        old.Tag = marker->Tag;
        old.DeleteProtect = marker->DeleteProtect;
        if (IsVariableWidthList(style, old.ListNo)) AddUnique(listNos, old.ListNo);
        follower = p + 1 < ItemCount() && !IsParaStart(p + 1) ? GetItem(p + 1) : nullptr;
        if (Operation == ztplopRemove && !follower) {
          // A marker alone in its paragraph leaves an empty paragraph behind.
          InsertEmptyTextItemAt(p + 1, {}, false, true, GetActualCurStyleNo(), marker->ParaNo);
          ++itemsAdded;
          follower = GetItem(p + 1);
        }
        if (marker->Checkpoint) {
          old.Checkpoint = marker->Checkpoint->CreateCopy(false);
          Do_DeleteCP(p);
        }
        if (Operation == ztplopRemove) Do_NewLine(p + 1, false, -1, fr);
        Do_DeleteItem(p, fr);
        --itemsAdded;
        if (Operation == ztplopRemove && old.Checkpoint) Do_AddCP(p, old.Checkpoint);
      }
      if (Operation == ztplopRemove || (Operation == ztplopLevel && !old.Present)) continue;

      Integer listNo = AListNo, level = 0, startFrom = AStartFrom;
      bool reset = false;
      if (Operation == ztplopLevel) {
        listNo = old.ListNo;
        TZTListInfo* list = ListStyleOf(style, listNo);
        const Integer levels = list ? list->Levels().Count() : 1;
        level = std::clamp<Integer>(old.Level + AListLevel, 0, std::max<Integer>(levels - 1, 0));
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
      if (follower && !old.Present) created->SetPageBreakBefore(follower->PageBreakBefore());
      const Integer paraNo = created->ParaNo;
      std::unique_ptr<TCustomZTItemInfo> item = std::move(created);
      TZTRawByteString none;
      Do_InsertItem(p, none, item, false, fr);
      ++itemsAdded;
      if (old.Checkpoint) Do_AddCP(p, old.Checkpoint);
      if (follower && p + 1 < ItemCount() && GetItem(p + 1) == follower) Do_NewLine(p + 1, true, paraNo, fr);
    }
  } catch (...) {
    SetUndoGroupMode(false);
    throw;
  }

  // Lay the paragraphs out again: all of the document when the widest of them reached its width.
  const Integer lastAfter = std::min<Integer>(last + itemsAdded, ItemCount() - 1);
  const Integer widthAfter = MinParaSectionsWidth(first, lastAfter);
  const bool full = firstDI < 0 || lastDI < 0 ||
                    (widthAfter != widthBefore && (widthBefore >= DocumentWidth || widthAfter > DocumentWidth));
  State.Include(ztstInvalidSelection);
  if (full)
    Format_(false, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
  else
    FormatParas(*this, firstDI, lastDI, itemsAdded);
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
  for (Integer i = first; i <= last; ++i) {
    TCustomZTItemInfo* item = GetItem(i);
    if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(item); marker && markers) {
      if (!IsVariableWidthList(style, marker->ListNo)) continue;
      AddUnique(ListNos, marker->ListNo);
      if (!ForDeletion || LastMarkerIndex < 0) LastMarkerIndex = markers->IndexOf(marker);
    } else if (auto* seq = dynamic_cast<TZTSeqItemInfo*>(item); seq && seqs) {
      const std::u16string key = SeqNameKey(seq->SeqName);
      const auto at = std::lower_bound(SeqNames.begin(), SeqNames.end(), key);
      if (at == SeqNames.end() || *at != key) SeqNames.insert(at, key);
      if (!ForDeletion || LastSeqIndex < 0) LastSeqIndex = seqs->IndexOf(seq);
    }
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
  Integer last = -1;
  bool lost = false;  // the item lies in a nested document
  if (markers && !ListNos.empty()) {
    for (Integer i = markers->Count() - 1; i > LastMarkerIndex && i >= 0; --i) {
      TZTMarkerItemInfo* m = markers->Items(i);
      if (std::find(ListNos.begin(), ListNos.end(), m->ListNo) == ListNos.end()) continue;
      last = GetItemNo(m);
      lost = last < 0;
      break;
    }
  }
  if (!lost && seqs && !SeqNames.empty()) {
    for (Integer i = seqs->Count() - 1; i > LastSeqIndex && i >= 0; --i) {
      TZTSeqItemInfo* s = seqs->Items(i);
      if (!std::binary_search(SeqNames.begin(), SeqNames.end(), SeqNameKey(s->SeqName))) continue;
      const Integer itemNo = GetItemNo(s);
      lost = itemNo < 0;
      last = std::max(last, itemNo);
      break;
    }
  }
  if (lost) {
    auto* root = dynamic_cast<TCustomZTFormattedData*>(GetRootData());
    if (!root) root = this;
    root->Format_(false, true, true, 0, root->GetFormatCanvas(), false, false, false, false, false);
    Do_ReformateRange(-1, -1, true);
    Invalidate();
    return;
  }
  if (last <= FirstItemNo || FirstItemNo + 1 >= ItemCount()) {
    Invalidate();
    return;
  }
  Do_ReformateRange(FirstItemNo + 1, last, false);
  Integer firstDI = -1, lastDI = -1;
  Item2FirstDrawItem(*this, FirstItemNo + 1, firstDI);
  Item2LastDrawItem(*this, last, lastDI);
  if (firstDI >= 0 && lastDI >= 0) FormatParas(*this, firstDI, lastDI, 0);
  Invalidate();
}

}  // namespace zt
