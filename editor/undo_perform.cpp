// Performing a group: its items undone from last to first, the touched paragraphs (or the whole
// document) formatted again once, and the caret put back where the command found it.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "editor/edit_data.h"
#include "editor/undo_items.h"
#include "editor/undo_lists.h"
#include "editor/undo_property_items.h"
#include "layout/draw_item_lookup.h"
#include "layout/min_widths.h"
#include "layout/partial_format.h"
#include "layout/selection.h"
#include "model/items/marker_list.h"
#include "model/items/seq_items.h"

namespace zt {
namespace {

// The items and drawing items a group touches, and what formatting it needs.
struct TZTPerformRange {
  bool NeedFormat = false, SuperFormat = false;
  Integer MinStart = 0, MaxEnd = 0, Added = 0;
  Integer StartDI = -1, EndDI = -1;
};

// Items that undoing one item of a group inserts (Count > 0) or removes (Count < 0) at At.
struct TZTItemShift {
  Integer At, Count;
};

// Index, of the document as the items undone before left it, as an index of the document before
// the group: an item each of them removed stood before it, one they inserted did not. An index
// inside inserted items becomes the item the insertion went before.
Integer IndexBeforeShifts(Integer index, const std::vector<TZTItemShift>& shifts) {
  for (auto shift = shifts.rbegin(); shift != shifts.rend(); ++shift) {
    if (index < shift->At) continue;
    if (shift->Count < 0)
      index -= shift->Count;
    else
      index = std::max(index - shift->Count, shift->At);
  }
  return index;
}

TZTPerformRange CollectRange(TZTUndoInfos& group, TZTEditZTData& data) {
  TZTPerformRange r;
  r.MinStart = data.ItemCount() - 1;
  r.MaxEnd = 0;
  // An item that reports no range leaves the previous values; the first one starts from the
  // values that widen nothing.
  Integer start = r.MinStart, end = r.MaxEnd;
  // Each item reports indices of the document as the items undone before it leave it, while the
  // range is laid out on the drawing items of the document before the group: undoing a list
  // applied to many paragraphs removes the first marker before the later ones, which then
  // report indices too small by the markers already removed.
  std::vector<TZTItemShift> shifts;
  for (Integer i = group.Count() - 1; i >= 0; --i) {
    TZTUndoInfo* info = group.Infos(i);
    if (!r.NeedFormat) r.NeedFormat = info->RequiresFormat();
    if (!r.SuperFormat) r.SuperFormat = info->RequiresSuperFormat();
    info->SetItemsRange(start, end, data);
    const Integer at = start;
    if (r.Added > 0) end += r.Added;
    const Integer a = info->ItemsAdded();
    if (a > 0) end += a;
    r.Added += a;
    r.MinStart = std::min(r.MinStart, IndexBeforeShifts(start, shifts));
    r.MaxEnd = std::max(r.MaxEnd, IndexBeforeShifts(end, shifts));
    if (a != 0) shifts.push_back({at, a});
  }
  if (r.MaxEnd < r.MinStart) std::swap(r.MinStart, r.MaxEnd);
  if (r.MinStart < 0) r.MinStart = 0;
  if (r.MaxEnd < r.MinStart) r.MaxEnd = r.MinStart;
  if (r.MaxEnd + r.Added < r.MinStart) r.MaxEnd = r.MinStart - r.Added;
  if (r.MaxEnd >= data.ItemCount()) r.MaxEnd = data.ItemCount() - 1;
  if (data.DrawItems.Count() > 0 && data.ItemCount() > 0) {
    Integer offs = 0;
    Item2DrawItem(data, r.MinStart, 1, r.StartDI, offs, ztdpBetterBelow);
    Item2DrawItem(data, std::max<Integer>(r.MaxEnd, 0), 1, r.EndDI, offs, ztdpBetterBelow);
    if (r.StartDI < 0) r.StartDI = 0;
    if (r.EndDI < 0) r.EndDI = data.DrawItems.Count() - 1;
    GetParaBoundsEx(data, r.StartDI, r.EndDI, r.StartDI, r.EndDI, true);
  }
  return r;
}

// The list markers and numbered sequences of the document, in their numbering order.
std::vector<const void*> NumberedItems(TZTEditZTData& data) {
  std::vector<const void*> items;
  if (TZTMarkerList* markers = data.GetMarkers(false))
    for (Integer i = 0; i < markers->Count(); ++i) items.push_back(markers->Items(i));
  items.push_back(nullptr);
  if (TZTSeqList* seqs = data.GetSeqList(false))
    for (Integer i = 0; i < seqs->Count(); ++i) items.push_back(seqs->Items(i));
  return items;
}

// After a failure half way: the layout no longer matches the items, so everything is laid out
// again (a failure of that is not the one to report).
void RecoverLayout(TZTEditZTData& data) noexcept {
  try {
    if (data.DrawItems.Count() > 0) data.Format(false, false);
  } catch (...) {
  }
}

}  // namespace

void TZTUndoInfos::Perform(TZTEditZTData& ZTData, bool Reformat) {
  if (Count() == 0) return;
  // A document whose items are on loan (a cell worked on by its table) is laid out by the
  // lender, which also places its selection: its layout is neither read nor made here.
  if (ZTData.State.Contains(ztstSkipFormatting)) Reformat = false;
  ZTData.Deselect(nullptr, true);
  TZTPerformRange r = CollectRange(*this, ZTData);
  // List markers that come or go (with the rows of a table) renumber those after them, whose
  // widths change outside the range.
  // So do numbered sequences and notes, also when the same ones only change places (a move).
  const std::vector<const void*> numberedBefore = NumberedItems(ZTData);

  bool fullReformat = false;
  // An item that needs the document laid out before it (a cell's history handed back) has it
  // laid out in full then, as it stood before the group; items undone after it still need
  // their range laid out again (the full layout left the drawing items the range maps to).
  bool formattedMidway = false;
  Integer depth = 0, savedWidth = 0;
  // The document's own items were recorded with no editor open in place: one that an item of
  // the group opened (a cell's part of a move between a cell and the text holding it) closes
  // before them, and they lay out and place the caret as they did.
  bool openedInplace = false;
  Integer i = Count() - 1;
  // Without reformatting the full-reformat answers are not read.
  auto measuring = std::make_unique<TZTEditZTData::TZTWidthMeasuring>(ZTData, Reformat);
  // The items judge each their own width; several of a group may narrow the paragraphs that
  // made the document as wide as it is only together (a list taken back from a paragraph and a
  // table), so the touched paragraphs are also judged as a whole.
  const bool judgeRange = Reformat && r.NeedFormat && ZTData.DrawItems.Count() > 0 && ZTData.ItemCount() > 0;
  const Integer rangeWidthBefore =
      judgeRange ? ZTData.MinParaSectionsWidth(r.MinStart, std::min(r.MaxEnd, ZTData.ItemCount() - 1)) : 0;
  try {
    for (; i >= 0; --i) {
      TZTUndoInfo* info = Infos(i);
      if (depth == 0) fullReformat = Reformat && r.NeedFormat && (fullReformat || info->RequiresFullReformat1(ZTData));
      // The property changes between two terminators are judged as one change of the item: the
      // closing terminator (met first) keeps the width before, the opening one compares.
      if (auto* terminator = dynamic_cast<TZTUndoModifyItemTerminator*>(info)) {
        if (!terminator->Opening) {
          if (depth == 0) savedWidth = terminator->OldW;
          ++depth;
        } else if (--depth == 0) {
          terminator->OldW = savedWidth;
        }
      }
      if (info->RequiresFormattedDocBefore()) {
        ZTData.Format(false, false);
        r.NeedFormat = false;
        formattedMidway = true;
      } else if (formattedMidway && info->RequiresFormat()) {
        r.NeedFormat = true;
      }
      if (info->OpensInplaceEditor()) {
        openedInplace = true;
      } else if (openedInplace && ZTData.GetInplaceEditor()) {
        ZTData.DestroyInplaceEditor();
        openedInplace = false;
      }
      info->Undo(ZTData);
      if (depth == 0) fullReformat = Reformat && r.NeedFormat && (fullReformat || info->RequiresFullReformat2(ZTData));
    }
  } catch (...) {
    measuring.reset();
    // Items i + 1 .. Count - 1 are undone and their inverses recorded; item i and those before it
    // are untouched. The group keeps only those, so that the lists still describe the document.
    for (Integer k = Count() - 1; k > i; --k) Delete(k);
    if (TZTUndoList* opposite = ZTData.GetUndoList()) opposite->EndItem();
    RecoverLayout(ZTData);
    throw;
  }

  measuring.reset();  // formatting measures on its own
  ZTData.AdjustInItemsRange(r.MinStart);
  ZTData.AdjustInItemsRange(r.MaxEnd);
  if (ZTData.ItemCount() > 0) {
    ZTData.ExpandToParaSection(r.MinStart, r.MaxEnd, r.MinStart, r.MaxEnd);
    if (judgeRange && !fullReformat) {
      const Integer rangeWidthAfter = ZTData.MinParaSectionsWidth(r.MinStart, r.MaxEnd);
      fullReformat = rangeWidthAfter != rangeWidthBefore && (rangeWidthBefore >= ZTData.DocumentWidth ||
                                                             rangeWidthAfter > ZTData.DocumentWidth);
    }
    // The restored words are checked for spelling again.
    for (Integer k = r.MinStart; k <= r.MaxEnd && k < ZTData.ItemCount(); ++k)
      ZTData.GetItem(k)->ClearLiveSpellingResult();
    ZTData.LaterSetBackLiveSpellingTo(r.MinStart, 0, false);
  }
  const bool formatted = ZTData.DrawItems.Count() > 0;
  if (Reformat && r.NeedFormat && formatted) {
    const bool renumbered = NumberedItems(ZTData) != numberedBefore;
    // New numbers in a table's cells change the cells' lines under the columns the table had:
    // the tables lay their cells out anew then rather than keep their last layout.
    if (renumbered || (fullReformat && CalculateMinDocWidthPlus(ZTData, 0, nullptr, nullptr) != ZTData.DocumentWidth))
      ZTData.Format(renumbered, false);
    else
      FormatParas(ZTData, r.StartDI, r.EndDI, r.Added);
  }
  // With reformatting locked the layout no longer matches the items: whoever formats places
  // the caret, repaints and tells a hosting page-layout editor.
  const bool laidOut = Reformat || !r.NeedFormat;
  if (formatted && laidOut && !ZTData.GetInplaceEditor())
    DoSetSelectionBounds(ZTData, CaretItemNo, CaretOffs, CaretItemNo, CaretOffs);
  ZTData.Invalidate();
  if (r.SuperFormat)
    if (auto* root = dynamic_cast<TCustomZTFormattedData*>(ZTData.GetAbsoluteRootData()))
      root->Format_(true, true, true, 0, nullptr, false, true, false, false, false);
  if (laidOut) ZTData.DoAfterFormatAndCaretPositioning(true);
}

}  // namespace zt
