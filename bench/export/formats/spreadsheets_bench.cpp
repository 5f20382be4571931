// Pages of a report table (a word per text item, as metafile pages deliver justified text)
// through each spreadsheet engine into memory: the cost of the layout and of the writer. The
// time per page must not grow with the page count.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "export/core/support/export_utils.h"
#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_objects.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"

namespace {

using namespace ox;

// Sixty rows of eight cells: words, numbers and amounts.
void Fill(ToxCustomSpreadSheetEngine& engine) {
  engine.Font().SetName("Liberation Sans");
  engine.Font().SetSize(10);
  for (int row = 0; row < 60; ++row)
    for (int column = 0; column < 8; ++column) {
      const std::u16string text = column % 3 == 0   ? u"Item"
                                  : column % 3 == 1 ? u"1,234.50"
                                                    : platform::UTF8ToUTF16(std::to_string(row * 10 + column));
      engine.TextOut(40 + column * 90, 40 + row * 17, text);
    }
}

using TEngineMaker = std::function<std::unique_ptr<ToxCustomSpreadSheetEngine>()>;

// `draw`: more for every page, after the table.
void RunPages(benchmark::State& state, const TEngineMaker& make,
              const std::function<void(ToxCustomSpreadSheetEngine&)>& draw = {}) {
  const int pages = static_cast<int>(state.range(0));
  for (auto _ : state) {
    platform::TMemoryStream output;
    std::unique_ptr<ToxCustomSpreadSheetEngine> engine = make();
    engine->Preferences().SetShowSetupDialog(false);
    engine->Preferences().SetOpenAfterCreate(false);
    engine->Preferences().SetOutputToUserStream(true);
    engine->Preferences().AutoFormatCells = true;
    engine->Preferences().MultiPass = true;
    engine->Preferences().ApplyAlignment = true;
    engine->SetUserStream(&output);
    engine->SetMeasurementUnit(muPixels);
    engine->BeginDoc();
    for (int page = 0; page < pages; ++page) {
      if (page > 0) engine->NewPage();
      Fill(*engine);
      if (draw) draw(*engine);
    }
    engine->EndDoc();
    benchmark::DoNotOptimize(output.Size());
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Sylk(benchmark::State& state) { RunPages(state, [] { return std::make_unique<ToxSYLKEngine>(); }); }
void BM_Dif(benchmark::State& state) { RunPages(state, [] { return std::make_unique<ToxDIFEngine>(); }); }
void BM_Lotus(benchmark::State& state) { RunPages(state, [] { return std::make_unique<ToxLotusEngine>(); }); }
void BM_QuattroPro(benchmark::State& state) { RunPages(state, [] { return std::make_unique<ToxQuattroProEngine>(); }); }
void BM_Excel(benchmark::State& state) { RunPages(state, [] { return std::make_unique<ToxExcelEngine>(); }); }

// The table with drawing objects on every page: a picture, a text box and a row of shapes,
// each anchored against the rows of its page.
void BM_ExcelDrawing(benchmark::State& state) {
  platform::TBitmap picture(200, 100, platform::pf24bit);
  RunPages(state, [] {
    auto engine = std::make_unique<ToxExcelEngine>();
    engine->SetItemsToRender(ToxItemsToRender{irText, irImage, irShape});
    engine->ImageSettings().SetOutputImageFormat(ifBMP);
    return engine;
  }, [&picture](ToxCustomSpreadSheetEngine& engine) {
    engine.DrawImage(MakeRect(500, 200, 700, 300), picture);
    engine.TextBox(MakeRect(40, 900, 400, 980), u"Totals for the page, checked", haLeft, vaTop);
    for (int i = 0; i < 20; ++i) {
      engine.Rectangle(40 + i * 30, 1000, 60 + i * 30, 1020, true);
      engine.Polygon({{40.0 + i * 30, 1040}, {60.0 + i * 30, 1040}, {50.0 + i * 30, 1060}}, true);
    }
  });
}

// The table and below it one line of a single run, range(1) characters without a blank, into
// an Excel workbook: the run is parted into labels of 255 bytes (those right of the sheet's last
// column are left out). The time must grow with the run's length no more than in proportion.
void BM_ExcelLongRun(benchmark::State& state) {
  const std::u16string text(static_cast<std::size_t>(state.range(1)), u'x');
  RunPages(state, [] { return std::make_unique<ToxExcelEngine>(); },
           [&text](ToxCustomSpreadSheetEngine& engine) { engine.TextOut(40, 1100, text); });
}

// Compiling one formula of each kind.
void BM_ExcelFormula(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(CompileExcelFormula(u"(A1+B2)*C3-D4/2^E5&\"x\"", ftExpression));
    benchmark::DoNotOptimize(CompileExcelFormula(u"SUM(A1:B30)", ftFunction));
  }
}

BENCHMARK(BM_Sylk)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dif)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lotus)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuattroPro)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Excel)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcelDrawing)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcelLongRun)->Args({1, 1000})->Args({1, 10000})->Args({1, 100000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcelFormula);

}  // namespace

BENCHMARK_MAIN();
