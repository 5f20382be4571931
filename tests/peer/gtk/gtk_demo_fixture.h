// The demo's main form on a real X display, for the desktop tests that drive it as a user does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/demo_form.h"
#include "interchange/document_interchange.h"
#include "tests/peer/gtk/gtk_peer_support.h"
#include "tests/support/source_paths.h"

namespace platform {

class GtkDemoFormTest : public GtkPeerTest {
 protected:
  void SetUp() override {
    GtkPeerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    zt::InstallDocumentInterchange();
  }
  void TearDown() override {
    if (form) Application().SetMainForm(nullptr);
    form.reset();
    GtkPeerTest::TearDown();
  }
  // The demo's folder in the sources: the sample it opens at start is there.
  static std::string SampleFolder() { return (std::filesystem::path(zt::source_paths::SourceDir()) / "app").string(); }
  // Makes and shows the demo with `folder` as its program folder (it opens the sample found there).
  void ShowDemo(const std::string& folder = SampleFolder()) {
    form = std::make_unique<demo::TForm1>(nullptr, folder + "/");
    Application().SetMainForm(form.get());
    form->Show();
  }
  std::unique_ptr<demo::TForm1> form;
};

}  // namespace platform
