// RTF table import speed and memory when every row's cell boundaries lie a little right of the
// row before's (`\cellx` 1000 + i and 3000 + 2i on row i): a file of two-cell rows whose grid of
// columns keeps growing. The time must grow with the rows, not faster. Reports the table's
// columns and the peak memory the first import of each size takes beyond what the process held
// before it (from the kernel's high-water mark). The imported document's save in the native
// format and its load back are timed as well: most of the grid's slots are parts of merged
// cells, which the table's writer and reader must not walk again for each slot; the load's peak
// memory beyond what the process held before it is reported as well. The imported table's layout
// in a document 600 pixels wide is timed too (its minimum width, the column widths and every
// cell laid out): it must grow with the rows as well. bench/app's drifting_rows_export_bench
// times the whole export of the document.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/interchange/drifting_rows_document.h"
#include "bench/tables/bench_document.h"
#include "interchange/rtf/rtf_import.h"
#include "model/standalone_document.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"

namespace {

using namespace zt;

const std::string& Document(int rows) {
  static std::map<int, std::string> docs;
  std::string& doc = docs[rows];
  if (doc.empty()) doc = bench_document::DriftingRowsDocument(rows);
  return doc;
}

// Kilobytes of the process's resident set (VmRSS) or its high-water mark (VmHWM); 0 when the
// kernel does not say.
long ProcessStatusKB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  return 0;
}

Integer ImportedColumns(TCustomZTData& doc, const std::string& rtf) {
  TZTRTFReaderProperties settings;
  platform::TStringStream stream(rtf);
  if (settings.ReadFromStream(stream, doc) != rtf_ec_OK) return -1;
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(i))) return table->ColCount();
  return 0;
}

void BM_ImportShiftingCells(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string& rtf = Document(rows);
  static std::map<int, long> peaks;
  if (!peaks.count(rows)) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = ProcessStatusKB("VmRSS:");
    TZTStandaloneDocument doc;
    ImportedColumns(doc, rtf);
    peaks[rows] = ProcessStatusKB("VmHWM:") - before;
  }
  Integer columns = 0;
  for (auto _ : state) {
    auto doc = std::make_unique<TZTStandaloneDocument>();
    columns = ImportedColumns(*doc, rtf);
    if (columns < 0) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(columns);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rtf.size()));
  state.counters["columns"] = static_cast<double>(columns);
  state.counters["MB"] = static_cast<double>(rtf.size()) / 1e6;
  state.counters["peakMB"] = static_cast<double>(peaks[rows]) / 1024;
}
BENCHMARK(BM_ImportShiftingCells)->Arg(1000)->Arg(3000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The imported document of each size, made once.
TZTStandaloneDocument& ImportedDocument(int rows) {
  static std::map<int, std::unique_ptr<TZTStandaloneDocument>> docs;
  std::unique_ptr<TZTStandaloneDocument>& doc = docs[rows];
  if (!doc) {
    doc = std::make_unique<TZTStandaloneDocument>();
    ImportedColumns(*doc, Document(rows));
  }
  return *doc;
}

std::string SavedZTF(TZTStandaloneDocument& doc) {
  platform::TStringStream out;
  if (!doc.SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, true)) return {};
  return out.DataString();
}

void BM_SaveShiftingCellsZTF(benchmark::State& state) {
  TZTStandaloneDocument& doc = ImportedDocument(static_cast<int>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string ztf = SavedZTF(doc);
    if (ztf.empty()) state.SkipWithError("save failed");
    size = ztf.size();
    benchmark::DoNotOptimize(size);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_SaveShiftingCellsZTF)->Arg(1000)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Iterations(1);

bool LoadZTF(TZTStandaloneDocument& doc, const std::string& ztf) {
  platform::TStringStream in(ztf);
  platform::TColor color = platform::clNone;
  return doc.LoadZTFFromStream(in, color, nullptr, nullptr);
}

void BM_LoadShiftingCellsZTF(benchmark::State& state) {
  const std::string ztf = SavedZTF(ImportedDocument(static_cast<int>(state.range(0))));
  malloc_trim(0);  // what earlier work freed leaves the resident set
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = ProcessStatusKB("VmRSS:");
  {
    TZTStandaloneDocument doc;
    LoadZTF(doc, ztf);
  }
  const long peak = ProcessStatusKB("VmHWM:") - before;
  for (auto _ : state) {
    auto doc = std::make_unique<TZTStandaloneDocument>();
    if (!LoadZTF(*doc, ztf)) state.SkipWithError("load failed");
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ztf.size()));
  state.counters["MB"] = static_cast<double>(ztf.size()) / 1e6;
  state.counters["peakMB"] = static_cast<double>(peak) / 1024;
}
BENCHMARK(BM_LoadShiftingCellsZTF)->Arg(1000)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The layout of the imported table: the document asks for its minimum width, then gives it its
// width, and every cell is laid out at its column's width.
void BM_FormatShiftingCells(benchmark::State& state) {
  bench::TBenchDoc doc;
  if (ImportedColumns(doc, Document(static_cast<int>(state.range(0)))) <= 0) state.SkipWithError("import failed");
  for (auto _ : state) doc.Format(true);
  state.counters["rows"] = static_cast<double>(state.range(0));
  state.counters["per_row_us"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormatShiftingCells)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
