// A4 pages of text and shapes through each page-image engine into memory: the cost of drawing
// the page metafile and of turning it into each format. The time per page must not grow with
// the page count.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "export/formats/graphics/metafile_engines.h"
#include "export/formats/graphics/png_engine.h"
#include "export/formats/graphics/raster_engines.h"
#include "export/formats/graphics/tiff_engine.h"

namespace {

using namespace ox;

// Has to run before BeginDoc. The engine is given the address of `output`, so the stream must
// outlive the engine's use of it; RunPages declares the stream first, which destroys it last.
void Prepare(ToxCustomGraphicsEngine& engine, platform::TMemoryStream& output) {
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&output);
  engine.SetMeasurementUnit(muPixels);
}

// Forty lines of text and forty figures.
void Fill(ToxCustomDocumentEngine& engine) {
  engine.Font().SetName("Liberation Sans");
  engine.Font().SetSize(10);
  for (int i = 0; i < 40; ++i) engine.TextOut(50, 60 + i * 24, u"A line of text on a page of the report, 0123456789");
  for (int i = 0; i < 40; ++i) {
    // Multiples of 0x102030 give each figure its own colour value: 0x102030 for i = 0, 0x204060
    // for i = 1.
    engine.Brush().SetColor(static_cast<platform::TColor>(0x102030 * (i + 1)));
    // Figures start 20 apart and are 10 (rectangle) or 15 (ellipse) high, so none covers another:
    // i = 1 is an ellipse from y = 80 to 95, i = 2 a rectangle from 100.
    if (i % 2 == 0)
      engine.Rectangle(500 + i, 60 + i * 20, 700, 70 + i * 20, true);
    else
      engine.Ellipse(500, 60 + i * 20, 560 + i, 75 + i * 20, true);
  }
}

using TEngineMaker = std::function<std::unique_ptr<ToxCustomGraphicsEngine>()>;

// Stream and engine are made anew in each iteration, so `bytes` is the size of one document and
// the engine's construction is part of the time.
void RunPages(benchmark::State& state, const TEngineMaker& make) {
  const int pages = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::TMemoryStream output;
    std::unique_ptr<ToxCustomGraphicsEngine> engine = make();
    Prepare(*engine, output);
    engine->BeginDoc();
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) engine->NewPage();
      Fill(*engine);
    }
    engine->EndDoc();
    bytes = static_cast<std::size_t>(output.Size());
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["bytes/page"] = static_cast<double>(bytes) / pages;
}

// T needs a default constructor and must derive from ToxCustomGraphicsEngine, to whose pointer the
// result is converted.
template <class T>
void BM_Pages(benchmark::State& state) {
  RunPages(state, [] { return std::make_unique<T>(); });
}

// Differs from BM_Pages<ToxTIFFEngine> in SetMultiPage(false) alone. It is set in the maker
// because RunPages goes on to BeginDoc itself.
void BM_TiffSinglePages(benchmark::State& state) {
  RunPages(state, [] {
    auto tiff = std::make_unique<ToxTIFFEngine>();
    tiff->SetMultiPage(false);
    return tiff;
  });
}

BENCHMARK(BM_Pages<ToxEMFEngine>)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pages<ToxWMFEngine>)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pages<ToxBMPEngine>)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pages<ToxJPEGEngine>)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pages<ToxPNGEngine>)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pages<ToxTIFFEngine>)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffSinglePages)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
