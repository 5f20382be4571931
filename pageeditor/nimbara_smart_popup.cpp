// The smart popup button inside the page-layout editor. Every inner editor's button shows the
// main editor's settings and sits on this control; only the active editor shows one (changing
// the active editor hides them all), and it moves with the view.
#include "pageeditor/nimbara_edit.h"
#include "viewer/smart_popup.h"
#include "viewer/viewer_data.h"

namespace nmb {

using namespace zt;

TZentrovaZTData* TNimbaraEdit::ActiveRootData() const {
  if (!FActiveEditor || !FActiveEditor->ZTData) return nullptr;
  return dynamic_cast<TZentrovaZTData*>(FActiveEditor->ZTData->GetAbsoluteRootData());
}

TZTSmartPopupProperties* TNimbaraEdit::SmartPopupProperties() const {
  return FZentrovaEdit ? FZentrovaEdit->SmartPopupProperties() : nullptr;
}

void TNimbaraEdit::SetSmartPopupProperties(const TZTSmartPopupProperties* value) {
  if (FZentrovaEdit && value != FZentrovaEdit->SmartPopupProperties()) FZentrovaEdit->SetSmartPopupProperties(value);
}

bool TNimbaraEdit::SmartPopupVisible() const { return FActiveEditor && FActiveEditor->SmartPopupVisible(); }

void TNimbaraEdit::SetSmartPopupVisible(bool value) {
  if (FActiveEditor) FActiveEditor->SetSmartPopupVisible(value);
}

void TNimbaraEdit::MoveSmartPopupWithView() {
  if (TZentrovaZTData* root = ActiveRootData()) root->SetSmartPopupCoords();
}

}  // namespace nmb
