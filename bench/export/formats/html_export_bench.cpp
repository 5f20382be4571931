// A4 pages of text, rules, boxes and a table through the HTML engine in one file: the cost of
// the markup of a page. The time per page must not grow with the page count (the style classes
// and the table progress are looked up, not searched). Per-page files with the navigator and a
// table of contents of twenty entries a page: the anchors of a page are looked up, not searched,
// and the contents page is written in one pass.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "export/formats/html/html_engine.h"

namespace {

using namespace ox;

// Forty lines of text in two fonts, forty boxes and a table of ten rows.
void Fill(ToxCustomHTMLEngine& engine) {
  for (int i = 0; i < 40; ++i) {
    engine.Font().SetSize(i % 2 == 0 ? 10 : 12);
    engine.TextOut(50, 60 + i * 24, u"A line of text on a page of the report, see www.example.com & more");
  }
  engine.Font().SetSize(10);
  for (int i = 0; i < 40; ++i) {
    engine.Brush().SetColor(static_cast<TColor>(0x102030 * (i + 1)));
    engine.Rectangle(500 + i, 60 + i * 20, 700, 70 + i * 20, true);
  }
  auto table = std::make_shared<ToxTableItem>(3, &engine);
  table->X = 50;
  table->Y = 1000;
  for (auto& column : table->Columns) column->SetWidth(150);
  for (int r = 0; r < 10; ++r) {
    table->RowHeights.push_back(2);
    table->RowItemsList.emplace_back();
    auto text = std::make_shared<ToxTextItem>();
    text->Lines.Add(u"cell text");
    table->RowItemsList.back().push_back(text);
  }
  table->RowCount = 9;
  engine.AddDocumentItem(table);
}

void BM_HtmlPages(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string folder = (std::filesystem::temp_directory_path() / "zt_html_bench").string();
  std::filesystem::create_directories(folder);
  std::size_t bytes = 0;
  for (auto _ : state) {
    ToxHTMLEngine engine;
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.Preferences().OptimizeForIE = state.range(1) != 0;
    engine.SetMeasurementUnit(muPixels);
    engine.SetFileName(folder + "/report");
    engine.BeginDoc();
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) engine.NewPage();
      Fill(engine);
    }
    engine.EndDoc();
    bytes = static_cast<std::size_t>(std::filesystem::file_size(folder + "/report.htm"));
  }
  std::filesystem::remove_all(folder);
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["bytes/page"] = static_cast<double>(bytes) / pages;
}

BENCHMARK(BM_HtmlPages)->Args({10, 0})->Args({250, 0})->Args({250, 1})->Unit(benchmark::kMillisecond);

void BM_HtmlPagesWithContents(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string folder = (std::filesystem::temp_directory_path() / "zt_html_toc_bench").string();
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    ToxHTMLEngine engine;
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.Preferences().SingleFile = false;
    engine.SetMeasurementUnit(muPixels);
    engine.SetFileName(folder + "/report");
    engine.BeginDoc();
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) engine.NewPage();
      for (int line = 0; line < 20; ++line) engine.TextOut(50, 60 + line * 40, u"A heading of the report");
    }
    // A chapter per page with its twenty sections, nested three deep.
    for (int page = 1; page <= pages; ++page) {
      const Integer chapter = engine.AddTOCItem(u"Chapter", -1, page, 20);
      Integer parent = chapter;
      for (int line = 1; line < 20; ++line)
        parent = engine.AddTOCItem(u"Section", line % 3 == 0 ? chapter : parent, page, 60.0 + line * 40);
    }
    engine.EndDoc();
  }
  std::filesystem::remove_all(folder);
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_HtmlPagesWithContents)->Arg(10)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
