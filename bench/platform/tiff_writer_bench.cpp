// An A4 page image of dense antialiased text at 96 dpi written by the TIFF writer into memory,
// in each compression and pixel layout the TIFF engine offers: the encoding alone, the page
// being drawn once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/tiff_writer.h"

namespace {

using namespace platform;

// The lines stand 19 pixels apart from y = 50, so the last of the 54 is drawn at 50 + 53 * 19 =
// 1057, still inside the 1123-pixel page. Three faces and four sizes (9 to 12) change together, so
// a pairing comes back only after 12 lines.
std::unique_ptr<TBitmap> DenseTextPage() {
  constexpr int kWidth = 794, kHeight = 1123;
  auto page = std::make_unique<TBitmap>(kWidth, kHeight, pf24bit);
  TCanvas& canvas = *page->Canvas();
  canvas.Brush().SetColor(clWhite);
  canvas.FillRect(TRect{0, 0, kWidth, kHeight});
  const char* const faces[] = {"DejaVu Sans", "Liberation Serif", "Liberation Mono"};
  for (int line = 0; line < 54; ++line) {
    canvas.Font().SetName(faces[line % 3]);
    canvas.Font().SetSize(9 + line % 4);
    canvas.Font().SetColor(line % 7 == 0 ? clNavy : clBlack);
    canvas.TextOut(56, 50 + line * 19, u"Margins, columns and tables of the report " + std::u16string(1, u'A' + line % 26) +
                                           u" set in the page layout with the chosen fonts");
  }
  return page;
}

void BM_TiffWritePage(benchmark::State& state) {
  // The arguments arrive as plain integers in the order given to ArgNames: compression first, then
  // colour.
  const auto compression = static_cast<TTiffCompression>(state.range(0));
  const auto colour = static_cast<TTiffColour>(state.range(1));
  // Drawn before the loop, so neither text output nor bitmap creation is timed.
  const std::unique_ptr<TBitmap> page = DenseTextPage();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A new stream and writer for each iteration, so that each pass encodes one page into an empty
    // stream.
    TMemoryStream stream;
    TTiffWriter writer(stream);
    writer.AddPage(*page, compression, colour);
    writer.Close();
    // Read after Close, so that the size covers whatever closing adds.
    bytes = static_cast<std::size_t>(stream.Size());
  }
  // Every iteration encodes the same page, so the last size stands for all of them.
  state.counters["bytes/page"] = static_cast<double>(bytes);
}

constexpr int kRGB = static_cast<int>(TTiffColour::RGB), kGrey = static_cast<int>(TTiffColour::Grayscale),
              kBitonal = static_cast<int>(TTiffColour::Bitonal);

BENCHMARK(BM_TiffWritePage)
    ->ArgNames({"compression", "colour"})
    ->Args({static_cast<int>(TTiffCompression::Deflate), kRGB})
    ->Args({static_cast<int>(TTiffCompression::Deflate), kGrey})
    ->Args({static_cast<int>(TTiffCompression::LZW), kRGB})
    ->Args({static_cast<int>(TTiffCompression::None), kRGB})
    ->Args({static_cast<int>(TTiffCompression::PackBits), kBitonal})
    ->Args({static_cast<int>(TTiffCompression::CCITTFax4), kBitonal})
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
