// Numbering list markers: appending one marker paragraph after another, and a mass insertion at
// the front recounted once, should cost time linear in the number of markers.
#include <benchmark/benchmark.h>

#include <memory>

#include "tests/model/list_marker_test_support.h"

namespace {

using namespace zt;
using namespace zt::marker_test;

// Markers go in at level 1, so numbering follows the list style's second level, "%0:s.%1:s".
// Building the style sheet and document, and destroying them, is timed too.
void BM_AppendMarkerParagraphs(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TZTStyle sheet;
    TMarkerDoc doc;
    doc.style = &sheet;
    const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}, {ztlstDecimal, "%0:s.%1:s"}});
    for (int i = 0; i < count; ++i) AddMarkerPara(doc, list, 1);
    benchmark::DoNotOptimize(doc.GetMarkers(false));
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AppendMarkerParagraphs)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_InsertMarkersAtFrontInOneUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TZTStyle sheet;
    TMarkerDoc doc;
    // The document keeps a pointer to the sheet, so the sheet is declared first and is destroyed
    // last.
    doc.style = &sheet;
    const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}});
    for (int i = 0; i < count; ++i) AddMarkerPara(doc, list, 0);
    state.ResumeTiming();
    // Each RecalcCounters call below starts at index 0. Run at once, with 1,000 markers present
    // and 1,000 inserted, they would visit 1,001 + ... + 2,000 = 1,500,500 counters; the update
    // bracket leaves one recount for the end.
    doc.BeginMarkerUpdate();
    for (int i = 0; i < count; ++i) {
      auto m = std::make_unique<TZTMarkerItemInfo>(&doc, list, 0, 0, false);
      // The raw pointer is taken before the move, because the document owns the item afterwards
      // while the marker list still needs its address.
      TZTMarkerItemInfo* raw = m.get();
      doc.AddItemR({}, std::move(m));
      doc.GetMarkers(true)->InsertAfter(raw, nullptr);
      doc.GetMarkers(true)->RecalcCounters(0, &sheet);
    }
    doc.EndMarkerUpdate();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InsertMarkersAtFrontInOneUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
