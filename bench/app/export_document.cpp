// export_document [--filter N] [--pdf-fonts none|full|subset] INPUT OUTPUT: what the demo's Export Report does, without windows
// on a display. INPUT (RTF, or the native format by its .ztf extension) is loaded into the
// page-layout editor with the demo's settings, formatted and paginated, and every page is
// drawn into a metafile and played into the engine that OUTPUT's extension names (as the
// demo's save filter does), or with --filter into the save filter's Nth engine, as a user picks
// it in the save dialog (HTML and XHTML share one extension, so only this reaches XHTML).
// --pdf-fonts sets how the PDF engine embeds TrueType fonts (the setup dialog's choice). Each
// phase's time and the peak memory go to standard error; the exit status is 0 on success,
// otherwise 1 (2 for a wrong command line) with a one-line reason.
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/demo_editor_settings.h"
#include "app/demo_engines.h"
#include "app/editor_pages.h"
#include "export/core/interface/export_interface.h"
#include "export/pdf/pdf_preferences.h"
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

// What the command line asks for; without a filter the engine is the one OUTPUT's extension names.
struct TRequest {
  std::optional<int> filter;
  std::optional<ox::ToxTTFontEmbedding> pdfFonts;
  std::string input;
  std::string output;
};

constexpr const char* kUsage =
    "usage: export_document [--filter N] [--pdf-fonts none|full|subset] INPUT OUTPUT (INPUT .rtf or .ztf; the save filter's Nth engine, "
    "else the one OUTPUT's extension names)";

int Usage(const std::string& reason = {}) {
  std::fprintf(stderr, "%s%s\n", kUsage, reason.empty() ? "" : ("; " + reason).c_str());
  return 2;
}

// The whole text as a number, so that "3x" is none.
std::optional<int> WholeNumber(const std::string& text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<ox::ToxTTFontEmbedding> FontEmbedding(const std::string& text) {
  if (text == "none") return ox::etfNone;
  if (text == "full") return ox::etfFull;
  if (text == "subset") return ox::etfSubset;
  return std::nullopt;
}

std::optional<TRequest> ParseCommandLine(const std::vector<std::string>& args) {
  TRequest request;
  std::size_t at = 0;
  for (; at + 1 < args.size() && args[at].starts_with("--"); at += 2) {
    if (args[at] == "--filter" && !request.filter) {
      request.filter = WholeNumber(args[at + 1]);
      if (!request.filter) return std::nullopt;
    } else if (args[at] == "--pdf-fonts" && !request.pdfFonts) {
      request.pdfFonts = FontEmbedding(args[at + 1]);
      if (!request.pdfFonts) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (args.size() - at != 2 || args[at].starts_with("--")) return std::nullopt;
  request.input = args[at];
  request.output = args[at + 1];
  return request;
}

int Run(const TRequest& request) {
  const std::string& input = request.input;
  const std::string& output = request.output;
  platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
  zt::InstallDocumentInterchange();
  demo::TDemoEngines engines;
  const int filters = static_cast<int>(engines.Filters().size());
  if (request.filter && (*request.filter < 1 || *request.filter > filters))
    return Usage("N is 1 to " + std::to_string(filters) + " (the save filter's engines in order), not " +
                 std::to_string(*request.filter));

  const std::string kind = LowerExtension(input);
  if (kind != ".rtf" && kind != ".ztf") return Fail("the input must be an RTF (.rtf) or ZTF (.ztf) document: " + input);
  if (!std::filesystem::is_regular_file(input)) return Fail("no such input file: " + input);
  ox::ToxCustomDocumentEngine* engine =
      request.filter ? engines.EngineOfFilter(*request.filter) : engines.EngineForFile(output);
  if (!engine) return Fail("no export engine writes the extension of " + output);
  engine->Preferences().SetShowSetupDialog(false);
  engine->Preferences().SetOpenAfterCreate(false);
  if (request.pdfFonts) {
    auto* pdf = dynamic_cast<ox::ToxPDFPreferences*>(&engine->Preferences());
    if (!pdf) return Fail("--pdf-fonts needs the PDF engine");
    pdf->EmbedTrueTypeFonts = *request.pdfFonts;
  }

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
  const std::optional<TRequest> request = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!request) return Usage();
  try {
    return Run(*request);
  } catch (const std::exception& e) {
    std::string what = e.what();
    std::replace(what.begin(), what.end(), '\n', ' ');
    std::replace(what.begin(), what.end(), '\r', ' ');
    return Fail(what);
  }
}
