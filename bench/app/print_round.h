// One print as the page-layout editor's PrintAll makes it, timed phase by phase: the document
// loaded into a new page-layout editor on a hidden form, formatted, paginated, and every page
// printed on the PDF printer, on the document's own paper, into a file. print_document and the
// print benchmarks run it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/printing/printer.h"
#include "command_line_program.h"
#include "hidden_demo_editor.h"

namespace bench_program {

// One print's figures: the phases in milliseconds, the memory in MiB.
struct TPrintRound : THiddenDemoEditor::TPrepared {
  int pages = 0;
  double print = 0, total = 0;
  double peakBeforePrint = 0, peakMemory = 0;
};

// Loads `input` (RTF, or the native format when `native`) into a new editor and prints it at
// `dpi` dots per inch into the file `output`, as the demo's editor does (an RTF file that ends
// early as far as it was read); nothing when the input cannot be read (`failure` says why). The
// caller checks that the file is there. The headless interface and the document interchange must
// be installed.
inline std::optional<TPrintRound> PrintRound(const std::string& input, bool native, const std::string& output, int dpi,
                                             std::string& failure) {
  platform::TPrinterSetup setup;
  setup.PixelsPerInchX = setup.PixelsPerInchY = dpi;
  platform::TPrinter& printer = platform::Printer();
  printer.SetSetup(setup);
  printer.SetFileName(output);
  printer.SendToSystem = false;

  TPrintRound round;
  THiddenDemoEditor editor;
  std::unique_ptr<nmb::TNimbaraEdit>& edit = editor.edit;

  const Clock::time_point start = Clock::now();
  static_cast<THiddenDemoEditor::TPrepared&>(round) = editor.LoadFormatPaginate(input, native);
  if (round.unreadable) {
    failure = THiddenDemoEditor::Unreadable(input, native);
    return std::nullopt;
  }
  round.peakBeforePrint = PeakMemoryMiB();

  const Clock::time_point phase = Clock::now();
  edit->PrintAll();
  round.print = MillisecondsSince(phase);
  round.total = MillisecondsSince(start);
  round.pages = edit->PageCount();
  round.peakMemory = PeakMemoryMiB();
  edit.reset();
  return round;
}

}  // namespace bench_program
