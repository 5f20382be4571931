// The demo's main form: a panel with "Load ZTF/RTF File..." and "Export Report" over the
// page-layout editor, which shows one document as pages; the open dialog loads a native-format
// or RTF document into it, the save dialog's filter chooses the engine that exports it.
//
// What holds:
// - The form opens the sample "Nimbara.ztf" from the program's folder when it is made; a
//   missing sample leaves the editor empty and says nothing.
// - A file that cannot be read (missing, empty, no RTF under the RTF filter, nothing of it
//   readable as ZTF) leaves the document shown as it is and a message box saying which file and
//   why. One read in part (an RTF file that ends early, a ZTF file cut short or damaged) shows
//   what was read and says so in a warning box.
// - Loading a document applies its own page size, margins and orientation: a ZTF file's
//   document parameters, an RTF file's page set-up (RTF's default Letter page and margins where
//   it names none); the view keeps its zoom on loading RTF.
// - The save dialog's name ends in no other filter's extension: one that another filter's mask
//   names gives way to the chosen filter's (once: "a.rtf.pdf" is written as "a.rtf").
// - An export that ends with content warnings (what the engine had to change or leave out of
//   the document) shows them, the first ten and how many more, in one warning box naming the
//   file written (the name chosen, with the engine's extension where it added one).
// - A cancelled dialog changes nothing, not even the export interface's engine. Every engine
//   keeps its settings between exports, and an exception out of an engine reaches the
//   application's handler (a message box on a desktop) with the form still usable.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/demo_engines.h"
#include "app/editor_pages.h"
#include "export/core/interface/export_interface.h"
#include "export/core/settings/doc_settings.h"
#include "pageeditor/nimbara_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/std_panels.h"

namespace demo {

class TForm1 : public platform::TForm {
 public:
  // `programFolder`: where the sample is looked for (the program's own folder by default).
  explicit TForm1(platform::TComponent* owner = nullptr, const std::string& programFolder = ProgramFolder());

  // The folder of the running program's file, with a trailing "/".
  static std::string ProgramFolder();

  void FormCreate(platform::TObject* Sender);
  void Button1Click(platform::TObject* Sender);
  void Button2Click(platform::TObject* Sender);

  const TDemoEngines& Engines() const { return *engines_; }

  platform::TPanel* Panel1;
  platform::TButton* Button1;
  platform::TButton* Button2;
  platform::TPanel* Panel2;
  nmb::TNimbaraEdit* NimbaraEdit1;
  platform::TOpenDialog* OpenDialog1;
  ox::ToxDocSettings* oxDocSettings1;
  platform::TSaveDialog* SaveDialog1;
  ox::ToxNimbaraInterface* oxNimbaraInterface1;

 private:
  // Says in a message box that `fileName` could not be loaded as `kind`, and why.
  void ReportLoadFailure(const std::string& fileName, const char* kind);
  // `partly`: what could be read is shown (a warning rather than an error).
  void ReportLoadProblem(const std::string& fileName, const std::string& reason, bool partly = false);
  // Says in one warning box what the export to `fileName` had to change or leave out.
  static void ReportExportWarnings(const std::string& fileName, const std::vector<std::string>& warnings);
  // What keeps `fileName` from being read as a document of `kind` ("ZTF" or "RTF") before the
  // document shown goes: it is missing, cannot be opened, is empty, for RTF does not open as RTF
  // does, for ZTF gives nothing read with the editor's options; nullopt when the loader should
  // read it.
  std::optional<std::string> ProblemBeforeLoading(const std::string& fileName, const char* kind) const;

  std::string programFolder_;
  std::unique_ptr<TDemoEngines> engines_;
  std::unique_ptr<TEditorPages> pages_;
};

}  // namespace demo
