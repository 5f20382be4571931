// Pagination of tables: splitting a table between rows at a page break, the heading rows
// repeated on continuation pages, and the footnotes inside table cells.
#include <algorithm>

#include "pageeditor/nimbara_edit.h"
#include "pageeditor/paginator.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

TZTCoveringCells& TNMBPaginator::CoveringCells(const TZTTableItemInfo& table) {
  return coveringCells.try_emplace(&table, table.Rows()).first->second;
}

bool TNMBPaginator::RowCoveredFromAbove(const TZTTableItemInfo& table, Integer row) {
  return CoveringCells(table).CoveredFromAbove(row);
}

void TNMBPaginator::DocumentNotes(TCustomZTData& data, bool renumber, TNoteSum& sum) {
  for (Integer itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
    TCustomZTItemInfo* item = data.GetItem(itemNo);
    if (item->StyleNo != ztsnFootnote && item->StyleNo != ztsnTable) continue;
    if (auto* note = dynamic_cast<TZTFootnoteItemInfo*>(item)) {
      if (renumber && pageReset) RenumberFootnote(note, k++, nullptr);
      sum.Height += Counted(*note);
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

Integer TNMBPaginator::RowTop(const TZTTableItemInfo& table, Integer row) {
  if (row < table.Fmt.RowStarts.Count()) return table.Fmt.RowStarts[row];
  Integer mr = 0, mc = 0;
  const TZTTableCellData* cell = table.Rows().GetMainCell(row, 0, mr, mc);
  return cell ? cell->Top() : 0;
}

// The table at S.ItemNo (drawing item j) does not fit: the page ends after the last row that
// fits, or before the table when not even its first row fits below other content. A row that does
// not fit is cut between its cells' lines when each cell can begin on the page (always when it
// opens the page); the next page goes on with the rest of it. Rows that a merged cell holds
// together go as one block; a block taller than a page is cut between its rows (and a row of it
// that does not fit, between its lines). False when every row fits after all.
bool TNMBPaginator::SplitTable(TZTTableItemInfo& table) {
  const auto at = static_cast<std::size_t>(i);
  const TZTDrawLineInfo* d = lines[j];
  const Integer rowCount = table.RowCount();
  p.PageStartTableItem[at + 1] = p.PageStartTableRow[at + 1] = -1;
  p.PageTopCut[at + 1] = TNMBTableCut{};
  const bool inside = p.PageStartTableItem[at] == S.ItemNo;
  const Integer r0 = inside ? std::max(p.PageStartTableRow[at], 0) : 0;
  // The page goes on with the rest of row r0, whose footnotes went to the page before.
  const bool restOfRow = inside && p.PageTopCut[at].InRow;
  const Integer h = table.HeadingRowCount();
  const bool headingUsable = h > 0 && h < rowCount && table.CanUseHeadingRowCount();
  const Integer Hh = r0 > 0 && headingUsable && r0 >= h ? HeadingHeight(table) : 0;
  // The heading rows repeated on this page already take their part of the page (PageHeader):
  // taking Hh off as well would end every continuation page a heading's height early.
  const Integer room = A - p.PageHeader[at];
  const Integer border = table.PixelsY(table.CellBorderWidth());
  const Integer spacing = table.PixelsY(table.CellVSpacing());
  const Integer tableBottom = d->Top + d->GetObjectHeight();
  // The bottom of row x's band (where the painter cuts the rows after it off).
  auto rowBottom = [&](Integer x) { return x + 1 < rowCount ? d->Top + RowTop(table, x + 1) - spacing : tableBottom; };
  auto noteSpace = [&](const TNoteSum& notes) {
    return S.TotalNoteHeight + (notes.First && S.TotalNoteHeight == 0 ? 10 : 0) + notes.Height;
  };
  // The footnotes of rows from..to that this page has not had yet.
  auto rowNotes = [&](Integer from, Integer to) {
    return TableNotes(table, restOfRow && from == r0 ? from + 1 : from, to, true);
  };
  // The lowest line bottom a page holds with these footnotes.
  auto lineLimit = [&](const TNoteSum& notes) { return S.MinTop + room - noteSpace(notes) - 1; };
  if (inside) AddCarriedNotes();

  Integer lastFit = -1, lastTy = 0, lastHy = 0;
  for (Integer r = r0, end = r0; r < rowCount; r = end) {
    const TZTTableRow& row = *table.Rows()[r];
    Integer Hy = 0;
    const TZTTableCellData* first = nullptr;
    for (Integer col = row.NextCellFrom(0); col < row.SlotCount(); col = row.NextCellFrom(col + 1)) {
      const TZTTableCellData* cell = row.Cells(col);
      if (!first) first = cell;
      Hy = std::max(Hy, cell->Height());
    }
    Hy += border;
    Integer Ty = d->Top;
    if (r > 0)
      Ty += RowTop(table, r);
    else
      Hy += first ? first->Top() : 0;
    if (restOfRow && r == r0) {
      // The row's rest, from the page's top.
      Hy = Ty + Hy - S.MinTop;
      Ty = S.MinTop;
    }
    // Rows r..end-1 go together: the rows below up to one that no cell from above reaches
    // into. The look stops at a page's height (the block is too tall for any page then).
    end = r + 1;
    bool tooTall = false;
    for (; end < rowCount && RowCoveredFromAbove(table, end); ++end)
      if (rowBottom(end - 1) - Ty >= room) {
        tooTall = true;
        break;
      }
    if (end == rowCount)
      Hy = tableBottom - Ty;
    else if (end - r > 1 || tooTall)
      Hy = std::max(Hy, rowBottom(end - 1) - Ty);
    const Integer D = std::max(S.MaxPageH, Ty - S.MinTop);
    const Integer kBefore = k;
    const TNoteSum blockNotes = rowNotes(r, end - 1);
    // A page-break-before on the page's first row has already been honoured.
    const bool rowBreak = row.PageBreakBefore() && !(AtPageStart && lastFit < 0);
    if (D + Hy + noteSpace(blockNotes) < room && !rowBreak) {
      AddNotes(blockNotes);
      S.MaxPageH = D;
      lastFit = r;
      lastTy = Ty;
      lastHy = Hy;
      AtPageStart = false;
      continue;
    }
    k = kBefore;

    const bool atStart = lastFit < 0 && AtPageStart;
    Integer endRow = lastFit, nextRow = r, bottom = lastTy + lastHy, nextTop = Ty;
    TNMBTableCut cut;
    bool rowCut = false;
    // Row x, which does not fit below the rows placed, cut between its lines (forced: it opens
    // the page); false when it waits for the next page.
    auto cutRow = [&](Integer x, bool forced) {
      const Integer kRow = k;
      const TNoteSum notes = rowNotes(x, x);
      Integer limit = lineLimit(notes);
      const TRowCut result = CutRow(table, x, limit, forced, cut);
      if (result == TRowCut::Refused) {
        k = kRow;
        return false;
      }
      // The footnotes referenced below the cut go on with their lines: the room they leave may
      // take more lines, as long as no more footnotes come with them.
      if (const Integer below = result == TRowCut::Cut ? HeightBelowCut(table, cut) : 0; below > 0) {
        TNMBTableCut wider;
        if (CutRow(table, x, limit + below, forced, wider) == TRowCut::Cut && HeightBelowCut(table, wider) >= below) {
          cut = std::move(wider);
          limit += below;
        }
      }
      AddNotes(notes);
      endRow = x;
      if (result == TRowCut::Cut) {
        rowCut = true;
        nextRow = x;
        bottom = limit;
      } else {
        // Nothing goes on but the row's box, cut at the page's bottom.
        nextRow = x + 1 < rowCount ? x + 1 : -1;
        bottom = rowBottom(x);
        nextTop = bottom + spacing;
      }
      return true;
    };
    if (!rowBreak && (end - r > 1 || tooTall) && Hy + noteSpace(blockNotes) >= room) {
      // A block no page can hold: its rows that fit stay here; the next page goes on with the
      // row after them, or with the rest of one cut between its lines.
      for (Integer x = r; x < end; ++x) {
        const Integer kRow = k;
        const TNoteSum notes = rowNotes(x, x);
        if (D + rowBottom(x) - Ty + noteSpace(notes) < room) {
          AddNotes(notes);
          endRow = x;
          bottom = rowBottom(x);
          nextRow = x + 1 < rowCount ? x + 1 : -1;
          nextTop = bottom + spacing;
          continue;
        }
        k = kRow;
        cutRow(x, x == r && atStart);
        break;
      }
    } else if (!rowBreak && end - r == 1) {
      cutRow(r, atStart);
    }

    if (endRow < 0) {
      // Not even the first row fits below the page's other content: break before the table.
      RecordTableEnds(j, true);
      p.PageHeader[at + 1] = 0;
      ClosePage(S.MinTop + std::min(S.Top - S.MinTop, A));
      StartNextPage(j, S.Top);
      return true;
    }
    const bool nextInside = nextRow >= 0;
    if (nextInside && !rowCut && nextRow > 0) {
      // Cells spanning rows that the break goes through keep the lines that end on the page;
      // the next page starts with the highest line left over.
      const std::vector<TCutCell> crossing = CellsCrossing(table, nextRow - 1);
      if (!crossing.empty()) {
        cut = TNMBTableCut{false, nextTop, {}, {}};
        CutCells(table, d->Top, crossing, PageStartCuts(), std::min(bottom, S.MinTop + room - 1), false, cut);
        for (const TCutCell& c : crossing) c.Cell->MarkCutByPage();
      }
    }
    if (rowCut || !cut.Cells.empty()) nextTop = cut.Top;
    if (nextInside) CarryNotesBelow(table, cut);
    p.PageEndTableItem[at] = S.ItemNo;
    p.PageEndTableRow[at] = endRow;
    if (nextInside) {
      p.PageStartTableItem[at + 1] = S.ItemNo;
      p.PageStartTableRow[at + 1] = nextRow;
      p.PageTopCut[at + 1] = std::move(cut);
    }
    p.PageHeader[at + 1] = nextInside && headingUsable && nextRow >= h ? HeadingHeight(table) : 0;
    ClosePage(S.MinTop + std::min(bottom - S.MinTop, A));
    if (nextInside) {
      StartNextPage(j, nextTop);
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
