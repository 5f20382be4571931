// The lookups of a grid's main cells made for passes over many slots (the sweep, a row's main
// cells at once, the rows covered from above, the cells covering a row) held against
// GetMainCell, which walks left and up for one slot: on any grid they must give what it gives.
#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "tables/table_main_cell_sweep.h"

namespace zt::table_test {

// How often the lookups found a main cell in a row above the slot's: a grid that has none
// leaves the walk upwards untried.
struct TMainCellLookupCount {
  Integer FromAbove = 0;
  Integer RowsCoveredFromAbove = 0;
};

// The cells GetMainCell gives for the slots of row r in the grid's columns, each at the slot
// that is its own, left to right.
inline std::vector<TZTSlotMainCell> WalkedCellsCovering(const TZTTableRows& rows, Integer r) {
  std::vector<TZTSlotMainCell> cells;
  for (Integer c = 0; c < std::min(rows[r]->SlotCount(), rows.ColCount()); ++c) {
    Integer mr = 0, mc = 0;
    TZTTableCellData* cell = rows.GetMainCell(r, c, mr, mc);
    if (cell && mc == c) cells.push_back({cell, mr, mc});
  }
  return cells;
}

// The first slot or row on which a lookup answers otherwise than GetMainCell, as
// "what (r,c): answer vs walked answer"; empty when none does. The rows are asked of the rows
// covered from above in an order shuffled by seed, and of the cells covering a row first from
// the top down, then in that order.
inline std::string FirstMainCellDifference(const TZTTableRows& rows, unsigned seed = 1,
                                           TMainCellLookupCount* count = nullptr) {
  auto slot = [](const char* what, Integer r, Integer c, const TZTTableCellData* cell, Integer mr, Integer mc,
                 const TZTTableCellData* walked, Integer wr, Integer wc) {
    auto answer = [](const TZTTableCellData* x, Integer xr, Integer xc) {
      return std::to_string(xr) + "," + std::to_string(xc) + (x ? "" : " none");
    };
    return std::string(what) + " (" + std::to_string(r) + "," + std::to_string(c) + "): " + answer(cell, mr, mc) +
           " vs " + answer(walked, wr, wc);
  };
  TZTMainCellSweep sweep(rows);
  for (Integer r = 0; r < rows.RowCount(); ++r) {
    const std::vector<TZTSlotMainCell> ofRow = MainCellsOfRow(rows, r);
    if (static_cast<Integer>(ofRow.size()) != rows[r]->SlotCount())
      return "row " + std::to_string(r) + ": " + std::to_string(ofRow.size()) + " answers for " +
             std::to_string(rows[r]->SlotCount()) + " slots";
    for (Integer c = 0; c < rows[r]->SlotCount(); ++c) {
      Integer wr = 0, wc = 0, sr = 0, sc = 0;
      const TZTTableCellData* walked = rows.GetMainCell(r, c, wr, wc);
      const TZTTableCellData* swept = sweep.MainCell(r, c, sr, sc);
      if (swept != walked || sr != wr || sc != wc) return slot("sweep", r, c, swept, sr, sc, walked, wr, wc);
      const TZTSlotMainCell& m = ofRow[static_cast<std::size_t>(c)];
      if (m.Cell != walked || m.Row != wr || m.Col != wc)
        return slot("row", r, c, m.Cell, m.Row, m.Col, walked, wr, wc);
      if (count && walked && wr < r) ++count->FromAbove;
    }
  }
  std::vector<Integer> order(static_cast<std::size_t>(rows.RowCount()));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(seed));
  TZTRowsCoveredFromAbove covered(rows);
  for (const Integer r : order) {
    bool walked = false;
    for (Integer c = 0; c < std::min(rows[r]->SlotCount(), rows.ColCount()) && !walked; ++c) {
      Integer mr = 0, mc = 0;
      walked = !rows[r]->Cells(c) && rows.GetMainCell(r, c, mr, mc) && mr < r;
    }
    if (covered.Covered(r) != walked)
      return "covered from above, row " + std::to_string(r) + ": " + (walked ? "no" : "yes") + " vs " +
             (walked ? "yes" : "no");
    if (count && walked) ++count->RowsCoveredFromAbove;
  }
  TZTCoveringCells covering(rows);
  std::vector<Integer> asked(order.size());
  std::iota(asked.begin(), asked.end(), 0);
  asked.insert(asked.end(), order.begin(), order.end());
  for (const Integer r : asked) {
    const std::vector<TZTSlotMainCell> found = covering.OfRow(r), walked = WalkedCellsCovering(rows, r);
    const auto [f, w] = std::mismatch(found.begin(), found.end(), walked.begin(), walked.end(),
                                      [](const TZTSlotMainCell& a, const TZTSlotMainCell& b) {
                                        return a.Cell == b.Cell && a.Row == b.Row && a.Col == b.Col;
                                      });
    if (f != found.end() || w != walked.end()) {
      auto at = [](const std::vector<TZTSlotMainCell>& cells, auto it) {
        return it == cells.end() ? std::string("none") : std::to_string(it->Row) + "," + std::to_string(it->Col);
      };
      return "covering cells, row " + std::to_string(r) + ": " + std::to_string(found.size()) + " cells vs " +
             std::to_string(walked.size()) + ", the first difference " + at(found, f) + " vs " + at(walked, w);
    }
  }
  return "";
}

}  // namespace zt::table_test
