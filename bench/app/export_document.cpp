// export_document INPUT OUTPUT: what the demo's Export Report does, without windows on a
// display. INPUT (RTF, or the native format by its .ztf extension) is loaded into the
// page-layout editor with the demo's settings, formatted and paginated, and every page is
// drawn into a metafile and played into the engine that OUTPUT's extension names (as the
// demo's save filter does). Each phase's time and the peak memory go to standard error; the
// exit status is 0 on success, otherwise 1 (2 for a wrong command line) with a one-line reason.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "app/demo_editor_settings.h"
#include "app/demo_engines.h"
#include "app/editor_pages.h"
#include "export/core/interface/export_interface.h"
#include "interchange/document_interchange.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The editor's pages, keeping the time spent drawing them into metafiles.
class TTimedPages : public demo::TEditorPages {
 public:
  using demo::TEditorPages::TEditorPages;
  void DrawMetafile(ox::Integer PageNo, platform::TMetafile* PicturePage, bool PageNoVisible, bool ClipMargins,
                    bool Printing) override {
    const Clock::time_point start = Clock::now();
    demo::TEditorPages::DrawMetafile(PageNo, PicturePage, PageNoVisible, ClipMargins, Printing);
    drawing += MillisecondsSince(start);
  }
  double drawing = 0;
};

std::string LowerExtension(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

int Fail(const std::string& reason) {
  std::fprintf(stderr, "export_document: %s\n", reason.c_str());
  return 1;
}

int Run(const std::string& input, const std::string& output) {
  const std::string kind = LowerExtension(input);
  if (kind != ".rtf" && kind != ".ztf") return Fail("the input must be an RTF (.rtf) or ZTF (.ztf) document: " + input);
  if (!std::filesystem::is_regular_file(input)) return Fail("no such input file: " + input);

  platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
  zt::InstallDocumentInterchange();
  demo::TDemoEngines engines;
  ox::ToxCustomDocumentEngine* engine = engines.EngineForFile(output);
  if (!engine) return Fail("no export engine writes the extension of " + output);
  engine->Preferences().SetShowSetupDialog(false);
  engine->Preferences().SetOpenAfterCreate(false);

  // The editor on a hidden form, sized as on a small screen.
  platform::TForm form;
  form.SetBounds(0, 0, 1024, 768);
  auto edit = std::make_unique<nmb::TNimbaraEdit>();
  edit->SetParent(&form);
  edit->SetBounds(0, 0, 1024, 727);
  edit->HandleNeeded();
  demo::ApplyDemoEditorSettings(*edit);
  nmb::TZentrovaEdit& inner = *edit->ZentrovaEdit();

  const Clock::time_point start = Clock::now();
  const bool loaded = kind == ".ztf" ? edit->LoadZTF(input) : inner.LoadRTF(input);
  if (!loaded) return Fail("the input could not be read as " + std::string(kind == ".ztf" ? "ZTF" : "RTF") + ": " + input);
  const double load = MillisecondsSince(start);

  Clock::time_point phase = Clock::now();
  edit->SetCanCalculatePage(false);
  if (kind == ".ztf")
    edit->Format();
  else
    inner.Format();
  const double format = MillisecondsSince(phase);

  phase = Clock::now();
  edit->SetCanCalculatePage(true);
  platform::Headless().Pump();
  const double paginate = MillisecondsSince(phase);

  phase = Clock::now();
  TTimedPages pages(*edit);
  ox::ToxNimbaraInterface intf;
  intf.SetEngine(engine);
  static_cast<ox::IoxDocumentEngine&>(*engine).SetFileName(output);
  intf.RenderDocument(pages);
  const double exportTime = MillisecondsSince(phase);
  const double total = MillisecondsSince(start);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr,
               "pages: %d\nload: %.0f ms\nformat: %.0f ms\npaginate: %.0f ms\npage metafiles: %.0f ms\n"
               "engine: %.0f ms\ntotal: %.0f ms\npeak memory: %.1f MiB\n",
               edit->PageCount(), load, format, paginate, pages.drawing, exportTime - pages.drawing, total,
               static_cast<double>(usage.ru_maxrss) / 1024.0);
  edit.reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: export_document INPUT OUTPUT (INPUT .rtf or .ztf; OUTPUT's extension chooses the engine)\n");
    return 2;
  }
  try {
    return Run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::string what = e.what();
    std::replace(what.begin(), what.end(), '\n', ' ');
    std::replace(what.begin(), what.end(), '\r', ' ');
    return Fail(what);
  }
}
