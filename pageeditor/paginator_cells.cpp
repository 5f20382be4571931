// Pagination of table cells: a row that does not fit, or a cell spanning rows that a page break
// between rows goes through, is cut between the lines of its cells. The keep rules of a cut are
// the printed documents' (TZTLineCuts).
#include <algorithm>
#include <limits>

#include "layout/line_cuts.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/paginator.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The top of the line starting at drawing item i (floating boxes of the line included).
Integer LineTopOf(const TZTDrawLines& items, Integer i) {
  Integer top = std::min(items[i]->Top, items[i]->GetObjectTop());
  for (Integer x = i + 1; x < items.Count() && !items[x]->FromNewLine; ++x)
    top = std::min(top, std::min(items[x]->Top, items[x]->GetObjectTop()));
  return top;
}

// The first drawing item from `first` on whose bottom lies below `limit` (the count when none).
Integer FirstBelow(const TZTDrawLines& items, Integer first, Integer limit) {
  for (Integer x = first; x < items.Count(); ++x)
    if (items[x]->GetObjectTop() + items[x]->GetObjectHeight() > limit) return x;
  return items.Count();
}

}  // namespace

std::vector<TNMBPaginator::TCutCell> TNMBPaginator::CellsCovering(const TZTTableItemInfo& table, Integer x) {
  return CoveringCells(table).OfRow(x);
}

std::vector<TNMBPaginator::TCutCell> TNMBPaginator::CellsCrossing(const TZTTableItemInfo& table, Integer x) {
  std::vector<TCutCell> cells;
  if (x + 1 >= table.RowCount()) return cells;
  for (const TCutCell& c : CellsCovering(table, x + 1))
    if (c.Row <= x) cells.push_back(c);
  return cells;
}

Integer TNMBPaginator::FirstShown(Integer row, Integer col) const {
  const auto at = static_cast<std::size_t>(i);
  if (p.PageStartTableItem[at] != S.ItemNo) return 0;
  for (const TZTCellCut& c : p.PageTopCut[at].Cells)
    if (c.Row == row && c.Col == col) return c.DrawItemNo;
  return 0;
}

bool TNMBPaginator::CutCells(const TZTTableItemInfo& table, const std::vector<TCutCell>& cells, Integer limit,
                             bool forced, TNMBTableCut& cut) const {
  const Integer tableTop = lines[j]->Top;
  const Integer pad = table.PixelsY(table.CellVPadding());
  bool begins = true;
  for (const TCutCell& c : cells) {
    auto* data = dynamic_cast<TCustomZTFormattedData*>(c.Cell->GetZTData());
    if (!data) continue;
    const Integer boxTop = tableTop + c.Cell->Top();
    if (c.Cell->GetRotation() != ztrotNone) {
      // Turned text has no lines across the page: the next page shows the next slice of its box.
      if (boxTop + c.Cell->Height() > limit) cut.Top = std::min(cut.Top, limit + 1);
      continue;
    }
    // A cut cell's content sits at the top of its box; an open editor's document has the
    // paddings for margins.
    const Integer origin = boxTop + (data == c.Cell ? pad : 0);
    const TZTDrawLines& items = data->DrawItems;
    const Integer first = std::min(FirstShown(c.Row, c.Col), items.Count());
    Integer next = FirstBelow(items, first, limit - origin);
    if (next < items.Count()) {
      const TZTLineCuts lineCuts(*data);
      Integer brk = lineCuts.KeptBreak(first, next);
      if (brk <= first && forced) brk = lineCuts.LineStartOf(next);
      if (brk > first) brk = lineCuts.BreakAboveFloats(first, brk);
      if (brk <= first && forced) brk = lineCuts.NextLineStart(first);
      next = std::max(brk, first);
      if (next == first) begins = false;
      if (next < items.Count()) cut.Top = std::min(cut.Top, origin + LineTopOf(items, next));
    }
    cut.Cells.push_back({c.Row, c.Col, next});
  }
  return begins;
}

TNMBPaginator::TRowCut TNMBPaginator::CutRow(TZTTableItemInfo& table, Integer x, Integer limit, bool forced,
                                             TNMBTableCut& cut) {
  const std::vector<TCutCell> cells = CellsCovering(table, x);
  TNMBTableCut made{true, std::numeric_limits<Integer>::max(), {}};
  const bool begins = CutCells(table, cells, limit, forced, made);
  const bool goesOn = made.Top != std::numeric_limits<Integer>::max();
  if (!forced && (!begins || !goesOn)) return TRowCut::Refused;
  // The row's box is cut: its cells' content at the top, where the cut counted it.
  for (const TCutCell& c : cells) c.Cell->MarkCutByPage();
  if (!goesOn) return TRowCut::Whole;
  cut = std::move(made);
  return TRowCut::Cut;
}

}  // namespace nmb
