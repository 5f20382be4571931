#include "interchange/rtf/rtf_row_props.h"

#include "interchange/rtf/rtf_para_props.h"

namespace zt {

bool TZTRTFRowProperties::AddPendingCell() {
  if (FCellProps.size() >= static_cast<std::size_t>(kRTFMaxRowCells)) return false;
  FCellProps.emplace_back();
  return true;
}

void TZTRTFRowProperties::FinishCells() {
  if (AssumedLastCell) {
    if (!FCellProps.empty()) FCellProps.pop_back();
    AssumedLastCell = false;
  }
  if (NewCellProps) {
    for (TZTRTFCellProperties& cell : FCellProps) {
      if (cell.Shading > 0) cell.FColor = RTFShadedColor(cell.FColor, cell.ForeColor, cell.Shading);
    }
    NewCellProps = false;
  }
}

}  // namespace zt
