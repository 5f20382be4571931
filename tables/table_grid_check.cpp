// The grid's invariants: what breaks them and how a broken grid (read from a file, or left by a
// faulty change) is made sound again.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tables/table_rows.h"

namespace zt {

namespace {

std::string Slot(Integer r, Integer c) { return "(" + std::to_string(r) + "," + std::to_string(c) + ")"; }

}  // namespace

std::vector<std::string> TZTTableRows::CheckGrid() const {
  std::vector<std::string> problems;
  const Integer rows = RowCount(), cols = ColCount();
  for (Integer r = 0; r < rows; ++r)
    if (GetItems(r)->SlotCount() != cols)
      problems.push_back("row " + std::to_string(r) + " has " + std::to_string(GetItems(r)->SlotCount()) +
                         " slots, row 0 has " + std::to_string(cols));
  // Which slots a cell covers (by the cells' own slots and spans).
  std::vector<bool> cover(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), false);
  std::set<const TZTTableCellData*> seen;
  for (Integer r = 0; r < rows; ++r) {
    const TZTTableRow* row = GetItems(r);
    for (Integer c = 0; c < row->SlotCount(); ++c) {
      const TZTTableCellData* cell = row->Cells(c);
      if (!cell) continue;
      const std::string at = "cell " + Slot(r, c);
      if (!seen.insert(cell).second) problems.push_back(at + " is also held by another slot");
      if (cell->GetRow() != row) problems.push_back(at + " is not linked to its row");
      if (cell->RowSpan() < 1 || cell->ColSpan() < 1) {
        problems.push_back(at + " has a span below 1");
        continue;
      }
      if (r + cell->RowSpan() > rows) problems.push_back(at + " spans rows below the grid");
      if (c + cell->ColSpan() > cols) problems.push_back(at + " spans columns right of the grid");
      for (Integer rr = r; rr < std::min(rows, r + cell->RowSpan()); ++rr) {
        for (Integer cc = c; cc < std::min(cols, c + cell->ColSpan()); ++cc) {
          const std::size_t i = static_cast<std::size_t>(rr) * cols + cc;
          if (cover[i])
            problems.push_back("slot " + Slot(rr, cc) + " is covered twice");
          else
            cover[i] = true;
          if ((rr != r || cc != c) && cc < GetItems(rr)->SlotCount() && GetItems(rr)->Cells(cc))
            problems.push_back("slot " + Slot(rr, cc) + " under cell " + Slot(r, c) + " holds a cell");
        }
      }
    }
  }
  for (Integer r = 0; r < rows; ++r)
    for (Integer c = 0; c < cols; ++c)
      if (!cover[static_cast<std::size_t>(r) * cols + c])
        problems.push_back("slot " + Slot(r, c) + " is covered by no cell");
  return problems;
}

std::vector<std::string> TZTTableRows::RepairGrid() {
  std::vector<std::string> repaired = CheckGrid();
  if (repaired.empty()) return repaired;
  const Integer rows = RowCount();
  // The widest row gives the column count; shorter rows get empty slots, filled below.
  Integer cols = 0;
  for (Integer r = 0; r < rows; ++r) cols = std::max(cols, GetItems(r)->SlotCount());
  for (Integer r = 0; r < rows; ++r)
    while (GetItems(r)->SlotCount() < cols) GetItems(r)->InsertEmptySlot(GetItems(r)->SlotCount());
  // Cells in row-major order claim the slots they span; a span stops at the grid's edge and
  // before a slot already claimed or held by another cell.
  std::vector<bool> claimed(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), false);
  auto isClaimed = [&](Integer r, Integer c) { return claimed[static_cast<std::size_t>(r) * cols + c]; };
  std::set<TZTTableCellData*> seen;
  for (Integer r = 0; r < rows; ++r) {
    TZTTableRow* row = GetItems(r);
    for (Integer c = 0; c < cols; ++c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell) continue;
      // (A slot under an earlier cell never holds one: that cell's span stopped before it.)
      if (!seen.insert(cell).second) {
        // A cell held twice stays with its first slot only.
        row->ClearSlot(c);
        continue;
      }
      cell->LinkToRow(row);
      Integer cs = std::clamp<Integer>(cell->ColSpan(), 1, cols - c);
      for (Integer k = 1; k < cs; ++k)
        if (isClaimed(r, c + k) || row->Cells(c + k)) cs = k;
      Integer rs = std::clamp<Integer>(cell->RowSpan(), 1, rows - r);
      for (Integer k = 1; k < rs; ++k) {
        bool free = true;
        for (Integer cc = c; cc < c + cs && free; ++cc)
          if (isClaimed(r + k, cc) || GetItems(r + k)->Cells(cc)) free = false;
        if (!free) rs = k;
      }
      cell->FColSpan = cs;
      cell->FRowSpan = rs;
      for (Integer rr = r; rr < r + rs; ++rr)
        for (Integer cc = c; cc < c + cs; ++cc) claimed[static_cast<std::size_t>(rr) * cols + cc] = true;
    }
  }
  // Slots no cell covers get new empty cells.
  for (Integer r = 0; r < rows; ++r)
    for (Integer c = 0; c < cols; ++c)
      if (!isClaimed(r, c)) GetItems(r)->SetCell(c, new TZTTableCellData(GetItems(r)));
  return repaired;
}

}  // namespace zt
