/*
 * Builds and walks a table's grid, a list of rows whose slots hold a cell or null, and merges
 * cells or takes a merge apart again. GetMainCell resolves a covered slot by searching left and up
 * for the cell whose spans reach it. A merge goes from MergeCells through the checks in
 * CanMergeCells to a changer, and MergeCheckedCells then moves items and empties slots without
 * testing the layout again. If the absorbed cells were kept, SplitMergedCell can return them,
 * provided the merged cell's item list is as the merge left it.
 */
#include "tables/table_rows.h"

#include <algorithm>

#include "editor/edit_data.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "platform/ui/input_state.h"
#include "tables/table_item.h"

namespace zt {

// ---- Row.

TZTTableRow::TZTTableRow(Integer nCols, TZTTableRows* ARows, TCustomZTData* MainZTData)
    : TZTDataList(MainZTData), FRows(ARows) {
  // A negative nCols is raised to 0 for the capacity, and the loop then adds no cell.
  SetCapacity(std::max<Integer>(0, nCols));
  for (Integer i = 0; i < nCols; ++i) AddCell();
}

TCustomZTData* TZTTableRow::GetParentData() { return FRows ? FRows->FMainZTData : nullptr; }

void TZTTableRow::SetCell(Integer Col, TZTTableCellData* Cell) {
  Put(Col, static_cast<platform::TObject*>(Cell));
  // The cell may come from another row or from an undo item, so its link has to be renewed
  // whenever it enters a slot.
  if (Cell) Cell->LinkToRow(this);
}

TZTTableCellData* TZTTableRow::AddCell() {
  // The pointer owns the cell until the list has taken it, so a throwing Add does not leak it;
  // release then leaves the row as sole owner.
  auto cell = std::make_unique<TZTTableCellData>(this);
  Add(cell.get());
  return cell.release();
}

TZTTableCellData* TZTTableRow::InsertCell(Integer Index) {
  auto cell = std::make_unique<TZTTableCellData>(this);
  Insert(Index, cell.get());
  return cell.release();
}

TZTStyleLength TZTTableRow::GetBestHeight() const {
  TZTStyleLength best = 0;
  // A cell spanning several rows is passed over, as its height belongs to all of them and would
  // stretch this one.
  for (Integer c = 0; c < Count(); ++c)
    if (TZTTableCellData* cell = Cells(c); cell && cell->RowSpan() <= 1) best = std::max(best, cell->BestHeight());
  return best;
}

Integer TZTTableRow::GetHeight() const {
  Integer h = 0;
  for (Integer c = 0; c < Count(); ++c)
    if (TZTTableCellData* cell = Cells(c); cell && cell->RowSpan() <= 1) h = std::max(h, cell->GetCellHeight());
  // Without this a row holding nothing but covered slots or cells that span rows would have no
  // height.
  return h == 0 ? 10 : h;
}

// ---- Rows.

TZTTableRows::TZTTableRows(Integer nRows, Integer nCols, TCustomZTData* AMainZTData, TZTTableItemInfo* ATable)
    : FMainZTData(AMainZTData), FTable(ATable) {
  Reset(nRows, nCols);
}

TZTTableCellData* TZTTableRows::CellAt(Integer Row, Integer Col) const {
  if (Row < 0 || Row >= Count()) return nullptr;
  TZTTableRow* row = GetItems(Row);
  // The column is tested against this row's own slot count, so a row shorter than the others gives
  // nullptr and no list error.
  return Col >= 0 && Col < row->SlotCount() ? row->Cells(Col) : nullptr;
}

TZTEditZTData* TZTTableRows::EditorDocument() const { return dynamic_cast<TZTEditZTData*>(FMainZTData); }

TZTTableCellData& TZTTableRows::ExistingCellAt(Integer Row, Integer Col) const {
  TZTTableCellData* cell = CellAt(Row, Col);
  if (!cell) throw EZentrovaError(errInvalidRowOrColumnIndex);
  return *cell;
}

void TZTTableRows::Reset(Integer nRows, Integer nCols) {
  // The list owns its rows, so pointers to old rows and cells are dead after this.
  Clear();
  for (Integer r = 0; r < nRows; ++r) Add(nCols);
}

TZTTableRow* TZTTableRows::Add(Integer nCols) {
  auto row = std::make_unique<TZTTableRow>(nCols, this, FMainZTData);
  TZTList::Add(static_cast<platform::TObject*>(row.get()));
  return row.release();
}

TZTTableRow* TZTTableRows::AddEmptyRow(Integer nCols) {
  // The row starts with no cells because a reader brings its own; new ones would have to be freed
  // first.
  TZTTableRow* row = Add(0);
  row->SetCapacity(std::max<Integer>(0, nCols));
  for (Integer i = 0; i < nCols; ++i) row->InsertEmptySlot(i);
  return row;
}

TZTTableRow* TZTTableRows::Insert(Integer Index, Integer nCols) {
  auto row = std::make_unique<TZTTableRow>(nCols, this, FMainZTData);
  TZTList::Insert(Index, static_cast<platform::TObject*>(row.get()));
  return row.release();
}

// Each row is scanned left to its nearest cell, and that cell is taken if its spans reach the
// slot. With a cell at (1,1) spanning 3 columns and 2 rows, slot (2,3) finds no match in row 2,
// then in row 1 the cell at column 1 fits, as 3 - 1 < 3 and 2 - 1 < 2. One candidate per row is
// enough: in a sound grid no other cell can start between the covering cell and the slot.
TZTTableCellData* TZTTableRows::GetMainCell(Integer ARow, Integer ACol, Integer& MRow, Integer& MCol) const {
  if (ARow < 0 || ARow >= Count() || ACol < 0 || ACol >= GetItems(ARow)->SlotCount())
    throw EZentrovaError(errInvalidRowOrColumnIndex);
  MRow = ARow;
  MCol = ACol;
  if (TZTTableCellData* cell = GetItems(ARow)->Cells(ACol)) return cell;
  // Left along the row, then up; a row shorter than ACol + 1 (a broken grid) starts at its end.
  for (; MRow >= 0; --MRow) {
    TZTTableRow* row = GetItems(MRow);
    // A row without slots gives -1 here, which the test below turns into no cell.
    MCol = std::min(ACol, row->SlotCount() - 1);
    while (MCol > 0 && !row->Cells(MCol)) --MCol;
    TZTTableCellData* cell = MCol >= 0 ? row->Cells(MCol) : nullptr;
    if (cell && ACol - MCol < cell->ColSpan() && ARow - MRow < cell->RowSpan()) return cell;
  }
  MRow = MCol = -1;
  return nullptr;
}

void TZTTableRows::GetCellPosition(const TZTTableCellData* Cell, Integer& Row, Integer& Col) const {
  Row = Col = -1;
  for (Integer r = 0; r < Count(); ++r) {
    // The search compares pointers as TObject, the type under which SetCell stores them.
    const Integer c = GetItems(r)->IndexOf(static_cast<platform::TObject*>(const_cast<TZTTableCellData*>(Cell)));
    if (c >= 0) {
      Row = r;
      Col = c;
      return;
    }
  }
}

void TZTTableRows::Beep() const {
  TZTStyle* style = FMainZTData ? FMainZTData->GetZTStyle() : nullptr;
  if (style && style->UseSound()) platform::MessageBeep(platform::MB_OK);
}

// ---- Merging.

namespace {

// Clips the spans to the grid; False when there is nothing to merge; EZentrovaError for a span
// below 1; True when the top-left slot holds a cell smaller than the rectangle.
bool CheckMergeParams(const TZTTableRows& rows, Integer TopRow, Integer LeftCol, Integer& ColSpan, Integer& RowSpan) {
  if (TopRow < 0 || TopRow >= rows.RowCount() || LeftCol < 0 || LeftCol >= rows[TopRow]->SlotCount())
    throw EZentrovaError(errInvalidRowOrColumnIndex);
  // Subtracting TopRow, not adding the span to it, keeps a huge span from overflowing. In 5 rows,
  // TopRow 3 with RowSpan 4 is clipped to 2.
  RowSpan = std::min(RowSpan, rows.RowCount() - TopRow);
  ColSpan = std::min(ColSpan, rows[TopRow]->SlotCount() - LeftCol);
  // This comes before the range check, so 1 column by 0 rows counts as nothing to merge, while 3
  // columns by 0 rows raises the error.
  if (RowSpan <= 1 && ColSpan <= 1) return false;
  if (RowSpan < 1 || ColSpan < 1) throw EZentrovaError(errInvalidMergeParameters);
  TZTTableCellData* cell = rows[TopRow]->Cells(LeftCol);
  return cell && (cell->RowSpan() < RowSpan || cell->ColSpan() < ColSpan);
}

}  // namespace

bool TZTTableRows::HasCellsToMerge(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan) const {
  return CheckMergeParams(*this, TopRow, LeftCol, ColSpan, RowSpan);
}

bool TZTTableRows::CanMergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
                                 bool AllowMergeRC) const {
  // Clips the local copies of the spans, on which the loop bounds below depend.
  if (!CheckMergeParams(*this, TopRow, LeftCol, ColSpan, RowSpan)) return false;
  const TZTTableCellData* first = nullptr;
  bool twoCells = false;
  for (Integer r = TopRow; r < TopRow + RowSpan; ++r) {
    for (Integer c = LeftCol; c < LeftCol + ColSpan; ++c) {
      Integer mr = 0, mc = 0;
      TZTTableCellData* cell = GetMainCell(r, c, mr, mc);
      // A cell that sticks out of the rectangle on any side forbids the merge, since its remaining
      // slots would lose their cover.
      if (!cell || mr < TopRow || mc < LeftCol || mr + cell->RowSpan() > TopRow + RowSpan ||
          mc + cell->ColSpan() > LeftCol + ColSpan)
        return false;
      if (!first)
        first = cell;
      else if (cell != first)
        twoCells = true;
    }
  }
  if (AllowMergeRC) return twoCells;
  // After the merge every column (row) inside the rectangle must still start some cell.
  for (Integer c = LeftCol + 1; ColSpan > 1 && c < LeftCol + ColSpan; ++c) {
    // The merged cell itself starts the first column, so the test begins one further. Merging 2 x
    // 2 at the corner of a 2 x 2 grid fails, as nothing else starts column 1; in a 3 x 3 grid
    // (2,1) and (1,2) do for column 1 and row 1.
    bool starts = false;
    for (Integer r = 0; r < RowCount() && !starts; ++r)
      if ((r < TopRow || r >= TopRow + RowSpan) && CellAt(r, c)) starts = true;
    if (!starts) return false;
  }
  for (Integer r = TopRow + 1; RowSpan > 1 && r < TopRow + RowSpan; ++r) {
    bool starts = false;
    for (Integer c = 0; c < GetItems(r)->SlotCount() && !starts; ++c)
      if ((c < LeftCol || c >= LeftCol + ColSpan) && CellAt(r, c)) starts = true;
    if (!starts) return false;
  }
  return true;
}

TZTHTMLLength TZTTableRows::GetCombinedBestWidth(Integer TopRow, Integer LeftCol, Integer ColSpan,
                                                 Integer RowSpan) const {
  TZTHTMLLength result = 0;
  for (Integer r = TopRow; r < std::min(TopRow + RowSpan, RowCount()); ++r) {
    TZTHTMLLength sum = 0;
    for (Integer c = LeftCol; c < LeftCol + ColSpan; ++c) {
      TZTTableCellData* cell = CellAt(r, c);
      if (!cell) continue;
      const TZTHTMLLength w = cell->BestWidth();
      if (w > 0) {
        if (sum >= 0) sum += w;
      } else if (w < 0) {
        // The first percent width, held as a negative number, discards the absolute sum, and later
        // absolute widths are ignored. Widths 100, -20, 50, -30 give 100, -20, -20, -50.
        sum = sum > 0 ? w : sum + w;
      }
    }
    // A percent width beats an absolute one; among percents the larger, among absolutes the wider.
    if (sum < 0)
      result = result < 0 ? std::min(result, sum) : sum;
    else if (result >= 0)
      result = std::max(result, sum);
  }
  return result;
}

void TZTTableRows::MergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool AllowMergeRC,
                              bool ChangeBestWidth, TZTGridChanger* Changer) {
  // The check clips its span arguments in place, so it gets copies, and the clipped values are
  // what the changer receives.
  Integer cs = ColSpan, rs = RowSpan;
  // Tested apart from CanMergeCells, which also returns false here, so that having nothing to
  // merge stays silent.
  if (!CheckMergeParams(*this, TopRow, LeftCol, cs, rs)) return;
  if (!CanMergeCells(TopRow, LeftCol, cs, rs, AllowMergeRC)) {
    Beep();
    return;
  }
  TZTGridChanger direct;
  (Changer ? *Changer : direct).Merge(*this, TopRow, LeftCol, cs, rs, ChangeBestWidth);
}

void TZTTableRows::MergeCheckedCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
                                     bool ChangeBestWidth, std::vector<std::unique_ptr<TZTUndoMergeItem>>* Taken,
                                     platform::TObject* Keeper) {
  TZTTableCellData* merged = CellAt(TopRow, LeftCol);
  if (!merged || TopRow + RowSpan > RowCount()) throw EZentrovaError(errInvalidRowOrColumnIndex);
  // Must run before the loop, which empties the slots whose widths are combined.
  if (ChangeBestWidth) merged->SetBestWidth(GetCombinedBestWidth(TopRow, LeftCol, ColSpan, RowSpan));
  for (Integer r = TopRow; r < TopRow + RowSpan; ++r) {
    TZTTableRow* row = GetItems(r);
    for (Integer c = LeftCol; c < std::min(LeftCol + ColSpan, row->SlotCount()); ++c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell || cell == merged) continue;
      // A cell without data gives 0, so its empty item is not appended to the merged cell.
      const Integer given = cell->HasData(false) ? cell->ItemCount() : 0;
      if (given > 0) MoveCellItems(*cell, 0, *merged);
      if (Taken) {
        cell->Deselect(nullptr, false);
        cell->MovingToUndoList(Keeper);
        auto item = std::make_unique<TZTUndoMergeItem>();
        item->Row = r;
        item->Col = c;
        item->ItemCount = given;
        item->Cell.reset(cell);
        Taken->push_back(std::move(item));
        // The undo item owns the cell now; a pointer left in the slot would have the row free it a
        // second time.
        row->ClearSlot(c);
      } else {
        // The slot is emptied before the cell is freed, so the grid never holds a dangling
        // pointer.
        row->ClearSlot(c);
        delete cell;
      }
    }
  }
  merged->FColSpan = ColSpan;
  merged->FRowSpan = RowSpan;
}

void TZTTableRows::SplitMergedCell(Integer Row, Integer Col, Integer OldColSpan, Integer OldRowSpan,
                                   TZTHTMLLength OldBestWidth, std::vector<std::unique_ptr<TZTUndoMergeItem>> Taken) {
  TZTTableCellData* merged = CellAt(Row, Col);
  if (!merged) throw EZentrovaError(errInvalidRowOrColumnIndex);
  // All items are checked before the first one is put back, so a bad one raises the error with the
  // grid unchanged.
  for (const auto& item : Taken)
    if (!item->Cell || item->Row < 0 || item->Row >= RowCount() || item->Col < 0 ||
        item->Col >= GetItems(item->Row)->SlotCount() || GetItems(item->Row)->Cells(item->Col))
      throw EZentrovaError(errInvalidRowOrColumnIndex);
  // The merged cell got the cells' items in the order they were taken: the last one's are last.
  for (auto it = Taken.rbegin(); it != Taken.rend(); ++it) {
    // Going backwards makes each cell's items the tail of the list. If the merged cell had 2 items
    // and took 3 from A and 1 from B, B gets the items from 6 - 1 = 5 on, then A those from 5 - 3
    // = 2 on, and the first 2 stay.
    TZTUndoMergeItem& item = **it;
    TZTTableCellData* cell = item.Cell.release();
    // The cell is back in its row, and linked to it, before it is told of its return and receives
    // items.
    GetItems(item.Row)->SetCell(item.Col, cell);
    cell->MovingFromUndoList();
    if (item.ItemCount > 0) MoveCellItems(*merged, merged->ItemCount() - item.ItemCount, *cell);
  }
  merged->FColSpan = OldColSpan;
  merged->FRowSpan = OldRowSpan;
  merged->SetBestWidth(OldBestWidth);
}

}  // namespace zt
