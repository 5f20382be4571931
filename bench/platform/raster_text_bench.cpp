// Drawing text on a raster surface: a page of 60 lines once the glyph cache is warm, and a
// hundredfold font drawn through a hundredfold window extent (the layout's enlarged measuring
// fonts), which must rasterise at the device size, not at 2000 pixels.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gdi/gdi_dc.h"
#include "tests/platform/font_test_support.h"

namespace {

using namespace platform;
using platform::font_test::MakeLogFont;

void BM_PageOfText(benchmark::State& state) {
  HDC dc = CreateSurfaceDC(800, 1100);
  HFONT font = CreateFontIndirectW(MakeLogFont(u"Liberation Serif", -16));
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const std::u16string line = u"The quick brown fox jumps over the lazy dog, again.";
  for (auto _ : state) {
    for (int row = 0; row < 60; ++row)
      ExtTextOutW(dc, 10, 10 + row * 18, 0, nullptr, line.data(), static_cast<int>(line.size()), nullptr);
  }
  state.SetItemsProcessed(state.iterations() * 60 * static_cast<int64_t>(line.size()));
  DeleteDC(dc);
  DeleteObject(font);
}
BENCHMARK(BM_PageOfText)->Unit(benchmark::kMillisecond);

void BM_HundredfoldFontThroughExtent(benchmark::State& state) {
  HDC dc = CreateSurfaceDC(300, 60);
  HFONT font = CreateFontIndirectW(MakeLogFont(u"Liberation Serif", -2000));
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 1, 1, nullptr);
  const std::u16string text = u"Print Hg";
  for (auto _ : state) ExtTextOutW(dc, 1000, 1000, 0, nullptr, text.data(), static_cast<int>(text.size()), nullptr);
  DeleteDC(dc);
  DeleteObject(font);
}
BENCHMARK(BM_HundredfoldFontThroughExtent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
