// Printing pages that each end with a 50-word footnote (PrintAll on the PDF printer at 300 dots
// per inch), as print_document prints them, at about 100, 500 and 2,000 pages. per_page_us and
// kib_per_page must stay about the same at every size: the notes print as glyphs and their
// separator as a rectangle, as the text does, with no page image to compress.
#include <benchmark/benchmark.h>

#include "notes_bench_rtf.h"
#include "print_bench.h"

namespace {

void BM_PrintPagesWithNotes(benchmark::State& state) {
  bench_program::PrintRtfToPdf(state, bench_program::ParagraphsWithNotesRtf(static_cast<int>(state.range(0)), 50));
}
BENCHMARK(BM_PrintPagesWithNotes)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench_program::RunExportBenchmarks(argc, argv); }
