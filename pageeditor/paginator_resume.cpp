// Pagination after an edit: going on from a page start of the pagination before, and taking its
// pages over from where a page starts as one started there.
//
// What holds: the pass is a function of the line state at a page start and of the drawing items
// and items from there on. Before the changes both are as they were; past them the drawing items
// moved as a whole. So a page that starts past the changes with the state the page of the
// pagination before started with (moved the same way) is followed by that pagination's pages,
// moved. A page starting inside a table is never taken for either end: the pass that places a
// table anew clears the marks of the cells pages cut, and marks them again page by page.
#include <algorithm>

#include "pageeditor/nimbara_edit.h"
#include "pageeditor/paginator.h"

namespace nmb {

using namespace platform;
using namespace zt;

bool TNMBPaginator::Unchanged(const TNMBPaginated& previous, const TZTDrawLines::TChanges& changes) const {
  return !changes.All && previous.Valid && previous.Basis == made.Basis && previous.DrawItems == lines.Count() &&
         previous.Items == doc.ItemCount() && changes.Head >= lines.Count() && changes.Tail >= lines.Count() &&
         !c.FViewProperty->FreePosPage();
}

bool TNMBPaginator::GoOnFrom(const TNMBPaginated& previous, const TZTDrawLines::TChanges& changes) {
  if (changes.All || !previous.Valid || previous.Basis != made.Basis || previous.Pages < 2 ||
      c.FViewProperty->FreePosPage() || previous.Pages > p.Capacity())
    return false;
  const auto starts = p.PageStartDrawItemNo.begin();
  // The page the changes begin on, and the one before it: its last lines may go with them.
  const Integer touched = static_cast<Integer>(std::upper_bound(starts, starts + previous.Pages, changes.Head) - starts) - 1;
  Integer page = touched - 1;
  // A page that goes on with notes of the pages before depends on them, and one that keep rules
  // started before a line the changes reach depends on them: the pass starts before.
  while (page > 0 && (p.PageStartTableItem[static_cast<std::size_t>(page)] >= 0 ||
                      p.PageStartDrawItemNo[static_cast<std::size_t>(page)] >= changes.Head ||
                      p.PageBreakDrawItemNo[static_cast<std::size_t>(page)] >= changes.Head ||
                      !p.PageNoteCarry[static_cast<std::size_t>(page)].Empty()))
    --page;
  if (page <= 0) return false;
  before = std::make_unique<TNMBPageRecords>(p);
  beforePages = previous.Pages;
  for (Integer k = 0; k < beforePages; ++k)
    if (!p.PageNoteCarry[static_cast<std::size_t>(k)].Empty()) lastCarriedPage = k;
  resumePage = page;
  changed = changes;
  shift = TNMBPageShift{changes.TailShift, doc.ItemCount() - previous.Items, lines.Count() - previous.DrawItems};
  const auto at = static_cast<std::size_t>(page);
  i = page;
  S = p.PageStartState[at];
  P = j = p.PageStartDrawItemNo[at];
  pageStartItem = lines[P]->ItemNo;
  IsTable = IsTableItem(pageStartItem);
  return true;
}

bool TNMBPaginator::SameStart(const TNMBPageRecords& old, Integer page, const TNMBPageShift& by) const {
  const auto from = static_cast<std::size_t>(page), at = static_cast<std::size_t>(i);
  if (old.PageStartTableItem[from] >= 0 || old.PageHeader[from] != p.PageHeader[at] ||
      old.PageStartTableRow[from] != p.PageStartTableRow[at])
    return false;
  const TNMBItemInfo o = TNMBPageRecords::Shifted(old.PageStartState[from], by);
  return o.DrawItemNo == S.DrawItemNo && o.ItemNo == S.ItemNo && o.MinTop == S.MinTop && o.Top == S.Top &&
         o.MaxBottom == S.MaxBottom && o.MaxPageH == S.MaxPageH && o.ParaLine == S.ParaLine &&
         o.IsKeepNext == S.IsKeepNext && o.KeepParaCount == S.KeepParaCount && o.ParaRow == S.ParaRow &&
         o.KeepParaRow == S.KeepParaRow && o.TotalNoteHeight == S.TotalNoteHeight && o.StartNote == S.StartNote &&
         o.EndNote == S.EndNote;
}

bool TNMBPaginator::TakeOverRest() {
  const auto at = static_cast<std::size_t>(i);
  // Footnotes numbered page by page take their numbers from the pass: laying a note out again
  // anywhere drops its number, so every page after the changes is paginated again.
  if (pageReset && hasFootnotes) return false;
  if (j >= lines.Count() || j < lines.Count() - changed.Tail || p.PageStartTableItem[at] >= 0) return false;
  if (!p.PageNoteCarry[at].Empty()) return false;
  const TNMBPageRecords& old = *before;
  const auto starts = old.PageStartDrawItemNo.begin();
  const auto range = std::equal_range(starts + resumePage, starts + beforePages, j - shift.DrawItems);
  for (auto it = range.first; it != range.second; ++it) {
    const auto page = static_cast<Integer>(it - starts);
    // The pages taken over go on with no note of the pages before them.
    if (page <= lastCarriedPage || !SameStart(old, page, shift)) continue;
    const Integer pages = i + beforePages - page;
    p.EnsureIndex(pages);
    for (Integer from = page; from < beforePages; ++from)
      p.TakePage(old, static_cast<std::size_t>(from), static_cast<std::size_t>(i + from - page), shift);
    // The page closed last learns where the next one starts, as a page closed after it would
    // have told it.
    SetPreviousPageEnd();
    AdjustBottomForTables(i - 1, true);
    i = pages;
    p.PageStartItemNo[static_cast<std::size_t>(i)] = 0;
    return true;
  }
  return false;
}

}  // namespace nmb
