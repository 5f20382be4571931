// The demo's main form headless, as the demo and peer tests drive it: a scripted dialog
// responder, the engines' setup dialogs and opening after creation off, a folder standing for
// the program's own (with or without the sample) and an output folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_form.h"
#include "interchange/document_interchange.h"
#include "platform/ui/application.h"
#include "platform/ui/responder.h"
#include "tests/platform/ui_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/source_paths.h"

namespace demo {

inline std::string SamplePath() { return zt::source_paths::SampleDocument(); }

class DemoFormFixture : public platform::uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    responderOwner = std::make_unique<platform::TDialogResponder>();
    zt::InstallDocumentInterchange();
    platform::Application().OnException = nullptr;
  }
  void TearDown() override {
    form.reset();
    EXPECT_EQ(responder().Report(), "");
    responderOwner.reset();
    UiTest::TearDown();
  }

  // The form made with (or without) the sample beside the program.
  void MakeForm(bool withSample) {
    if (withSample) std::filesystem::copy_file(SamplePath(), programDir.File("Nimbara.ztf"));
    form = std::make_unique<TForm1>(nullptr, programDir.Path() + "/");
    for (const TExportFilter& filter : form->Engines().Filters()) {
      filter.engine->Preferences().SetShowSetupDialog(false);
      filter.engine->Preferences().SetOpenAfterCreate(false);
    }
    form->Show();
    H().Pump();
  }

  // Export Report through filter `index` into `name` in the output folder (`more` scripts the
  // dialogs after the save dialog); the files the engine wrote.
  std::vector<std::string> Export(const std::string& name, int index, const std::function<void()>& more = {}) {
    responder().ExpectSaveDialog().Answer(out.File(name), index);
    if (more) more();
    std::vector<std::string> files;
    ox::ToxCustomDocumentEngine* engine = form->Engines().EngineOfFilter(index);
    if (engine) engine->OnAfterEndDoc = [engine, &files](platform::TObject*) { files = engine->OutputFileNames(); };
    platform::ClickNamedControl(*form, "Button2");
    H().Pump();
    if (engine) engine->OnAfterEndDoc = nullptr;
    return files;
  }

  // Made after the fixture's back end, whose responder it becomes.
  std::unique_ptr<platform::TDialogResponder> responderOwner;
  platform::TDialogResponder& responder() { return *responderOwner; }
  zt_test::TempDir programDir, out;
  std::unique_ptr<TForm1> form;
};

}  // namespace demo
