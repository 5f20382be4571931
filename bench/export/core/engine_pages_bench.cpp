// A document of many pages through the engine base: pages opened, items collected and every
// item handed to its writer hook at EndDoc (or at each NewPage), with a header on every page.
// The time per page must not grow with the page count. Also the flate filter on 1 MiB.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "export/core/engine/document_engine.h"
#include "export/core/support/flate_filter.h"

namespace {

using namespace ox;

// Counts what reaches the hooks, writes nothing.
class TCountingEngine : public ToxCustomDocumentEngine {
 public:
  TCountingEngine() {
    Preferences().SetShowSetupDialog(false);
    Preferences().SetOpenAfterCreate(false);
    Preferences().SetOutputToUserStream(true);
    SetMeasurementUnit(muPixels);
  }
  // Starts at 0 for each document, since BM_Document builds a new engine in every iteration.
  std::size_t rendered = 0;

 protected:
  // Adds the number of lines, not 1 per item as the shape hooks below do; the items from Fill hold
  // one line, so for them both come to the same.
  void RenderTextItem(ToxTextItem& Item) override { rendered += Item.Lines.Count(); }
  void RenderLine(platform::TPen&, double, double, double, double) override { ++rendered; }
  void RenderRectangle(platform::TPen&, platform::TBrush*, double, double, double, double) override { ++rendered; }
};

// Puts 70 items into whatever part of the document is open: between BeginHeader and EndHeader that
// is the header, otherwise the current page. The items are made anew at each call, so header and
// pages share none.
void Fill(TCountingEngine& engine) {
  for (int i = 0; i < 50; ++i) {
    auto text = std::make_shared<ToxTextItem>();
    text->X = 50;
    text->Y = 60 + i * 20;
    text->Lines.Add(u"A line of text on the page <%Pg#%>");
    engine.AddTextItem(std::move(text));
  }
  for (int i = 0; i < 20; ++i) {
    auto shape = std::make_shared<ToxShapeItem>(i % 2 == 0, i % 2 == 0 ? stRectangle : stLine);
    shape->SetPoints({{10.0 + i, 10.0}, {100.0 + i, 50.0}});
    engine.AddDocumentItem(std::move(shape));
  }
}

void BM_Document(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const bool eachPage = state.range(1) != 0;
  std::size_t rendered = 0;
  for (auto _ : state) {
    TCountingEngine engine;
    engine.Preferences().SetProcessAfterEachPage(eachPage);
    engine.BeginDoc();
    engine.BeginHeader();
    Fill(engine);
    engine.EndHeader();
    for (int page = 1; page <= pages; ++page) {
      // BeginDoc has already opened page 1, so 100 pages take 99 calls.
      if (page > 1) engine.NewPage();
      Fill(engine);
    }
    engine.EndDoc();
    rendered = engine.rendered;
  }
  // Pages are summed over the iterations because kIsRate divides by the total time: 5 runs of 100
  // pages count as 500.
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["items"] = static_cast<double>(rendered);
}
BENCHMARK(BM_Document)->Args({100, 0})->Args({500, 0})->Args({2000, 0})->Args({500, 1})->Args({2000, 1})->Unit(benchmark::kMillisecond);

// The fixed seed gives the same bytes at every call, so encoding and decoding are measured on the
// same data. The loop may overshoot by part of a row; the resize cuts the text to exactly `size`.
std::string Compressible(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes;
  while (bytes.size() < size) bytes += "Row " + std::to_string(random() % 1000) + " of a table, value " + std::to_string(random()) + "\n";
  bytes.resize(size);
  return bytes;
}

void BM_FlateEncode(benchmark::State& state) {
  const std::string data = Compressible(1 << 20);
  ToxFlateFilter filter;
  for (auto _ : state) benchmark::DoNotOptimize(filter.Encode(data, static_cast<TCompressionLevel>(state.range(0))));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_FlateEncode)->Arg(clFastest)->Arg(clDefault)->Arg(clMax)->Unit(benchmark::kMillisecond);

void BM_FlateDecode(benchmark::State& state) {
  const std::string data = Compressible(1 << 20);
  ToxFlateFilter filter;
  const std::string encoded = filter.Encode(data, clDefault);
  for (auto _ : state) benchmark::DoNotOptimize(filter.Decode(encoded));
  // Counts the decoded bytes, not the encoded ones, so the figure compares directly with that of
  // BM_FlateEncode.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_FlateDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
