// A4 pages of text, figures and a picture through the RTF engine into memory, in both text
// modes: the time per page must not grow with the page count.
#include <benchmark/benchmark.h>

#include "export/core/support/export_utils.h"
#include "export/formats/rtf/rtf_engine.h"
#include "platform/graphics/bitmap.h"

namespace {

using namespace ox;

// Forty lines of text with a link, twenty figures and a picture.
void Fill(ToxRTFEngine& engine, const platform::TBitmap& picture) {
  engine.Font().SetName("Liberation Sans");
  engine.Font().SetSize(10);
  for (int i = 0; i < 40; ++i)
    engine.TextOut(50 + (i % 3) * 150, 60 + i * 24, u"A line of text {on} a page, www.example.com \u00E9\u4E2D 0123456789");
  for (int i = 0; i < 20; ++i) engine.Rectangle(500 + i, 60 + i * 20, 700, 70 + i * 20, true);
  engine.DrawImage(MakeRect(600, 900, 700, 980), picture);
}

void BM_RTFPages(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  platform::TBitmap picture;
  picture.SetSize(100, 80);
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::TMemoryStream output;
    ToxRTFEngine engine;
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.Preferences().SetOutputToUserStream(true);
    engine.SetUserStream(&output);
    engine.SetMeasurementUnit(muPixels);
    engine.DocumentEncodingType = state.range(1) ? etEaseOfEditing : etPositionalAccuracy;
    engine.BeginDoc();
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) engine.NewPage();
      Fill(engine, picture);
    }
    engine.EndDoc();
    bytes = static_cast<std::size_t>(output.Size());
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["bytes/page"] = static_cast<double>(bytes) / pages;
}

BENCHMARK(BM_RTFPages)->Args({10, 0})->Args({100, 0})->Args({400, 0})->Args({10, 1})->Args({100, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
