// Pagination of the page-layout editor: documents of about 100, 250 and 1,000 A4 pages (the
// installed Liberation faces; body paragraphs, headings that keep with the next paragraph,
// paragraphs with widow/orphan control, numbered list items and a table of 12 rows every 20
// paragraphs) on a shown headless window.
// - Paginate/N: CalculatePageCount alone (the document laid out once beforehand); the time per
//   page is reported as the counter "per_page".
// - Format/N: laying the main document out (Format of the main inner editor, which also
//   paginates), for comparison.
#include <benchmark/benchmark.h>

#include "bench/pageeditor/bench_pages.h"

namespace {

using nmb_bench::Pages;
using platform::Integer;
using nmb::TNimbaraEdit;

void BM_Paginate(benchmark::State& state) {
  TNimbaraEdit& edit = *Pages(state.range(0)).edit;
  Integer count = 0;
  for (auto _ : state) count = edit.CalculatePageCount();
  state.counters["pages"] = static_cast<double>(count);
  state.counters["per_page"] =
      benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_Paginate)->Arg(100)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Format(benchmark::State& state) {
  TNimbaraEdit& edit = *Pages(state.range(0)).edit;
  for (auto _ : state) edit.ZentrovaEdit()->Format();
  state.counters["pages"] = static_cast<double>(edit.PageCount());
}
BENCHMARK(BM_Format)->Arg(100)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
