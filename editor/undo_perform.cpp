// Performing a group: its items undone from last to first, the touched paragraphs (or the whole
// document) formatted again after them (and before an item that needs the layout to match the
// items undone before it), and the caret put back where the command found it.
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

// The drawing items of the range's paragraphs (and those next to them) in the layout as it
// stands.
void PlaceOnLayout(TZTPerformRange& r, TZTEditZTData& data) {
  if (data.DrawItems.Count() == 0 || data.ItemCount() == 0) return;
  Integer offs = 0;
  Item2DrawItem(data, r.MinStart, 1, r.StartDI, offs, ztdpBetterBelow);
  Item2DrawItem(data, std::max<Integer>(r.MaxEnd, 0), 1, r.EndDI, offs, ztdpBetterBelow);
  if (r.StartDI < 0) r.StartDI = 0;
  if (r.EndDI < 0) r.EndDI = data.DrawItems.Count() - 1;
  GetParaBoundsEx(data, r.StartDI, r.EndDI, r.StartDI, r.EndDI, true);
}

// The range of the items high down to low, performed in that order.
TZTPerformRange CollectRange(TZTUndoInfos& group, Integer high, Integer low, TZTEditZTData& data) {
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
  bool itemsComeOrGo = false;
  for (Integer i = high; i >= low; --i) {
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
    itemsComeOrGo = itemsComeOrGo || a != 0;
  }
  if (r.MaxEnd < r.MinStart) std::swap(r.MinStart, r.MaxEnd);
  if (r.MinStart < 0) r.MinStart = 0;
  if (r.MaxEnd < r.MinStart) r.MaxEnd = r.MinStart;
  if (r.MaxEnd + r.Added < r.MinStart) r.MaxEnd = r.MinStart - r.Added;
  if (r.MaxEnd >= data.ItemCount()) r.MaxEnd = data.ItemCount() - 1;
  // Items that come or go may start or end a paragraph: the lines after them in its paragraph go
  // into another one, with other indents (a list's), and are laid out and judged again as well.
  if (itemsComeOrGo && r.MaxEnd >= 0) {
    Integer first = 0, last = 0;
    data.ExpandToPara(r.MaxEnd, r.MaxEnd, first, last);
    r.MaxEnd = last;
  }
  PlaceOnLayout(r, data);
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

// The items of a group undone one after another with no layout between them, from High down to
// Low, and what laying out what they changed needs. A group is performed in one run unless an
// item needs the document laid out as the items before it left it: a new run starts there.
struct TZTRun {
  Integer High = 0, Low = 0;
  TZTPerformRange r;
  std::vector<const void*> NumberedBefore;
  bool JudgeRange = false;
  Integer LastBefore = 0, RangeWidthBefore = 0;
  bool FullReformat = false;
};

// The item below high that needs the document laid out before it; the run from high ends above
// it (-1 when none does).
Integer NextLayoutNeed(TZTUndoInfos& group, Integer high) {
  for (Integer i = high - 1; i >= 0; --i)
    if (group.Infos(i)->RequiresFormattedDocBefore()) return i;
  return -1;
}

TZTRun StartRun(TZTUndoInfos& group, Integer high, TZTEditZTData& data, bool reformat) {
  TZTRun run;
  run.High = high;
  run.Low = NextLayoutNeed(group, high) + 1;
  run.r = CollectRange(group, high, run.Low, data);
  // List markers that come or go (with the rows of a table) renumber those after them, whose
  // widths change outside the range.
  // So do numbered sequences and notes, also when the same ones only change places (a move).
  run.NumberedBefore = NumberedItems(data);
  // The items judge each their own width; several of a run may narrow the paragraphs that made
  // the document as wide as it is only together (a list taken back from a paragraph and a
  // table), so the touched paragraphs are also judged as a whole.
  run.JudgeRange = reformat && run.r.NeedFormat && data.DrawItems.Count() > 0 && data.ItemCount() > 0;
  run.LastBefore = std::min(run.r.MaxEnd, data.ItemCount() - 1);
  if (run.JudgeRange) run.RangeWidthBefore = data.MinParaSectionsWidth(run.r.MinStart, run.LastBefore);
  return run;
}

// The run from high on after the run before it performed a cell's history in the cell's editor,
// which laid the document out anew with the cell's change (a table grown wider rewraps the text
// before it): its range lies on that layout, while the numbers before the cell's change, and
// whether the change asks for the whole document, still count.
TZTRun ResumeRun(TZTUndoInfos& group, Integer high, const TZTRun& before, TZTEditZTData& data, bool reformat) {
  TZTRun run = StartRun(group, high, data, reformat);
  run.NumberedBefore = before.NumberedBefore;
  run.FullReformat = before.FullReformat;
  run.r.NeedFormat = run.r.NeedFormat || before.r.NeedFormat;
  return run;
}

// Lays out what the items of the run changed (with reformatting on): the touched paragraphs, or
// the whole document when its width or the numbers of its lists, notes or sequences changed.
void FinishRun(TZTRun& run, TZTEditZTData& data, bool reformat) {
  TZTPerformRange& r = run.r;
  data.AdjustInItemsRange(r.MinStart);
  data.AdjustInItemsRange(r.MaxEnd);
  if (data.ItemCount() > 0) {
    data.ExpandToParaSection(r.MinStart, r.MaxEnd, r.MinStart, r.MaxEnd);
    if (run.JudgeRange && !run.FullReformat) {
      // The items of the range as the run left them.
      const Integer last = std::clamp<Integer>(run.LastBefore + r.Added, r.MinStart, data.ItemCount() - 1);
      const Integer rangeWidthAfter = data.MinParaSectionsWidth(r.MinStart, std::max(last, r.MaxEnd));
      run.FullReformat = rangeWidthAfter != run.RangeWidthBefore &&
                         (run.RangeWidthBefore >= data.DocumentWidth || rangeWidthAfter > data.DocumentWidth);
    }
    // The restored words are checked for spelling again.
    for (Integer k = r.MinStart; k <= r.MaxEnd && k < data.ItemCount(); ++k)
      data.GetItem(k)->ClearLiveSpellingResult();
    data.LaterSetBackLiveSpellingTo(r.MinStart, 0, false);
  }
  if (reformat && r.NeedFormat && data.DrawItems.Count() > 0) {
    const bool renumbered = NumberedItems(data) != run.NumberedBefore;
    // New numbers in a table's cells change the cells' lines under the columns the table had:
    // the tables lay their cells out anew then rather than keep their last layout.
    if (renumbered ||
        (run.FullReformat && CalculateMinDocWidthPlus(data, 0, nullptr, nullptr) != data.DocumentWidth))
      data.Format(renumbered, false);
    else
      FormatParas(data, r.StartDI, r.EndDI, r.Added);
  }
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
  Integer i = Count() - 1;
  TZTRun run = StartRun(*this, i, ZTData, Reformat);
  bool superFormat = run.r.SuperFormat;
  Integer depth = 0, savedWidth = 0;
  // The document's own items were recorded with no editor open in place: one that an item of
  // the group opened (a cell's part of a move between a cell and the text holding it) closes
  // before them, and they lay out and place the caret as they did.
  bool openedInplace = false;
  // Without reformatting the full-reformat answers are not read.
  auto measuring = std::make_unique<TZTEditZTData::TZTWidthMeasuring>(ZTData, Reformat);
  try {
    for (; i >= 0; --i) {
      TZTUndoInfo* info = Infos(i);
      // An item that needs the document laid out before it (a cell's history handed back, which
      // opens the cell's editor over the laid-out table) has what the items before it changed
      // laid out first; the layout was current before the group.
      if (info->RequiresFormattedDocBefore()) {
        measuring.reset();  // formatting measures on its own
        if (openedInplace) PlaceOnLayout(run.r, ZTData);  // the cell's editor laid it out
        if (i < run.High) FinishRun(run, ZTData, Reformat);
        if (!Reformat || ZTData.DrawItems.Count() == 0) ZTData.Format(false, false);
        run = StartRun(*this, i, ZTData, Reformat);
        superFormat = superFormat || run.r.SuperFormat;
        measuring = std::make_unique<TZTEditZTData::TZTWidthMeasuring>(ZTData, Reformat);
      }
      if (depth == 0)
        run.FullReformat = Reformat && run.r.NeedFormat && (run.FullReformat || info->RequiresFullReformat1(ZTData));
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
      if (info->OpensInplaceEditor()) {
        openedInplace = true;
      } else if (openedInplace) {
        if (ZTData.GetInplaceEditor()) ZTData.DestroyInplaceEditor();
        openedInplace = false;
        measuring.reset();
        run = ResumeRun(*this, i, run, ZTData, Reformat);
        superFormat = superFormat || run.r.SuperFormat;
        measuring = std::make_unique<TZTEditZTData::TZTWidthMeasuring>(ZTData, Reformat);
      }
      info->Undo(ZTData);
      if (depth == 0)
        run.FullReformat = Reformat && run.r.NeedFormat && (run.FullReformat || info->RequiresFullReformat2(ZTData));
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
  const bool formatted = ZTData.DrawItems.Count() > 0;
  // A cell's history performed last left the layout its editor made.
  if (openedInplace) PlaceOnLayout(run.r, ZTData);
  FinishRun(run, ZTData, Reformat);
  // With reformatting locked the layout no longer matches the items: whoever formats places
  // the caret, repaints and tells a hosting page-layout editor.
  const bool laidOut = Reformat || !run.r.NeedFormat;
  if (formatted && laidOut && !ZTData.GetInplaceEditor())
    DoSetSelectionBounds(ZTData, CaretItemNo, CaretOffs, CaretItemNo, CaretOffs);
  ZTData.Invalidate();
  if (superFormat)
    if (auto* root = dynamic_cast<TCustomZTFormattedData*>(ZTData.GetAbsoluteRootData()))
      root->Format_(true, true, true, 0, nullptr, false, true, false, false, false);
  if (laidOut) ZTData.DoAfterFormatAndCaretPositioning(true);
}

}  // namespace zt
