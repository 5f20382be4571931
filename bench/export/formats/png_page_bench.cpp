// A4 pages of dense antialiased text (as a long report gives) written by the PNG engine: the
// whole page (metafile drawn into a bitmap, then encoded) and the encoding of a finished page
// bitmap alone, at the engine's deflate level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "export/formats/graphics/png_engine.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

using namespace ox;

// The size is A4 at 96 dots per inch. The last of the 52 lines starts at 60 + 51 * 19 = 1029,
// still above the page's bottom edge at 1123.
constexpr int kPageWidth = 794, kPageHeight = 1123, kLines = 52;

const char* const kFonts[] = {"Liberation Serif", "Liberation Sans", "DejaVu Sans", "Liberation Mono"};

// The digit repeats after 10 lines, the callers' fonts after 4 and sizes after 3, so a line with
// the same text, font and size would come back only after 60: no two of the 52 are alike.
std::u16string LineText(int line) {
  std::u16string text = u"Stream document width editor currency layout page number ";
  text += static_cast<char16_t>(u'0' + line % 10);
  text += u" footer list preview render";
  return text;
}

// Fonts, sizes and positions match those in TextPageBitmap; change both together, or the two
// benchmarks no longer encode comparable pages.
void FillText(ToxCustomDocumentEngine& engine) {
  for (int i = 0; i < kLines; ++i) {
    engine.Font().SetName(kFonts[i % 4]);
    engine.Font().SetSize(10 + i % 3);
    engine.TextOut(60, 60 + i * 19, LineText(i));
  }
}

void BM_PngTextPages(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::TMemoryStream output;
    ToxPNGEngine engine;
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.Preferences().SetOutputToUserStream(true);
    engine.SetUserStream(&output);
    engine.SetMeasurementUnit(muPixels);
    engine.BeginDoc();
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) engine.NewPage();
      FillText(engine);
    }
    engine.EndDoc();
    bytes = static_cast<std::size_t>(output.Size());
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["bytes/page"] = static_cast<double>(bytes) / pages;
}

std::unique_ptr<platform::TBitmap> TextPageBitmap() {
  auto bitmap = std::make_unique<platform::TBitmap>(kPageWidth, kPageHeight, platform::pf24bit);
  platform::TCanvas& canvas = *bitmap->Canvas();
  canvas.Brush().SetColor(platform::clWhite);
  // Has to come before the text, which it would otherwise cover; the glyphs' antialiased edges
  // then blend with white.
  canvas.FillRect(platform::TRect{0, 0, kPageWidth, kPageHeight});
  for (int i = 0; i < kLines; ++i) {
    canvas.Font().SetName(kFonts[i % 4]);
    canvas.Font().SetSize(10 + i % 3);
    canvas.TextOut(60, 60 + i * 19, LineText(i));
  }
  return bitmap;
}

void BM_PngEncodeTextPage(benchmark::State& state) {
  // Bitmap and engine are made outside the loop, so the time is that of EncodePNG alone; it is
  // called without a document being begun.
  const std::unique_ptr<platform::TBitmap> bitmap = TextPageBitmap();
  ToxPNGEngine engine;
  std::size_t bytes = 0;
  for (auto _ : state) bytes = engine.EncodePNG(*bitmap).size();
  state.counters["bytes/page"] = static_cast<double>(bytes);
}

// One iteration writes 10 pages, so a tenth of its time compares with one iteration of
// BM_PngEncodeTextPage.
BENCHMARK(BM_PngTextPages)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncodeTextPage)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
