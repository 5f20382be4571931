// The whole export to PDF of a table whose rows drift (bench_document::DriftingRowsDocument: two
// cells a row whose boundaries lie a little right of the row before's, the grid's slots nearly
// all covered by merged cells), as export_document makes it: loaded, formatted, paginated, every
// page drawn into a metafile and played into the PDF engine. Each phase's milliseconds are a
// counter; per_row_us, the whole export's time per row, must stay about the same from 2,000 to
// 20,000 rows: no phase may walk a row's slots for each slot, or the rows above for each row.
#include <benchmark/benchmark.h>

#include "bench/interchange/drifting_rows_document.h"
#include "pdf_export_bench.h"

namespace {

void BM_ExportDriftingRowsToPdf(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  bench_program::ExportRtfToPdf(state, bench_document::DriftingRowsDocument(rows), rows, "row");
}
BENCHMARK(BM_ExportDriftingRowsToPdf)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench_program::RunExportBenchmarks(argc, argv); }
