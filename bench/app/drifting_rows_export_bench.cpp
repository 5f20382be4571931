// The whole export to PDF of a table whose rows drift (bench_document::DriftingRowsDocument: two
// cells a row whose boundaries lie a little right of the row before's, the grid's slots nearly
// all covered by merged cells), as export_document makes it: loaded, formatted, paginated, every
// page drawn into a metafile and played into the PDF engine. Each phase's milliseconds are a
// counter; per_row_us, the whole export's time per row, must stay about the same from 2,000 to
// 20,000 rows: no phase may walk a row's slots for each slot, or the rows above for each row.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/demo_engines.h"
#include "bench/interchange/drifting_rows_document.h"
#include "interchange/document_interchange.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_backend.h"
#include "export_round.h"

namespace {

// The document of that many rows written into a temporary folder (removed at exit).
class TDriftingRowsFile {
 public:
  explicit TDriftingRowsFile(int rows) {
    std::filesystem::create_directories(folder_);
    std::ofstream(input_) << bench_document::DriftingRowsDocument(rows);
  }
  ~TDriftingRowsFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TDriftingRowsFile(const TDriftingRowsFile&) = delete;
  TDriftingRowsFile& operator=(const TDriftingRowsFile&) = delete;
  const std::string& Input() const { return input_; }
  const std::string& Output() const { return output_; }

 private:
  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("drifting_rows_export_" + std::to_string(::getpid()));
  const std::string input_ = (folder_ / "rows.rtf").string(), output_ = (folder_ / "rows.pdf").string();
};

void BM_ExportDriftingRowsToPdf(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const TDriftingRowsFile file(rows);
  demo::TDemoEngines engines;
  ox::ToxCustomDocumentEngine* engine = engines.EngineForFile(file.Output());
  if (!engine) {
    state.SkipWithError("no PDF engine");
    return;
  }
  engine->Preferences().SetShowSetupDialog(false);
  engine->Preferences().SetOpenAfterCreate(false);
  bench_program::TRound round;
  for (auto _ : state) {
    std::string failure;
    const std::optional<bench_program::TRound> done =
        bench_program::ExportRound(file.Input(), false, file.Output(), *engine, failure);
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
  state.counters["per_row_us"] = round.total * 1000 / rows;
}
BENCHMARK(BM_ExportDriftingRowsToPdf)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
  zt::InstallDocumentInterchange();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
