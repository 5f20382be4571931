// The base of the engines' setup dialogs: a form that edits the settings of one engine.
#pragma once

#include "platform/ui/forms.h"

namespace ox {

class ToxCustomDocumentEngine;

class ToxBaseDlg : public platform::TForm {
 public:
  using platform::TForm::TForm;
  ToxCustomDocumentEngine* Engine() const { return engine_; }
  // Set before the dialog is shown, cleared after.
  void SetEngine(ToxCustomDocumentEngine* engine) { engine_ = engine; }

 private:
  ToxCustomDocumentEngine* engine_ = nullptr;
};

}  // namespace ox
