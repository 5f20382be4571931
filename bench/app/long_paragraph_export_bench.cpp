// The whole export to PDF of one paragraph of 200,000 and of 800,000 words of 11 pt Arial (1.1
// and 4.2 million characters; the second's extents on the editor's enlarged format canvas pass
// the 32-bit range), as export_document makes it: loaded, formatted, paginated, every page drawn
// into a metafile and played into the PDF engine. Each phase's milliseconds are a counter;
// per_word_us, the whole export's time per word, must stay about the same at both sizes: no line
// may measure or search the rest of its paragraph.
#include <benchmark/benchmark.h>

#include "pdf_export_bench.h"
#include "tests/support/long_paragraph_rtf.h"

namespace {

void BM_ExportLongParagraphToPdf(benchmark::State& state) {
  const int words = static_cast<int>(state.range(0));
  bench_program::ExportRtfToPdf(state, zt_test::LongParagraphRtf(words, 22).rtf, words, "word");
}
BENCHMARK(BM_ExportLongParagraphToPdf)->Arg(200000)->Arg(800000)->Unit(benchmark::kMillisecond)->Iterations(1);

// About 12 and 200 pages of words each in a run of its own: drawing a page asks about the items
// it shows, not about every item of the paragraph before it.
void BM_ExportLongParagraphOfRunsToPdf(benchmark::State& state) {
  const int words = static_cast<int>(state.range(0));
  bench_program::ExportRtfToPdf(state, zt_test::LongParagraphOfRunsRtf(words, 22).rtf, words, "word");
}
BENCHMARK(BM_ExportLongParagraphOfRunsToPdf)->Arg(9500)->Arg(164500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench_program::RunExportBenchmarks(argc, argv); }
