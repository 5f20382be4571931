// export_document [--filter N] [--pdf-fonts none|full|subset] [--repeat N] [--each-page yes|no] INPUT OUTPUT: what the demo's Export Report does, without windows
// on a display. INPUT (RTF, or the native format by its .ztf extension) is loaded into the
// page-layout editor with the demo's settings, formatted and paginated, and every page is
// drawn into a metafile and played into the engine that OUTPUT's extension names (as the
// demo's save filter does), or with --filter into the save filter's Nth engine, as a user picks
// it in the save dialog (HTML and XHTML share one extension, so only this reaches XHTML).
// --pdf-fonts sets how the PDF engine embeds TrueType fonts (the setup dialog's choice);
// --each-page yes has the engine process each page as it is drawn instead of keeping every page
// until the document ends (the ProcessAfterEachPage preference). Each
// phase's time and the peak memory go to standard error, after a "warning:" line for each thing
// the load read past (a damaged picture, one past the picture budget) and each content warning of the engine; the exit
// status is 0 on success, otherwise 1 (2 for a wrong command line) with a one-line reason.
// --repeat N (or the environment's ZT_EXPORT_REPEAT; the option wins) exports the document N
// times in one process, each round from loading on into a new editor, so that the start-up
// (engines, fonts, caches filled on first use) shows apart: each round's phases are printed
// after "round: K", then their medians.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/demo_engines.h"
#include "export/pdf/pdf_preferences.h"
#include "interchange/document_interchange.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_backend.h"
#include "command_line_program.h"
#include "export_round.h"
#include "hidden_demo_editor.h"

namespace {

using bench_program::Clock;
using bench_program::ExportRound;
using bench_program::LowerExtension;
using bench_program::MillisecondsSince;
using bench_program::TRound;

int Fail(const std::string& reason) { return bench_program::Fail("export_document", reason); }

// What the command line asks for; without a filter the engine is the one OUTPUT's extension names.
struct TRequest {
  std::optional<int> filter;
  std::optional<ox::ToxTTFontEmbedding> pdfFonts;
  std::optional<int> repeat;
  std::optional<bool> eachPage;
  std::string input;
  std::string output;
};

constexpr const char* kUsage =
    "usage: export_document [--filter N] [--pdf-fonts none|full|subset] [--repeat N] [--each-page yes|no] INPUT OUTPUT (INPUT .rtf or .ztf; the save "
    "filter's Nth engine, else the one OUTPUT's extension names; N rounds of export, 1 to 10000)";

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

constexpr int kMostRounds = 10000;

std::optional<int> RoundCount(const std::string& text) {
  const std::optional<int> rounds = WholeNumber(text);
  if (!rounds || *rounds < 1 || *rounds > kMostRounds) return std::nullopt;
  return rounds;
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
    } else if (args[at] == "--each-page" && !request.eachPage) {
      if (args[at + 1] != "yes" && args[at + 1] != "no") return std::nullopt;
      request.eachPage = args[at + 1] == "yes";
    } else if (args[at] == "--repeat" && !request.repeat) {
      request.repeat = RoundCount(args[at + 1]);
      if (!request.repeat) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (args.size() - at != 2 || args[at].starts_with("--")) return std::nullopt;
  request.input = args[at];
  request.output = args[at + 1];
  return request;
}

void PrintRound(const TRound& round) {
  std::fprintf(stderr,
               "pages: %d\nload: %.1f ms\nformat: %.1f ms\npaginate: %.1f ms\npage metafiles: %.1f ms\n"
               "engine: %.1f ms\ntotal: %.1f ms\ncpu: %.1f ms\nresident before export: %.1f MiB\npeak memory: %.1f MiB\n",
               round.pages, round.load, round.format, round.paginate, round.metafiles, round.engine, round.total,
               round.cpu, round.residentBeforeExport, round.peakMemory);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each phase's median over the rounds; the memory is the last round's (the process's peak).
TRound MedianRound(const std::vector<TRound>& rounds) {
  const auto median = [&rounds](double TRound::*phase) {
    std::vector<double> values;
    for (const TRound& round : rounds) values.push_back(round.*phase);
    return Median(std::move(values));
  };
  TRound result = rounds.back();
  using TPhase = double TRound::*;
  for (TPhase phase : {TPhase{&TRound::load}, TPhase{&TRound::format}, TPhase{&TRound::paginate}, TPhase{&TRound::metafiles},
                       TPhase{&TRound::engine}, TPhase{&TRound::total}, TPhase{&TRound::cpu}})
    result.*phase = median(phase);
  return result;
}

// The rounds asked for: the option, else the environment's ZT_EXPORT_REPEAT, else one.
std::optional<int> RoundsOf(const TRequest& request) {
  if (request.repeat) return request.repeat;
  const char* environment = std::getenv("ZT_EXPORT_REPEAT");
  if (!environment || !*environment) return 1;
  return RoundCount(environment);
}

int Run(const TRequest& request) {
  const std::optional<int> rounds = RoundsOf(request);
  if (!rounds) return Usage("ZT_EXPORT_REPEAT is a number of rounds, 1 to " + std::to_string(kMostRounds));
  const Clock::time_point startUp = Clock::now();
  platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
  zt::InstallDocumentInterchange();
  demo::TDemoEngines engines;
  const int filters = static_cast<int>(engines.Filters().size());
  if (request.filter && (*request.filter < 1 || *request.filter > filters))
    return Usage("N is 1 to " + std::to_string(filters) + " (the save filter's engines in order), not " +
                 std::to_string(*request.filter));

  const std::string& input = request.input;
  const std::string& output = request.output;
  const std::string kind = LowerExtension(input);
  if (kind != ".rtf" && kind != ".ztf") return Fail("the input must be an RTF (.rtf) or ZTF (.ztf) document: " + input);
  if (!std::filesystem::is_regular_file(input)) return Fail("no such input file: " + input);
  ox::ToxCustomDocumentEngine* engine =
      request.filter ? engines.EngineOfFilter(*request.filter) : engines.EngineForFile(output);
  if (!engine) return Fail("no export engine writes the extension of " + output);
  engine->Preferences().SetShowSetupDialog(false);
  engine->Preferences().SetOpenAfterCreate(false);
  if (request.eachPage) engine->Preferences().SetProcessAfterEachPage(*request.eachPage);
  if (request.pdfFonts) {
    auto* pdf = dynamic_cast<ox::ToxPDFPreferences*>(&engine->Preferences());
    if (!pdf) return Fail("--pdf-fonts needs the PDF engine");
    pdf->EmbedTrueTypeFonts = *request.pdfFonts;
  }
  const double startUpTime = MillisecondsSince(startUp);

  std::vector<TRound> done;
  for (int number = 1; number <= *rounds; ++number) {
    std::string failure;
    const std::optional<TRound> round = ExportRound(input, kind == ".ztf", output, *engine, failure);
    if (!round) return Fail(failure);
    done.push_back(*round);
    // What the load read past and what the engine had to leave out of the pages, said once.
    if (number == 1) {
      if (!round->partRead.empty())
        bench_program::THiddenDemoEditor::PrintPartRead(input, round->partRead, "exported");
      bench_program::THiddenDemoEditor::PrintLoadWarnings(round->loadWarnings);
      for (const std::string& warning : engine->ContentWarnings())
        std::fprintf(stderr, "warning: %s\n", warning.c_str());
    }
    if (*rounds == 1) {
      PrintRound(*round);
      return 0;
    }
    std::fprintf(stderr, "round: %d\n", number);
    PrintRound(*round);
    std::fprintf(stderr, "resident after round: %.1f MiB\n", round->residentMemory);
  }
  std::fprintf(stderr, "start-up: %.0f ms\nmedian of %d rounds:\n", startUpTime, *rounds);
  PrintRound(MedianRound(done));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench_program::RunProgram("export_document", kUsage, argc, argv, ParseCommandLine, Run);
}
