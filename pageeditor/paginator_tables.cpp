// Pagination of tables: splitting a table between rows at a page break, the heading rows
// repeated on continuation pages, and the footnotes inside table cells.
#include <algorithm>

#include "pageeditor/nimbara_edit.h"
#include "pageeditor/paginator.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// A row that shares a slot with a cell from an earlier row cannot start a page slice.
bool RowCoveredFromAbove(const TZTTableItemInfo& table, Integer row) {
  const TZTTableRows& rows = table.Rows();
  for (Integer col = 0; col < rows.ColCount(); ++col) {
    if (rows[row]->Cells(col)) continue;
    Integer mr = 0, mc = 0;
    if (rows.GetMainCell(row, col, mr, mc) && mr < row) return true;
  }
  return false;
}

// Every slot of the row holds a cell of its own (no merged cell of any row reaches into it).
bool RowStandsAlone(const TZTTableItemInfo& table, Integer row) {
  const TZTTableRows& rows = table.Rows();
  for (Integer col = 0; col < rows.ColCount(); ++col)
    if (!rows[row]->Cells(col)) return false;
  return true;
}

}  // namespace

void TNMBPaginator::DocumentNotes(TCustomZTData& data, bool renumber, TNoteSum& sum) {
  for (Integer itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
    TCustomZTItemInfo* item = data.GetItem(itemNo);
    if (item->StyleNo != ztsnFootnote && item->StyleNo != ztsnTable) continue;
    if (auto* note = dynamic_cast<TZTFootnoteItemInfo*>(item)) {
      if (renumber && pageReset) RenumberFootnote(note, k++, nullptr);
      sum.Height += note->Document()->NMBHeight;
      if (!sum.First) sum.First = note;
      sum.Last = note;
    } else if (auto* table = dynamic_cast<TZTTableItemInfo*>(item)) {
      const TNoteSum inner = TableNotes(*table, 0, table->RowCount() - 1, renumber);
      sum.Height += inner.Height;
      if (!sum.First) sum.First = inner.First;
      if (inner.Last) sum.Last = inner.Last;
    }
  }
}

TNMBPaginator::TNoteSum TNMBPaginator::TableNotes(TZTTableItemInfo& table, Integer fromRow, Integer toRow,
                                                  bool renumber) {
  TNoteSum sum;
  if (!hasFootnotes) return sum;
  const TZTTableRows& rows = table.Rows();
  for (Integer row = std::max(fromRow, 0); row <= toRow && row < rows.RowCount(); ++row)
    for (Integer col = 0; col < rows[row]->SlotCount(); ++col)
      if (TZTTableCellData* cell = rows[row]->Cells(col)) DocumentNotes(*cell, renumber, sum);
  return sum;
}

Integer TNMBPaginator::HeadingHeight(TZTTableItemInfo& table) const {
  const Integer h = table.HeadingRowCount();
  Integer mr = 0, mc = 0;
  const TZTTableCellData* cell = table.Rows().GetMainCell(h - 1, 0, mr, mc);
  if (!cell) return 0;
  Integer height = cell->Top() + cell->Height() + 2 * table.PixelsY(table.CellBorderWidth());
  if (h < table.RowCount()) height += table.PixelsY(table.CellVSpacing());
  return height;
}

// The table at S.ItemNo (drawing item j) does not fit: the page ends after the last row that
// fits, or before the table when not even its first row fits below other content. A first row
// taller than the page is placed alone. False when every row fits after all.
bool TNMBPaginator::SplitTable(TZTTableItemInfo& table) {
  const auto at = static_cast<std::size_t>(i);
  const TZTDrawLineInfo* d = lines[j];
  const Integer rowCount = table.RowCount();
  p.PageStartTableItem[at + 1] = p.PageStartTableRow[at + 1] = -1;
  const bool inside = p.PageStartTableItem[at] == S.ItemNo;
  const Integer r0 = inside ? std::max(p.PageStartTableRow[at], 0) : 0;
  const Integer h = table.HeadingRowCount();
  const bool headingUsable = h > 0 && h < rowCount && table.CanUseHeadingRowCount();
  const Integer Hh = r0 > 0 && headingUsable && r0 >= h ? HeadingHeight(table) : 0;
  // The heading rows repeated on this page already take their part of the page (PageHeader):
  // taking Hh off as well would end every continuation page a heading's height early.
  const Integer room = A - p.PageHeader[at];
  const Integer border = table.PixelsY(table.CellBorderWidth());

  Integer lastFit = -1, lastTy = 0, lastHy = 0;
  for (Integer r = r0; r < rowCount; ++r) {
    if (RowCoveredFromAbove(table, r)) continue;
    const TZTTableRow& row = *table.Rows()[r];
    Integer Hy = 0;
    const TZTTableCellData* first = nullptr;
    for (Integer col = 0; col < row.SlotCount(); ++col) {
      const TZTTableCellData* cell = row.Cells(col);
      if (!cell) continue;
      if (!first) first = cell;
      Hy = std::max(Hy, cell->Height());
    }
    Hy += border;
    Integer Ty = d->Top;
    if (r > 0)
      Ty += first ? first->Top() : 0;
    else
      Hy += first ? first->Top() : 0;
    if (r == rowCount - 1) Hy = d->GetObjectHeight() + d->Top - Ty;
    const Integer D = std::max(S.MaxPageH, Ty - S.MinTop);
    const Integer kBefore = k;
    const TNoteSum rowNotes = TableNotes(table, r, r, true);
    const Integer notes = S.TotalNoteHeight + (rowNotes.First && S.TotalNoteHeight == 0 ? 10 : 0) + rowNotes.Height;
    // A page-break-before on the page's first row has already been honoured.
    const bool rowBreak = row.PageBreakBefore() && !(AtPageStart && lastFit < 0);
    if (D + Hy + notes < room && !rowBreak) {
      AddNotes(rowNotes);
      S.MaxPageH = D;
      lastFit = r;
      lastTy = Ty;
      lastHy = Hy;
      AtPageStart = false;
      continue;
    }

    if (lastFit < 0 && !AtPageStart) {
      // Not even the first row fits below the page's other content: break before the table.
      k = kBefore;
      RecordTableEnds(j, true);
      p.PageHeader[at + 1] = 0;
      ClosePage(S.MinTop + std::min(S.Top - S.MinTop, A));
      StartNextPage(j, S.Top);
      return true;
    }
    bool nextInside = true;
    Integer nextRow = r, ty = lastTy, hy = lastHy;
    p.PageEndTableItem[at] = S.ItemNo;
    if (lastFit < 0) {
      // A row taller than the page: alone on it, with its footnotes; the next page starts at
      // the next row that stands alone.
      AddNotes(rowNotes);
      p.PageEndTableRow[at] = r;
      nextRow = -1;
      for (Integer next = r + 1; next < rowCount && nextRow < 0; ++next)
        if (RowStandsAlone(table, next)) nextRow = next;
      nextInside = nextRow >= 0;
      ty = Ty;
      hy = Hy;
    } else {
      k = kBefore;
      p.PageEndTableRow[at] = lastFit;
    }
    if (nextInside) {
      p.PageStartTableItem[at + 1] = S.ItemNo;
      p.PageStartTableRow[at + 1] = nextRow;
    }
    p.PageHeader[at + 1] = nextInside && headingUsable && nextRow >= h ? HeadingHeight(table) : 0;
    ClosePage(S.MinTop + std::min(ty + hy - S.MinTop, A));
    if (nextInside) {
      StartNextPage(j, Ty);
    } else {
      const Integer after = j + 1;
      StartNextPage(after, after < lines.Count() ? lines[after]->Top : Ty);
    }
    return true;
  }
  p.PageHeader[at] = Hh;
  return false;
}

}  // namespace nmb
