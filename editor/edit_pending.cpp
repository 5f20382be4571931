// The document side of the control's commands that do not exist yet: deletion, Enter, the
// caret keys and list renumbering. The control already dispatches to them; each leaves the
// document as it is, so that the undo lists keep describing it.
#include "editor/edit_data.h"
#include "layout/selection.h"

namespace zt {

bool TZTEditZTData::CanDelete() {
  if (!SelectionExists(*this, false, false)) {
    TCustomZTItemInfo* partial = PartialSelectedItem();
    return !partial || partial->CanDeletePartiallySelected();
  }
  return true;
}

bool TZTEditZTData::DeleteSelection_() { return true; }

void TZTEditZTData::OnBackSpacePress_(bool, bool, bool) {}

void TZTEditZTData::OnDeletePress_(bool, bool) {}

bool TZTEditZTData::OnEnterPress_(bool, bool) { return false; }

bool TZTEditZTData::OnHomePress(bool, bool) { return false; }
bool TZTEditZTData::OnEndPress(bool, bool) { return false; }
bool TZTEditZTData::OnLeftPress(bool, bool) { return false; }
bool TZTEditZTData::OnRightPress(bool, bool) { return false; }
bool TZTEditZTData::OnUpPress(bool, bool) { return false; }
bool TZTEditZTData::OnDownPress(bool, bool) { return false; }
void TZTEditZTData::OnPgUpPress(bool) {}
void TZTEditZTData::OnPgDownPress(bool) {}

void TZTEditZTData::UpdateRangeAfterMarkersOrSeq(Integer, Integer) {}

}  // namespace zt
