// An RTF document in the page-layout editor with the demo's settings, paginated, and its pages
// exported as the demo's Export Report does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/demo_editor_settings.h"
#include "app/editor_pages.h"
#include "export/core/engine/document_engine.h"
#include "export/core/interface/export_interface.h"
#include "interchange/document_interchange.h"
#include "pageeditor/nimbara_edit.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless_backend.h"
#include "tests/peer/tool_runner.h"

namespace peer {

// Renders `pages` through `engine` into files named from `fileName`; the files written.
inline std::vector<std::string> ExportPages(ox::IoxNimbaraPages& pages, ox::ToxCustomDocumentEngine& engine,
                                            const std::string& fileName) {
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.SetFileName(fileName);
  std::vector<std::string> files;
  engine.OnAfterEndDoc = [&engine, &files](platform::TObject*) { files = engine.OutputFileNames(); };
  ox::ToxNimbaraInterface intf;
  intf.SetEngine(&engine);
  intf.RenderDocument(pages);
  EXPECT_EQ(engine.EngineStatus(), ox::esFinished);
  return files;
}

class TEditorDocument {
 public:
  TEditorDocument(const std::string& rtf, const TempDir& dir) {
    platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
    zt::InstallDocumentInterchange();
    form.SetBounds(0, 0, 1024, 768);
    edit = std::make_unique<nmb::TNimbaraEdit>();
    edit->SetParent(&form);
    edit->SetBounds(0, 0, 1024, 727);
    edit->HandleNeeded();
    demo::ApplyDemoEditorSettings(*edit);
    WriteWholeFile(dir.File("doc.rtf"), rtf);
    loaded = edit->ZentrovaEdit()->LoadRTF(dir.File("doc.rtf"));
    edit->SetCanCalculatePage(false);
    edit->ZentrovaEdit()->Format();
    edit->SetCanCalculatePage(true);
    platform::Headless().Pump();
  }

  // The page at zoom 100 as the editor draws it on the screen.
  void DrawPageOnScreen(int page, platform::TBitmap& screen) {
    screen.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
    edit->DrawPage(page, screen.Width(), screen.Height(), 0, 0, screen.Canvas(), true, true, false);
  }

  std::vector<std::string> Export(ox::ToxCustomDocumentEngine& engine, const TempDir& dir, const std::string& name) {
    demo::TEditorPages pages(*edit);
    return ExportPages(pages, engine, dir.File(name));
  }

  platform::TForm form;
  std::unique_ptr<nmb::TNimbaraEdit> edit;
  bool loaded = false;
};

}  // namespace peer
