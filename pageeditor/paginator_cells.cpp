// Pagination of table cells: a row that does not fit, or a cell spanning rows that a page break
// between rows goes through, is cut between the lines of its cells. The keep rules of a cut are
// the printed documents' (TZTLineCuts).
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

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

// The lowest bottom of drawing items from..to - 1 (floating boxes' included).
Integer BottomOf(const TZTDrawLines& items, Integer from, Integer to) {
  Integer bottom = 0;
  for (Integer x = from; x < to && x < items.Count(); ++x)
    bottom = std::max(bottom, items[x]->GetObjectTop() + items[x]->GetObjectHeight());
  return bottom;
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

const std::vector<TZTCellCut>* TNMBPaginator::PageStartCuts() const {
  const auto at = static_cast<std::size_t>(i);
  return p.PageStartTableItem[at] == S.ItemNo ? &p.PageTopCut[at].Cells : nullptr;
}

namespace {

const TZTCellCut* StartOf(const std::vector<TZTCellCut>* from, Integer row, Integer col) {
  if (from)
    for (const TZTCellCut& c : *from)
      if (c.Row == row && c.Col == col) return &c;
  return nullptr;
}

// The table that drawing item i of a cell's document is, or nullptr.
TZTTableItemInfo* TableLineAt(TCustomZTFormattedData& data, Integer i) {
  TCustomZTItemInfo* item = data.GetItem(data.DrawItems[i]->ItemNo);
  return item->StyleNo == ztsnTable ? dynamic_cast<TZTTableItemInfo*>(item) : nullptr;
}

}  // namespace

bool TNMBPaginator::CutCells(const TZTTableItemInfo& table, Integer tableTop, const std::vector<TCutCell>& cells,
                             const std::vector<TZTCellCut>* from, Integer limit, bool forced, TNMBTableCut& cut) {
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
    const TZTCellCut* start = StartOf(from, c.Row, c.Col);
    const Integer first = std::min(start ? start->DrawItemNo : 0, items.Count());
    Integer next = FirstBelow(items, first, limit - origin);
    if (next < items.Count()) {
      const TZTLineCuts lineCuts(*data);
      const Integer line = lineCuts.LineStartOf(next);
      // A table the edge goes through is cut between its rows (or its cells' lines) as well.
      if (TZTTableItemInfo* nested = line >= first ? TableLineAt(*data, line) : nullptr) {
        const TZTDrawLineInfo* d = items[line];
        const TZTNestedCut* nestedFrom = start && start->DrawItemNo == line ? start->Inner.get() : nullptr;
        TZTNestedCut inner;
        Integer innerTop = 0;
        if (CutNestedTable(*nested, origin + d->Top, d->GetObjectHeight(), nestedFrom, limit, forced && line == first,
                           inner, innerTop)) {
          cut.Cells.push_back({c.Row, c.Col, line, std::make_shared<const TZTNestedCut>(std::move(inner))});
          cut.Top = std::min(cut.Top, innerTop);
          continue;
        }
      }
      Integer brk = lineCuts.KeptBreak(first, next);
      if (brk <= first && forced) brk = lineCuts.LineStartOf(next);
      if (brk > first) brk = lineCuts.BreakAboveFloats(first, brk);
      if (brk <= first && forced) {
        // The first line shown is taller than the room: it stands on the page all the same.
        brk = lineCuts.NextLineStart(first);
        overflowBottom = std::max(overflowBottom, origin + BottomOf(items, first, brk));
      }
      next = std::max(brk, first);
      if (next == first) begins = false;
      if (next < items.Count()) cut.Top = std::min(cut.Top, origin + LineTopOf(items, next));
    }
    cut.Cells.push_back({c.Row, c.Col, next, nullptr});
  }
  return begins;
}

bool TNMBPaginator::CutNestedTable(TZTTableItemInfo& table, Integer top, Integer height, const TZTNestedCut* from,
                                   Integer limit, bool forced, TZTNestedCut& cut, Integer& cutTop) {
  const Integer rowCount = table.RowCount();
  if (rowCount == 0) return false;
  const Integer spacing = table.PixelsY(table.CellVSpacing());
  auto rowBottom = [&](Integer x) { return x + 1 < rowCount ? top + RowTop(table, x + 1) - spacing : top + height; };
  const std::vector<TZTCellCut>* starts = from ? &from->Cells : nullptr;
  // The page goes on at row x, cutting the cells that reach into it from above at the limit.
  auto goOnAt = [&](Integer x) {
    cut = TZTNestedCut{x, false, {}};
    cutTop = top + RowTop(table, x);
    const std::vector<TCutCell> crossing = CellsCrossing(table, x - 1);
    if (crossing.empty()) return;
    TNMBTableCut made{false, cutTop, {}, {}};
    CutCells(table, top, crossing, starts, limit, false, made);
    for (const TCutCell& c : crossing) c.Cell->MarkCutByPage();
    cut.Cells = std::move(made.Cells);
    cutTop = made.Top;
  };
  const Integer r0 = from ? std::clamp<Integer>(from->Row, 0, rowCount - 1) : 0;
  for (Integer r = r0; r < rowCount; ++r) {
    if (rowBottom(r) <= limit) continue;
    // Nothing of the table is on the page above this row: a forced cut shows a line of it at least.
    const bool opens = r == r0;
    const std::vector<TCutCell> cells = CellsCovering(table, r);
    TNMBTableCut made{true, std::numeric_limits<Integer>::max(), {}, {}};
    const bool begins = CutCells(table, top, cells, starts, limit, forced && opens, made);
    const bool goesOn = made.Top != std::numeric_limits<Integer>::max();
    if (!(forced && opens) && !(begins && goesOn)) {
      if (opens) return false;
      goOnAt(r);
      return true;
    }
    for (const TCutCell& c : cells) c.Cell->MarkCutByPage();
    if (goesOn) {
      cut = TZTNestedCut{r, true, std::move(made.Cells)};
      cutTop = made.Top;
      return true;
    }
    // Nothing but the row's box goes on.
    if (r + 1 >= rowCount) return false;
    goOnAt(r + 1);
    return true;
  }
  return false;
}

TNMBPaginator::TRowCut TNMBPaginator::CutRow(TZTTableItemInfo& table, Integer x, Integer limit, bool forced,
                                             TNMBTableCut& cut) {
  const std::vector<TCutCell> cells = CellsCovering(table, x);
  TNMBTableCut made{true, std::numeric_limits<Integer>::max(), {}, {}};
  const bool begins = CutCells(table, lines[j]->Top, cells, PageStartCuts(), limit, forced, made);
  const bool goesOn = made.Top != std::numeric_limits<Integer>::max();
  if (!forced && (!begins || !goesOn)) return TRowCut::Refused;
  // The row's box is cut: its cells' content at the top, where the cut counted it.
  for (const TCutCell& c : cells) c.Cell->MarkCutByPage();
  if (!goesOn) return TRowCut::Whole;
  cut = std::move(made);
  return TRowCut::Cut;
}

}  // namespace nmb
