// The export to PDF of one footnote of 25,000, 100,000 and 400,000 words (some 23, 88 and 350
// pages of it), as export_document makes it. metafiles_ms, the pages drawn into metafiles, must
// grow as the pages do (per_page_metafile_us about the same at every size): a page draws its part
// of the note, laid out once for every page, and no more.
#include <benchmark/benchmark.h>

#include "notes_bench_rtf.h"
#include "pdf_export_bench.h"

namespace {

void BM_ExportLongNoteToPdf(benchmark::State& state) {
  const int words = static_cast<int>(state.range(0));
  bench_program::ExportRtfToPdf(state, bench_program::LongNoteRtf(words), words, "word");
  const double pages = state.counters["pages"];
  state.counters["per_page_metafile_us"] = pages > 0 ? state.counters["metafiles_ms"] * 1000 / pages : 0;
}
BENCHMARK(BM_ExportLongNoteToPdf)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench_program::RunExportBenchmarks(argc, argv); }
