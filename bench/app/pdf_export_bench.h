// What the export benchmarks share: an RTF document written into a temporary folder (removed
// with it), exported to PDF as export_document exports it, once an iteration, with each phase's
// milliseconds as a counter and the whole export's microseconds per unit of the document (a row,
// a word) as per_<unit>_us, which must stay about the same from the small document to the large;
// and the programs' main (the print benchmarks' too).
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/demo_engines.h"
#include "interchange/document_interchange.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_backend.h"
#include "export_round.h"

namespace bench_program {

class TBenchRtfFile {
 public:
  explicit TBenchRtfFile(const std::string& rtf) {
    std::filesystem::create_directories(folder_);
    std::ofstream(input_, std::ios::binary) << rtf;
  }
  ~TBenchRtfFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TBenchRtfFile(const TBenchRtfFile&) = delete;
  TBenchRtfFile& operator=(const TBenchRtfFile&) = delete;
  const std::string& Input() const { return input_; }
  const std::string& Output() const { return output_; }

 private:
  static std::string FolderName() {
    static std::atomic<int> made{0};
    return "pdf_export_bench_" + std::to_string(::getpid()) + "_" + std::to_string(made++);
  }
  const std::filesystem::path folder_ = std::filesystem::temp_directory_path() / FolderName();
  const std::string input_ = (folder_ / "document.rtf").string(), output_ = (folder_ / "document.pdf").string();
};

// Exports `rtf` to PDF once an iteration; `units` of kind `unit` ("row", "word") make the document.
inline void ExportRtfToPdf(benchmark::State& state, const std::string& rtf, double units, const std::string& unit) {
  const TBenchRtfFile file(rtf);
  demo::TDemoEngines engines;
  ox::ToxCustomDocumentEngine* engine = engines.EngineForFile(file.Output());
  if (!engine) {
    state.SkipWithError("no PDF engine");
    return;
  }
  engine->Preferences().SetShowSetupDialog(false);
  engine->Preferences().SetOpenAfterCreate(false);
  TRound round;
  for (auto _ : state) {
    std::string failure;
    const std::optional<TRound> done = ExportRound(file.Input(), false, file.Output(), *engine, failure);
    if (!done) {
      state.SkipWithError(failure.c_str());
      return;
    }
    round = *done;
  }
  state.counters["pages"] = round.pages;
  state.counters["load_ms"] = round.load;
  state.counters["format_ms"] = round.format;
  state.counters["paginate_ms"] = round.paginate;
  state.counters["metafiles_ms"] = round.metafiles;
  state.counters["engine_ms"] = round.engine;
  state.counters["per_" + unit + "_us"] = round.total * 1000 / units;
}

// The benchmark program's main: without windows, with the document interchange installed.
inline int RunExportBenchmarks(int argc, char** argv) {
  platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
  zt::InstallDocumentInterchange();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_program
