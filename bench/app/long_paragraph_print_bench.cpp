// Printing one long paragraph from the page-layout editor (PrintAll on the PDF printer at 300 dots
// per inch), as print_document prints it, at about 2, 12, 50 and 200 pages of 11 pt Arial: its
// words in one run, and each word in a run of its own taking turns plain, bold, italic and red
// (some 160,000 items at 200 pages). Each phase's milliseconds are a counter; per_page_us, the
// printing's time per page, must stay about the same from 2 pages to 200: no page may walk back
// through the paragraph before it.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "pdf_export_bench.h"
#include "print_round.h"
#include "tests/support/long_paragraph_rtf.h"

namespace {

void PrintRtf(benchmark::State& state, const std::string& rtf) {
  const bench_program::TBenchRtfFile file(rtf);
  bench_program::TPrintRound round;
  for (auto _ : state) {
    std::string failure;
    const std::optional<bench_program::TPrintRound> done =
        bench_program::PrintRound(file.Input(), false, file.Output(), 300, failure);
    if (!done) {
      state.SkipWithError(failure.c_str());
      return;
    }
    round = *done;
  }
  state.counters["pages"] = round.pages;
  state.counters["format_ms"] = round.format;
  state.counters["paginate_ms"] = round.paginate;
  state.counters["print_ms"] = round.print;
  state.counters["per_page_us"] = round.pages > 0 ? round.print * 1000 / round.pages : 0;
}

// Words for about 2, 12, 50 and 200 pages of each kind.
void BM_PrintLongParagraph(benchmark::State& state) {
  PrintRtf(state, zt_test::LongParagraphRtf(static_cast<int>(state.range(0)), 22).rtf);
}
BENCHMARK(BM_PrintLongParagraph)->Arg(1100)->Arg(9600)->Arg(41800)->Arg(169500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrintLongParagraphOfRuns(benchmark::State& state) {
  PrintRtf(state, zt_test::LongParagraphOfRunsRtf(static_cast<int>(state.range(0)), 22).rtf);
}
BENCHMARK(BM_PrintLongParagraphOfRuns)
    ->Arg(1500)->Arg(9500)->Arg(41000)->Arg(164500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench_program::RunExportBenchmarks(argc, argv); }
