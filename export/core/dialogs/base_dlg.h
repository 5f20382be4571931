// The base of the engines' setup dialogs: a form that edits the settings of one engine.
//
// A dialog is made through CreateSetupDialog, which runs its creation step (FormCreate) once
// the whole class exists, so that the overridable parts of creation (captions, lists) are the
// derived dialog's. An engine's ExecuteSetupDialog shows its own class through
// ExecuteSetupDialogOf: made without an owner, given the engine, shown modally, freed.
#pragma once

#include <memory>

#include "platform/ui/forms.h"

namespace ox {

class ToxCustomDocumentEngine;

class ToxBaseDlg : public platform::TForm {
 public:
  using platform::TForm::TForm;
  ToxCustomDocumentEngine* Engine() const { return engine_; }
  // Set before the dialog is shown, cleared after.
  void SetEngine(ToxCustomDocumentEngine* engine) { engine_ = engine; }
  // The form's creation step; the base has nothing to do.
  virtual void FormCreate() {}

 private:
  ToxCustomDocumentEngine* engine_ = nullptr;
};

template <typename D>
std::unique_ptr<D> CreateSetupDialog() {
  auto dialog = std::make_unique<D>();
  dialog->FormCreate();
  return dialog;
}

template <typename D>
platform::TModalResult ExecuteSetupDialogOf(ToxCustomDocumentEngine& engine) {
  std::unique_ptr<D> dialog = CreateSetupDialog<D>();
  dialog->SetEngine(&engine);
  return dialog->ShowModal();
}

}  // namespace ox
