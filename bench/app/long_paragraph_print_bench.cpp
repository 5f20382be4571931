// Printing one long paragraph from the page-layout editor (PrintAll on the PDF printer at 300 dots
// per inch), as print_document prints it, at about 2, 12, 50 and 200 pages of 11 pt Arial: its
// words in one run, and each word in a run of its own taking turns plain, bold, italic and red
// (some 160,000 items at 200 pages). Each phase's milliseconds are a counter; per_page_us, the
// printing's time per page, must stay about the same from 2 pages to 200: no page may walk back
// through the paragraph before it.
#include <benchmark/benchmark.h>

#include "print_bench.h"
#include "tests/support/long_paragraph_rtf.h"

namespace {

// Words for about 2, 12, 50 and 200 pages of each kind.
void BM_PrintLongParagraph(benchmark::State& state) {
  bench_program::PrintRtfToPdf(state, zt_test::LongParagraphRtf(static_cast<int>(state.range(0)), 22).rtf);
}
BENCHMARK(BM_PrintLongParagraph)->Arg(1100)->Arg(9600)->Arg(41800)->Arg(169500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrintLongParagraphOfRuns(benchmark::State& state) {
  bench_program::PrintRtfToPdf(state, zt_test::LongParagraphOfRunsRtf(static_cast<int>(state.range(0)), 22).rtf);
}
BENCHMARK(BM_PrintLongParagraphOfRuns)
    ->Arg(1500)->Arg(9500)->Arg(41000)->Arg(164500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench_program::RunExportBenchmarks(argc, argv); }
