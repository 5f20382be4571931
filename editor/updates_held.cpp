#include "editor/updates_held.h"

#include "editor/zentrova_edit.h"

namespace zt {

TZTUpdatesHeld::TZTUpdatesHeld(TCustomZentrovaEdit& editor) {
  TCustomZentrovaEdit* root = editor.RootEditor();
  if (!root->ZTData) return;
  TZTStates& state = root->ZTData->GetAbsoluteRootData()->State;
  if (state.Contains(ztstUpdatesHeld)) return;
  state.Include(ztstUpdatesHeld);
  root_ = root;
}

TZTUpdatesHeld::~TZTUpdatesHeld() {
  if (!root_) return;
  root_->ZTData->GetAbsoluteRootData()->State.Exclude(ztstUpdatesHeld);
  try {
    for (TCustomZentrovaEdit* editor = root_; editor;
         editor = dynamic_cast<TCustomZentrovaEdit*>(editor->InplaceEditor()))
      editor->Update();
  } catch (...) {
    // The command's own outcome is what counts; the next paint shows the windows.
  }
}

}  // namespace zt
