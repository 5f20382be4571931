/*
 * Keeps the cell records of a table row and hands finished row definitions to the nesting level
 * that needs them. Changes to a cell go through Private, so a copied row never sees another row's
 * edits. RowEnds files the deferred definitions first and then takes out the one for its own
 * level.
 */
#include "interchange/rtf/rtf_row_props.h"

#include "interchange/rtf/rtf_para_props.h"

namespace zt {

namespace {

// The cell, copied first when another row shares it.
TZTRTFCellProperties& Private(std::shared_ptr<TZTRTFCellProperties>& cell) {
  if (cell.use_count() > 1) cell = std::make_shared<TZTRTFCellProperties>(*cell);
  return *cell;
}

}  // namespace

TZTRTFCellProperties* TZTRTFRowProperties::PendingCell() {
  // Fetch this pointer anew after the row is copied: an old one would write into the record both
  // rows share.
  return FCellProps.empty() ? nullptr : &Private(FCellProps.back());
}

bool TZTRTFRowProperties::AddPendingCell() {
  if (FCellProps.size() >= static_cast<std::size_t>(kRTFMaxRowCells)) return false;
  FCellProps.push_back(std::make_shared<TZTRTFCellProperties>());
  return true;
}

void TZTRTFRowProperties::FinishCells() {
  if (AssumedLastCell) {
    if (!FCellProps.empty()) FCellProps.pop_back();
    AssumedLastCell = false;
  }
  if (NewCellProps) {
    for (std::shared_ptr<TZTRTFCellProperties>& shared : FCellProps) {
      // Unshaded cells are skipped before Private, so they stay shared.
      if (shared->Shading <= 0) continue;
      TZTRTFCellProperties& cell = Private(shared);
      cell.FColor = RTFShadedColor(cell.FColor, cell.ForeColor, cell.Shading);
    }
    NewCellProps = false;
  }
}

std::optional<TZTRTFRowProperties> TZTRTFRowsDefinedAhead::RowEnds(Integer level) {
  const Integer deferred = static_cast<Integer>(deferred_.size());
  if (level >= 0 && static_cast<std::size_t>(level) >= byLevel_.size())
    byLevel_.resize(static_cast<std::size_t>(level) + 1);
  for (Integer i = 0; i < deferred; ++i) {
    // The last deferred definition belongs just above `level`: at level 3 with two deferred, they
    // go to levels 1 and 2. Targets below 1 are dropped.
    const Integer target = level - deferred + i;
    if (target >= 1) byLevel_[static_cast<std::size_t>(target)] = std::move(deferred_[static_cast<std::size_t>(i)]);
  }
  deferred_.clear();
  if (level < 0) return std::nullopt;
  std::optional<TZTRTFRowProperties> waiting = std::move(byLevel_[static_cast<std::size_t>(level)]);
  byLevel_[static_cast<std::size_t>(level)].reset();
  return waiting;
}

void TZTRTFRowsDefinedAhead::Clear() {
  deferred_.clear();
  byLevel_.clear();
}

}  // namespace zt
