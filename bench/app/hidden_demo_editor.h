// The demo's page-layout editor on a hidden form, sized as on a small screen and set up as the
// demo sets it: where the bench programs load, format and paginate a document.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_document_load.h"
#include "app/demo_editor_settings.h"
#include "interchange/rtf/rtf_import.h"
#include "platform/ui/headless_backend.h"
#include "command_line_program.h"

namespace bench_program {

struct THiddenDemoEditor {
  THiddenDemoEditor() {
    form.SetBounds(0, 0, 1024, 768);
    edit->SetParent(&form);
    edit->SetBounds(0, 0, 1024, 727);
    edit->HandleNeeded();
    demo::ApplyDemoEditorSettings(*edit);
  }
  // The editor goes before its form (also when a caller has let it go already).
  ~THiddenDemoEditor() { edit.reset(); }

  // Loads an RTF document (with its page set-up), or a native one when `native`, as the demo's
  // "Load ZTF/RTF File..." does: into the emptied editor, so that the empty paragraph a new
  // editor holds does not stand before the document's first one.
  demo::TDocumentLoad Load(const std::string& fileName, bool native) {
    edit->Clear();
    edit->ZentrovaEdit()->Clear();
    return demo::LoadDemoDocument(*edit, fileName, native);
  }
  // Tells the user, on standard error, why only part of the file was read and what became of
  // that part (`kept`: "exported", "printed").
  static void PrintPartRead(const std::string& fileName, const std::string& reason, const char* kept) {
    std::fprintf(stderr, "warning: %s: what could be read is %s: %s\n", reason.c_str(), kept, fileName.c_str());
  }

  // What the last load read past and how (a damaged picture shows the invalid picture), one
  // message each: the RTF import's, or the native-format read's.
  std::vector<std::string> LoadWarnings(bool native) const {
    if (native) return edit->ZentrovaEdit()->ZTData->ReadWarningMessages();
    const auto* import = dynamic_cast<const zt::TZTRTFReaderProperties*>(edit->ZentrovaEdit()->RTFReadProperties());
    return import ? import->Warnings() : std::vector<std::string>{};
  }
  // Tells the user, on standard error.
  static void PrintLoadWarnings(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
      std::fprintf(stderr, "warning: reading the document: %s\n", warning.c_str());
  }

  // What comes before the pages are drawn, as the demo does it: the document loaded (Load),
  // formatted and paginated, each phase timed (milliseconds).
  struct TPrepared {
    bool unreadable = false;  // nothing was formatted or paginated
    std::string partRead;     // why only part of the file was read, which goes on ("" when all was)
    double load = 0, format = 0, paginate = 0;
    std::vector<std::string> loadWarnings;  // what the load read past
  };
  // The headless interface and the document interchange must be installed.
  TPrepared LoadFormatPaginate(const std::string& fileName, bool native) {
    TPrepared done;
    Clock::time_point phase = Clock::now();
    const demo::TDocumentLoad loaded = Load(fileName, native);
    done.unreadable = loaded == demo::TDocumentLoad::Unreadable;
    if (done.unreadable) return done;
    done.partRead = demo::PartReadReason(loaded);
    done.load = MillisecondsSince(phase);
    done.loadWarnings = LoadWarnings(native);

    phase = Clock::now();
    edit->SetCanCalculatePage(false);
    if (native)
      edit->Format();
    else
      edit->ZentrovaEdit()->Format();
    done.format = MillisecondsSince(phase);

    phase = Clock::now();
    edit->SetCanCalculatePage(true);
    platform::Headless().Pump();
    done.paginate = MillisecondsSince(phase);
    return done;
  }
  // Why a load was unreadable.
  static std::string Unreadable(const std::string& fileName, bool native) {
    return "the input could not be read as " + std::string(native ? "ZTF" : "RTF") + ": " + fileName;
  }

  platform::TForm form;
  std::unique_ptr<nmb::TNimbaraEdit> edit = std::make_unique<nmb::TNimbaraEdit>();
};

}  // namespace bench_program
