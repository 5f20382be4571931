// Page output of the page-layout editor for the export: every page of a document of about 250
// A4 pages drawn into its own enhanced metafile, one after the other, each metafile freed
// before the next is drawn (as the export interface does).
// - PageMetafiles/250: all pages; "per_page" is the time per page, "peak_kib" the largest
//   metafile held at any time (the memory the loop needs beyond the document).
// - Screen/250: the whole client area repainted at zoom 100 in the middle of the document.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/pageeditor/bench_pages.h"
#include "platform/metafile/metafile.h"

namespace {

using nmb_bench::Pages;
using nmb::TNimbaraEdit;
using platform::Integer;

void BM_PageMetafiles(benchmark::State& state) {
  TNimbaraEdit& edit = *Pages(state.range(0)).edit;
  const Integer count = edit.PageCount();
  std::size_t peak = 0;
  for (auto _ : state) {
    for (Integer pageNo = 1; pageNo <= count; ++pageNo) {
      platform::TMetafile page;
      page.SetSize(edit.PageWidth100Pix(), edit.PageHeight100Pix());
      edit.DrawMetafile(pageNo, &page, true, true, false);
      peak = std::max(peak, page.EnhMetaFile()->Bytes().size());
    }
  }
  state.counters["pages"] = static_cast<double>(count);
  state.counters["per_page"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak_kib"] = static_cast<double>(peak) / 1024;
}
BENCHMARK(BM_PageMetafiles)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_Screen(benchmark::State& state) {
  TNimbaraEdit& edit = *Pages(state.range(0)).edit;
  edit.SetCurPage(edit.PageCount() / 2);
  for (auto _ : state) edit.UpdateRect(edit.GetClientRect());
}
BENCHMARK(BM_Screen)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
