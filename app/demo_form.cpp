/*
 * Runs the demo's window: it builds the controls, loads a sample, then answers two buttons, one
 * that loads a document and one that exports it. A load passes through ProblemBeforeLoading while
 * the old document is still there; only then is the editor emptied, filled by LoadDemoDocument and
 * formatted. An export turns the dialog's filter index into an engine and has the export interface
 * render pages_, the adapter over the editor. Messages about failed or partial loads all end in
 * ReportLoadProblem.
 */
#include "app/demo_form.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/demo_document_load.h"
#include "app/demo_editor_settings.h"
#include "platform/rtl/codepage.h"

namespace demo {
namespace {

using platform::Integer;
using platform::TRect;

template <class Control>
Control* MakeControl(platform::TComponent* owner, platform::TWinControl* parent, const char* name) {
  // The owner frees the control and the parent shows it, so a button can belong to the form and
  // still sit in Panel1.
  auto* control = new Control(owner);
  control->SetName(name);
  control->SetParent(parent);
  return control;
}

}  // namespace

std::string TForm1::ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // When the link cannot be read, the current folder stands in. Both results end in "/", since
  // FormCreate appends the sample's name directly.
  if (error) return "./";
  return program.parent_path().string() + "/";
}

TForm1::TForm1(platform::TComponent* owner, const std::string& programFolder)
    : platform::TForm(owner), programFolder_(programFolder) {
  SetName("Form1");
  SetCaption(u"Pelloric Ombrexa - Nimbara Interface Demo");
  SetBounds(0, 0, 720, 485);
  Font().SetName("Tahoma");
  Font().SetHeight(-11);

  Panel1 = MakeControl<platform::TPanel>(this, this, "Panel1");
  Panel1->SetCaption(u"");
  Panel1->SetAlign(platform::alTop);
  Panel1->SetHeight(41);
  Button1 = MakeControl<platform::TButton>(this, Panel1, "Button1");
  Button1->SetCaption(u"Load ZTF/RTF File...");
  Button1->SetBounds(16, 10, 129, 25);
  Button1->OnClick = [this](platform::TObject* sender) { Button1Click(sender); };
  Button2 = MakeControl<platform::TButton>(this, Panel1, "Button2");
  Button2->SetCaption(u"Export Report");
  Button2->SetBounds(160, 11, 129, 25);
  Button2->OnClick = [this](platform::TObject* sender) { Button2Click(sender); };
  Panel2 = MakeControl<platform::TPanel>(this, this, "Panel2");
  Panel2->SetCaption(u"");
  Panel2->SetAlign(platform::alClient);
  NimbaraEdit1 = MakeControl<nmb::TNimbaraEdit>(this, Panel2, "NimbaraEdit1");
  NimbaraEdit1->SetAlign(platform::alClient);

  engines_ = std::make_unique<TDemoEngines>(this);

  OpenDialog1 = new platform::TOpenDialog(this);
  OpenDialog1->SetName("OpenDialog1");
  // Button1Click relies on this order: index 1 is ZTF and 2 is RTF.
  OpenDialog1->SetFilter("ZTF Files (*.ztf) |*.ztf|RTF files (*.rtf) |*.rtf");
  // Shared settings that no engine is linked to: kept as the form holds them.
  oxDocSettings1 = new ox::ToxDocSettings(this);
  oxDocSettings1->SetName("oxDocSettings1");
  oxDocSettings1->SetBackgroundImageDisplayType(ox::dtCenter);
  oxDocSettings1->SetMeasurementUnit(ox::muPixels);
  oxDocSettings1->Page().SetWidth(793.6992);
  oxDocSettings1->Page().SetHeight(1122.5184);
  oxDocSettings1->Page().SetBinNumber(0);
  SaveDialog1 = new platform::TSaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");
  oxNimbaraInterface1 = new ox::ToxNimbaraInterface(this);
  oxNimbaraInterface1->SetName("oxNimbaraInterface1");
  oxNimbaraInterface1->SetDoBeginDoc(true);
  oxNimbaraInterface1->SetDoEndDoc(true);

  // The adapter holds a reference to the editor; as a member it is destroyed before the base class
  // frees the components.
  pages_ = std::make_unique<TEditorPages>(*NimbaraEdit1);
  SetWindowState(platform::wsMaximized);
  // Comes last, since it uses the editor and the open dialog made above and may already show a
  // message.
  FormCreate(this);
}

void TForm1::FormCreate(platform::TObject*) {
  // Makes the window now, and with it the inner editors that the settings need.
  NimbaraEdit1->HandleNeeded();
  ApplyDemoEditorSettings(*NimbaraEdit1);
  OpenDialog1->SetFileName(programFolder_ + "Nimbara.ztf");
  const std::string& sample = OpenDialog1->FileName();
  // A missing sample leaves the editor empty without a word; one that is there but does not
  // load is worth saying.
  if (!NimbaraEdit1->LoadZTF(sample) && std::filesystem::exists(sample)) ReportLoadFailure(sample, "ZTF");
  // Runs after a failed load too, as loading alone does not format.
  NimbaraEdit1->Format();
}

void TForm1::Button1Click(platform::TObject*) {
  if (!OpenDialog1->Execute()) return;
  const std::string fileName = OpenDialog1->FileName();
  const Integer filter = OpenDialog1->FilterIndex();
  // The chosen filter, not the file's extension, decides how the file is read; any other index
  // ends here with the document untouched.
  if (filter != 1 && filter != 2) return;
  const char* kind = filter == 1 ? "ZTF" : "RTF";
  // What cannot be opened, or is plainly no document (its bytes would show as text), is not read
  // at all, and the document shown stays.
  if (const std::optional<std::string> problem = ProblemBeforeLoading(fileName, kind)) {
    ReportLoadProblem(fileName, *problem);
    return;
  }
  // The old document goes only now. The inner editor has to be empty, or a failed ZTF read would
  // count left-over items as its own and pass for a partial one.
  NimbaraEdit1->Clear();
  nmb::TZentrovaEdit& inner = *NimbaraEdit1->ZentrovaEdit();
  inner.Clear();
  const TDocumentLoad load = LoadDemoDocument(*NimbaraEdit1, fileName, filter == 1);
  if (load == TDocumentLoad::Unreadable)
    ReportLoadFailure(fileName, kind);
  else if (const std::string reason = PartReadReason(load); !reason.empty())
    ReportLoadProblem(fileName, reason + ": what could be read is shown.", true);
  // The loader leaves formatting to its caller: ZTF goes through the page editor, RTF straight to
  // the inner one.
  if (filter == 1)
    NimbaraEdit1->Format();
  else
    inner.Format();
}

std::optional<std::string> TForm1::ProblemBeforeLoading(const std::string& fileName, const char* kind) const {
  std::error_code error;
  if (!std::filesystem::exists(fileName, error)) return "it does not exist.";
  std::ifstream in(fileName, std::ios::binary);
  const std::string unreadable = std::string("it is not a readable ") + kind + " document.";
  // On Linux a directory can be opened as a stream, so the file's type is tested as well.
  if (!std::filesystem::is_regular_file(fileName, error) || !in) return unreadable;
  if (std::filesystem::file_size(fileName, error) == 0 && !error) return "the file is empty.";
  if (std::string_view(kind) != "RTF") {
    // The trial read takes the editor's own options, so that it judges the file as the real load
    // will.
    if (!NativeDocumentGivesAnything(fileName, NimbaraEdit1->ZTFOptions())) return unreadable;
    return std::nullopt;
  }
  // An RTF document opens with "{\rtf" (after white space or a UTF-8 byte order mark).
  std::string head(64, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than 64 bytes leaves zero padding, which is cut off here.
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  std::size_t start = head.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (start < head.size() && (head[start] == ' ' || head[start] == '\t' || head[start] == '\r' || head[start] == '\n'))
    ++start;
  // With a byte order mark and "\r\n" ahead, start is 5. It never passes the end of head, so
  // compare does not throw, and a rest that is too short simply differs.
  if (head.compare(start, 5, "{\\rtf") != 0) return "it is not an RTF document.";
  return std::nullopt;
}

void TForm1::Button2Click(platform::TObject*) {
  SaveDialog1->SetFilter(engines_->FilterText());
  if (!SaveDialog1->Execute()) return;
  // An index outside the list keeps the engine of an earlier export, which is why the engine is
  // read back from the interface below.
  if (ox::ToxCustomDocumentEngine* engine = engines_->EngineOfFilter(SaveDialog1->FilterIndex()))
    oxNimbaraInterface1->SetEngine(engine);
  ox::ToxCustomDocumentEngine* engine = oxNimbaraInterface1->Engine();
  if (!engine) return;  // a filter outside the list before any engine was chosen
  // The name proposed was the last export's: its extension gives way to the chosen filter's
  // (where the chooser left it), and the next export proposes the name that results.
  const std::vector<platform::TFileFilter> filters = platform::ParseFileFilter(SaveDialog1->Filter());
  const Integer index = SaveDialog1->FilterIndex();
  // Dialog indexes count from 1 and filters from 0; an index below 1 passes filters.size(), one
  // past the last entry.
  SaveDialog1->SetFileName(platform::NameFollowingFilter(
      SaveDialog1->FileName(), filters, index >= 1 ? static_cast<std::size_t>(index - 1) : filters.size()));
  static_cast<ox::IoxDocumentEngine&>(*engine).SetFileName(SaveDialog1->FileName());
  oxNimbaraInterface1->RenderDocument(*pages_);
  if (engine->EngineStatus() == ox::esFinished && !engine->ContentWarnings().empty()) {
    // The engine may have added its extension to the name typed.
    const std::string& written = engine->WrittenDocumentFileName();
    ReportExportWarnings(written.empty() ? SaveDialog1->FileName() : written, engine->ContentWarnings());
  }
}

void TForm1::ReportExportWarnings(const std::string& fileName, const std::vector<std::string>& warnings) {
  // A box of every warning of a long document would outgrow the screen.
  constexpr std::size_t kShown = 10;
  std::string text = "\"" + fileName + "\" was exported with warnings:";
  // Twelve warnings give ten lines and "... and 2 more."; exactly ten give no closing line.
  for (std::size_t i = 0; i < std::min(warnings.size(), kShown); ++i) text += "\n" + warnings[i];
  if (warnings.size() > kShown) text += "\n... and " + std::to_string(warnings.size() - kShown) + " more.";
  platform::MessageBox(platform::UTF8ToUTF16(text), u"", platform::MB_OK | platform::MB_ICONWARNING);
}

void TForm1::ReportLoadFailure(const std::string& fileName, const char* kind) {
  // Looks for the file again, so that one gone since the caller's check is reported as missing
  // rather than unreadable.
  ReportLoadProblem(fileName, std::filesystem::exists(fileName)
                                  ? std::string("it is not a readable ") + kind + " document."
                                  : std::string("it does not exist."));
}

void TForm1::ReportLoadProblem(const std::string& fileName, const std::string& reason, bool partly) {
  platform::MessageBox(
      platform::UTF8ToUTF16("\"" + fileName + (partly ? "\" could not be loaded whole: " : "\" could not be loaded: ") + reason),
      u"", platform::MB_OK | (partly ? platform::MB_ICONWARNING : platform::MB_ICONERROR));
}

}  // namespace demo
