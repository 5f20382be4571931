// One export as the demo's Export Report makes it, timed phase by phase: the document loaded into
// a new page-layout editor on a hidden form, formatted, paginated, and every page drawn into a
// metafile and played into an engine. export_document and the export benchmarks run it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/editor_pages.h"
#include "export/core/interface/export_interface.h"
#include "command_line_program.h"
#include "hidden_demo_editor.h"

namespace bench_program {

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

// One round's figures: the phases in milliseconds, the memory in MiB.
struct TRound : THiddenDemoEditor::TPrepared {
  int pages = 0;
  double metafiles = 0, engine = 0, total = 0, cpu = 0;
  double peakMemory = 0, residentBeforeExport = 0, residentMemory = 0;
};

// Loads `input` (RTF, or the native format when `native`) into a new editor and exports it
// through `engine` to `output`, as the demo does once (an RTF file that ends early as far as it
// was read); nothing when the input cannot be read (`failure` says why). The headless interface and the document interchange must be installed.
inline std::optional<TRound> ExportRound(const std::string& input, bool native, const std::string& output,
                                         ox::ToxCustomDocumentEngine& engine, std::string& failure) {
  TRound round;
  THiddenDemoEditor editor;
  std::unique_ptr<nmb::TNimbaraEdit>& edit = editor.edit;

  const Clock::time_point start = Clock::now();
  const double cpuAtStart = CpuMilliseconds();
  static_cast<THiddenDemoEditor::TPrepared&>(round) = editor.LoadFormatPaginate(input, native);
  if (round.unreadable) {
    failure = THiddenDemoEditor::Unreadable(input, native);
    return std::nullopt;
  }

  round.residentBeforeExport = ResidentMemoryMiB();
  const Clock::time_point phase = Clock::now();
  TTimedPages pages(*edit);
  ox::ToxNimbaraInterface intf;
  intf.SetEngine(&engine);
  static_cast<ox::IoxDocumentEngine&>(engine).SetFileName(output);
  intf.RenderDocument(pages);
  round.metafiles = pages.drawing;
  round.engine = MillisecondsSince(phase) - pages.drawing;
  round.total = MillisecondsSince(start);
  round.cpu = CpuMilliseconds() - cpuAtStart;
  round.pages = edit->PageCount();
  round.peakMemory = PeakMemoryMiB();
  edit.reset();
  round.residentMemory = ResidentMemoryMiB();
  return round;
}

}  // namespace bench_program
