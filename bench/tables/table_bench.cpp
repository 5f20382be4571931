// Table formatting with the installed Liberation faces: a 200 x 10 table (and 400 x 10, to see
// the cost grow with the number of cells) with a few words in every cell, and a table nested 20
// levels deep, each formatted in full in a document 600 pixels wide. Painting the 200 x 10 table:
// whole, and one screen of it from its middle (a repaint clipped to the window).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/tables/bench_document.h"
#include "platform/graphics/bitmap.h"

namespace {

using namespace zt;
using bench::AddTable;
using bench::TBenchDoc;

// A rows x 10 table with a few words in every cell and 1-pixel cell borders.
TZTTableItemInfo* AddGrid(TCustomZTData& data, Integer rows) {
  TZTTableItemInfo* table = AddTable(data, rows, 10);
  table->SetCellBorderWidth(1);
  for (Integer r = 0; r < rows; ++r)
    for (Integer c = 0; c < 10; ++c) {
      TZTTableCellData* cell = table->GetCells(r, c);
      cell->Clear();
      cell->AddNL(u"cell " + std::u16string(1, static_cast<char16_t>(u'a' + c)) + u" of row " +
                      std::u16string(1, static_cast<char16_t>(u'0' + r % 10)),
                  0, 0);
    }
  return table;
}

void BM_FormatGrid(benchmark::State& state) {
  TBenchDoc doc;
  const Integer rows = static_cast<Integer>(state.range(0));
  AddGrid(doc, rows);
  for (auto _ : state) doc.Format(true);
  state.counters["cells"] = static_cast<double>(rows * 10);
  state.counters["per_cell_us"] = benchmark::Counter(
      static_cast<double>(rows * 10), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormatGrid)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// Arg 0: the whole table; 1: an 800-pixel screen of its middle.
void BM_PaintGrid(benchmark::State& state) {
  TBenchDoc doc;
  AddGrid(doc, 200);
  doc.Format(true);
  const bool screen = state.range(0) == 1;
  const Integer height = screen ? 800 : doc.DocumentHeight;
  platform::TBitmap bmp(doc.GetWidth(), height, platform::pf32bit);
  const platform::TRect clip =
      screen ? platform::TRect{0, doc.DocumentHeight / 2, doc.GetWidth(), doc.DocumentHeight / 2 + 800} : platform::TRect{};
  for (auto _ : state)
    doc.PaintTo(bmp.Canvas(), clip, false, false, false, false, 0, 0, 0, doc.ItemCount() - 1);
}
BENCHMARK(BM_PaintGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FormatNested(benchmark::State& state) {
  TBenchDoc doc;
  TCustomZTData* holder = &doc;
  for (Integer level = 0; level < state.range(0); ++level) {
    TZTTableItemInfo* table = AddTable(*holder, 2, 2);
    for (Integer r = 0; r < 2; ++r)
      for (Integer c = 0; c < 2; ++c) {
        TZTTableCellData* cell = table->GetCells(r, c);
        cell->Clear();
        cell->AddNL(u"level text", 0, 0);
      }
    TZTTableCellData* next = table->GetCells(0, 0);
    next->Clear();
    holder = next;
  }
  for (auto _ : state) doc.Format(true);
}
BENCHMARK(BM_FormatNested)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
