// Table row and cell properties of the RTF reader. A row keeps its cell records in order; the
// last one is the pending cell that border and cell words change until `cellx` closes it. A row
// keeps at most kRTFMaxRowCells cells: a `cellx` past that closes no new cell.
//
// Copies of a row share their cell records until one of them changes a cell (the change makes a
// private copy of that cell first), so copying a row for a group costs no cell copies.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "interchange/rtf/rtf_borders.h"
#include "interchange/rtf/rtf_types.h"

namespace zt {

constexpr int kRTFMaxRowCells = 512;

// Copies keep every field, the percentage flag too, so that a group between a cell's width
// unit and its width does not lose the unit.
struct TZTRTFCellProperties {
  TZTRTFCellMerge FHMerge = rtf_cm_None;
  TZTRTFCellMerge FVMerge = rtf_cm_None;
  bool InvertWidth = false;
  Integer FBestWidth = 0;
  TColor FColor = kRTFNoColor;
  TZTRTFVAlign FVAlign = rtf_val_Top;
  TZTRTFParaBorder FBorder;
  TZTRTFSide FCurBorderSide = rtf_side_Left;
  Integer FRightBoundaryTw = 0;
  TColor ForeColor = 0;
  TZTRTFCellTextFlow FTextFlow = rtf_cf_Normal;
  Integer Shading = 0;
  Integer BestHeightTw = 0;
};

using TZTRTFCellPropsList = std::vector<std::shared_ptr<TZTRTFCellProperties>>;

struct TZTRTFRowProperties {
  void Reset() { *this = TZTRTFRowProperties(); }
  Integer CellCount() const { return static_cast<Integer>(FCellProps.size()); }
  const TZTRTFCellProperties& Cells(Integer index) const { return *FCellProps[static_cast<std::size_t>(index)]; }
  // The pending (last) cell record, private to this row; nullptr when the row has none.
  TZTRTFCellProperties* PendingCell();
  // Closes the pending cell and starts a new one; false when the row is full.
  bool AddPendingCell();
  // At `row`: drops the pending cell record no `cellx` closed and applies the cells' shading.
  void FinishCells();

  bool InvertWidth = false;
  bool FHeading = false;
  bool FLastRow = false;
  Integer FGapHTw = 0;
  Integer FLeftTw = 0;
  Integer FHeightTw = 0;
  Integer FBestWidth = 0;
  TZTRTFParaBorder FBorder;
  TZTRTFSide FCurBorderSide = rtf_side_Left;
  TZTRTFCellPropsList FCellProps = TZTRTFCellPropsList(1, std::make_shared<TZTRTFCellProperties>());
  bool NewCellProps = true;
  bool AssumedLastCell = true;
  TZTRTFAlignment FAlignment = rtf_al_Left;
  bool FAlignmentDefined = false;
  bool ZentrovaSpecial = false;
  std::array<Integer, 4> FPaddingTw{};
  std::array<Integer, 4> FSpacingTw{};
  std::array<bool, 4> FUsePadding{};
  std::array<bool, 4> FUseSpacing{};
};

// Row definitions written ahead of their rows. LibreOffice defines a nested row that holds a
// deeper table in the deeper row's group of nested-row words: that group holds several `trowd`,
// the enclosing rows' first (outermost first) and its own last, and the enclosing row later ends
// with a group that defines nothing. Each such definition waits here for the row end of its
// level.
class TZTRTFRowsDefinedAhead {
 public:
  // The definition that a later `trowd` of the same group replaces.
  void Defer(const TZTRTFRowProperties& row) { deferred_.push_back(row); }
  // A row of nesting `level` (1 the outermost) ends: the definitions its group deferred go to the
  // enclosing levels, and the one waiting for this level is handed over (and forgotten).
  std::optional<TZTRTFRowProperties> RowEnds(Integer level);
  void Clear();

 private:
  std::vector<TZTRTFRowProperties> deferred_;
  std::vector<std::optional<TZTRTFRowProperties>> byLevel_;  // index: nesting level
};

}  // namespace zt
