// The fax encoder on a letter page scanned at 300 dots per inch (2550 x 3300 pixels): a text-like
// page of short black runs on white, in Group 3 and Group 4; the time must grow with the
// pixels only.
#include <benchmark/benchmark.h>

#include <random>

#include "export/pdf/ccitt_encoder.h"

namespace {

using namespace ox;

ToxFaxPixels TextPage(Integer width, Integer height) {
  ToxFaxPixels pixels;
  pixels.Width = width;
  pixels.Height = height;
  pixels.Black.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  std::mt19937 random(11);
  // Lines of "glyphs": 40 rows of ink every 60 rows, strokes of 2 to 6 pixels.
  for (Integer y = 300; y < height - 300; ++y) {
    if (y % 60 >= 40) continue;
    for (Integer x = 300; x < width - 300;) {
      const Integer run = 2 + static_cast<Integer>(random() % 5);
      for (Integer i = 0; i < run && x + i < width; ++i)
        pixels.Black[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x + i)] = 1;
      x += run + 2 + static_cast<Integer>(random() % 12);
    }
  }
  return pixels;
}

void BM_EncodePage(benchmark::State& state) {
  const ToxFaxPixels page = TextPage(2550, 3300);
  const auto format = static_cast<ToxOutputImageFormat>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string data = EncodeCCITT(page, format);
    bytes = data.size();
    benchmark::DoNotOptimize(data.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * 2550 * 3300);
}
BENCHMARK(BM_EncodePage)->Arg(ifCCITT3)->Arg(ifCCITT4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
