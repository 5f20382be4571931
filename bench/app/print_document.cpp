// print_document [--dpi N] INPUT OUTPUT: what the demo's Print does, without windows on a display.
// INPUT (RTF, or the native format by its .ztf extension) is loaded into the page-layout editor
// with the demo's settings, formatted and paginated, and every page is printed on the PDF printer
// (at N dots per inch, 300 by default), on the document's own paper, into the file OUTPUT. Each phase's time and the peak
// memory go to standard error, after a "warning:" line for each thing the load read past (a
// damaged picture, one past the picture budget); the exit status is 0
// on success, otherwise 1 (2 for a wrong command line) with a one-line reason.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interchange/document_interchange.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_backend.h"
#include "command_line_program.h"
#include "print_round.h"

namespace {

int Fail(const std::string& reason) { return bench_program::Fail("print_document", reason); }

struct TRequest {
  int dpi = 300;
  std::string input;
  std::string output;
};

std::optional<TRequest> ParseCommandLine(const std::vector<std::string>& args) {
  TRequest request;
  std::size_t at = 0;
  if (args.size() == 4 && args[0] == "--dpi") {
    const std::string& text = args[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), request.dpi);
    if (error != std::errc() || end != text.data() + text.size() || request.dpi < 1) return std::nullopt;
    at = 2;
  }
  if (args.size() - at != 2) return std::nullopt;
  request.input = args[at];
  request.output = args[at + 1];
  return request;
}

int Run(const TRequest& request) {
  platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
  zt::InstallDocumentInterchange();
  if (!std::filesystem::is_regular_file(request.input)) return Fail("no such input file: " + request.input);

  const bool native = bench_program::LowerExtension(request.input) == ".ztf";
  std::string failure;
  const std::optional<bench_program::TPrintRound> round =
      bench_program::PrintRound(request.input, native, request.output, request.dpi, failure);
  if (!round) return Fail(failure);
  if (!round->partRead.empty())
    bench_program::THiddenDemoEditor::PrintPartRead(request.input, round->partRead, "printed");
  bench_program::THiddenDemoEditor::PrintLoadWarnings(round->loadWarnings);
  if (!std::filesystem::is_regular_file(request.output)) return Fail("no file was printed");

  std::fprintf(stderr,
               "pages: %d\nload: %.0f ms\nformat: %.0f ms\npaginate: %.0f ms\nprint: %.0f ms\ntotal: %.0f ms\n"
               "peak memory before printing: %.1f MiB\npeak memory: %.1f MiB\nfile: %.1f MiB\n",
               round->pages, round->load, round->format, round->paginate, round->print, round->total,
               round->peakBeforePrint, round->peakMemory,
               static_cast<double>(std::filesystem::file_size(request.output)) / (1024.0 * 1024.0));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench_program::RunProgram("print_document", "usage: print_document [--dpi N] INPUT.rtf|INPUT.ztf OUTPUT.pdf", argc, argv,
                                   ParseCommandLine, Run);
}
