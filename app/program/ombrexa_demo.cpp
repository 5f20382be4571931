// The demo program: the main form on a desktop until it is closed.
#include <cstdio>
#include <memory>

#include "app/demo_form.h"
#include "interchange/document_interchange.h"
#include "platform/rtl/memory_reuse.h"
#include "platform/ui/application.h"
#include "platform/ui/gtk/backend_choice.h"
#include "platform/ui/ui_backend.h"

int main() {
  platform::KeepFreedMemoryForReuse();
  if (platform::InstallUiBackend() != platform::TUiBackendKind::Gtk) {
    std::fprintf(stderr, "No display to show the demo on: run it in a desktop session.\n");
    return 1;
  }
  zt::InstallDocumentInterchange();
  platform::Application().SetTitle("Pelloric Ombrexa - Nimbara Interface Demo");
  {
    // Freed before the back end goes, so that its windows are closed by the back end they
    // were made with.
    auto form = std::make_unique<demo::TForm1>();
    platform::Application().SetMainForm(form.get());
    form->Show();
    platform::Application().Run();
    platform::Application().SetMainForm(nullptr);
  }
  platform::SetUiBackend(nullptr);
  return 0;
}
