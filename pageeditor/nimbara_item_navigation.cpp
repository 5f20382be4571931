// Moving from the caret to the next or prior item of a kind (items of given styles, hyperlinks,
// checkpoints, headings), through table cells in reading order: the found item is selected in
// the editor that edits its document (a cell's own editor) and the view follows.
#include "layout/selection.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"

namespace nmb {

using namespace platform;
using namespace zt;

bool TNimbaraEdit::GoToFoundItem(const std::function<bool(TCustomZTData*&, Integer&)>& find, bool wholeItem) {
  if (IsNotReady()) return false;
  TCustomZentrovaEdit* inner = FZentrovaEdit->TopLevelEditor();
  TCustomZTData* data = inner->ZTData;
  Integer itemNo = inner->CurItemNo();
  if (!find(data, itemNo)) return false;
  {
    const TFlagScope updates(FCanUpdate, false);
    if (TCustomZTFormattedData* edited = EditDocument(data)) {
      const Integer start = edited->GetOffsBeforeItem(itemNo);
      SetSelectionBounds(*edited, itemNo, start, itemNo, wholeItem ? edited->GetOffsAfterItem(itemNo) : start);
    }
    ScrollToCaret();
  }
  UpdateBuffer();
  return true;
}

bool TNimbaraEdit::PriorCurItem(const std::vector<Integer>& styleNos) {
  return GoToFoundItem([&](TCustomZTData*& d, Integer& i) { return FindPriorItem(styleNos, d, i); }, true);
}

bool TNimbaraEdit::NextCurItem(const std::vector<Integer>& styleNos) {
  return GoToFoundItem([&](TCustomZTData*& d, Integer& i) { return FindNextItem(styleNos, d, i); }, true);
}

bool TNimbaraEdit::PriorCurHyperlink() {
  return GoToFoundItem([this](TCustomZTData*& d, Integer& i) { return FindPriorHyperlink(d, i); }, true);
}

bool TNimbaraEdit::NextCurHyperlink() {
  return GoToFoundItem([this](TCustomZTData*& d, Integer& i) { return FindNextHyperlink(d, i); }, true);
}

bool TNimbaraEdit::PriorCurCheckpoint() {
  return GoToFoundItem([this](TCustomZTData*& d, Integer& i) { return FindPriorCheckpoint(d, i, false); }, true);
}

bool TNimbaraEdit::NextCurCheckpoint() {
  return GoToFoundItem([this](TCustomZTData*& d, Integer& i) { return FindNextCheckpoint(d, i, false); }, true);
}

bool TNimbaraEdit::PriorCurHeading() {
  return GoToFoundItem([this](TCustomZTData*& d, Integer& i) { return FindPriorHeading(d, i); }, false);
}

bool TNimbaraEdit::NextCurHeading() {
  return GoToFoundItem([this](TCustomZTData*& d, Integer& i) { return FindNextHeading(d, i); }, false);
}

}  // namespace nmb
