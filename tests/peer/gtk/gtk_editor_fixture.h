// Shared by the GTK peer tests of a plain editor: a form at (20, 20) whose client holds one
// editor of 400 x 300 pixels on its own style sheet, empty and not yet shown.
#pragma once

#include <memory>

#include "editor/zentrova_edit.h"
#include "foundation/styles/zt_style.h"
#include "interchange/document_interchange.h"
#include "platform/ui/forms.h"
#include "tests/peer/gtk/gtk_peer_support.h"

namespace platform {

class GtkEditorFormTest : public GtkPeerTest {
 protected:
  void SetUp() override {
    GtkPeerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    zt::InstallDocumentInterchange();
    form = std::make_unique<TForm>();
    form->SetBounds(20, 20, 400, 300);
    edit = std::make_unique<zt::TZentrovaEdit>();
    edit->SetStyle(&style);
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, 400, 300);
    edit->HandleNeeded();
    edit->Clear();
  }
  void TearDown() override {
    edit.reset();
    form.reset();
    GtkPeerTest::TearDown();
  }

  zt::TZTStyle style;  // outlives the editor
  std::unique_ptr<TForm> form;
  std::unique_ptr<zt::TZentrovaEdit> edit;
};

}  // namespace platform
