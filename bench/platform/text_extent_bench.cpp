// Text measuring speed on a realised font: extents and fit counts of long Latin text (the
// layout's hot path), with placement for comparison, and placement and shaped measuring of
// long right-to-left runs (Arabic and pointed Hebrew mixed with Latin words and numbers, so
// that a line holds many bidi runs and script changes) in DejaVu Sans. Items are UTF-16 units:
// the time per item must stay flat as the text grows.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/text_placement.h"

namespace {

using namespace platform;

// `sentence` repeated up to `units` code units.
std::u16string Repeated(std::u16string_view sentence, std::size_t units) {
  std::u16string text;
  while (text.size() < units) text += sentence;
  text.resize(units);
  return text;
}

std::u16string LatinText(std::size_t units) {
  return Repeated(u"The quick brown fox jumps over the lazy dog; PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS. ", units);
}

std::u16string MixedText(std::size_t units) {
  return Repeated(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 (Zentrova 2026) "
                  u"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD \u05E2\u05D5\u05B9\u05DC\u05B8\u05DD, 42.5 km. ",
                  units);
}

class TMeasuring {
 public:
  explicit TMeasuring(int height, std::u16string_view face = u"Times New Roman") : dc_(GetDC(0)) {
    LOGFONTW lf;
    lf.lfHeight = height;
    face.copy(lf.lfFaceName, face.size());
    font_ = CreateFontIndirectW(lf);
    old_ = SelectObject(dc_, font_);
    SetTextCharacterExtra(dc_, 1);
  }
  ~TMeasuring() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    ReleaseDC(0, dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

void BM_TextExtentExPoint(benchmark::State& state) {
  TMeasuring m(-1333);
  const std::u16string text = LatinText(static_cast<std::size_t>(state.range(0)));
  std::vector<int> dx(text.size());
  TSize size;
  int fit = 0;
  const int count = static_cast<int>(text.size());
  for (auto _ : state) {
    GetTextExtentExPointW(m.dc(), text.data(), count, 1 << 30, &fit, dx.data(), &size);
    benchmark::DoNotOptimize(fit);
    benchmark::DoNotOptimize(dx.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TextExtentExPoint)->Arg(64)->Arg(4096);

void BM_TextExtentPoint32(benchmark::State& state) {
  TMeasuring m(-1333);
  const std::u16string text = LatinText(static_cast<std::size_t>(state.range(0)));
  TSize size;
  const int count = static_cast<int>(text.size());
  for (auto _ : state) {
    GetTextExtentPoint32W(m.dc(), text.data(), count, &size);
    benchmark::DoNotOptimize(size);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TextExtentPoint32)->Arg(64)->Arg(4096);

void BM_CharacterPlacement(benchmark::State& state) {
  TMeasuring m(-1333);
  const std::u16string text = LatinText(static_cast<std::size_t>(state.range(0)));
  const int count = static_cast<int>(text.size());
  std::vector<std::uint32_t> order(text.size());
  std::vector<std::int32_t> dx(text.size());
  for (auto _ : state) {
    GCP_RESULTSW results;
    results.lpOrder = order.data();
    results.lpDx = dx.data();
    benchmark::DoNotOptimize(GetCharacterPlacementW(m.dc(), text.data(), count, 0, &results, 0x132));
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CharacterPlacement)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096);

void BM_MixedPlacement(benchmark::State& state) {
  TMeasuring m(-16, u"DejaVu Sans");
  SetTextAlign(m.dc(), TA_RTLREADING);
  const std::u16string text = MixedText(static_cast<std::size_t>(state.range(0)));
  const int count = static_cast<int>(text.size());
  std::vector<std::uint32_t> order(text.size());
  std::vector<std::int32_t> dx(text.size());
  std::vector<char> classes(text.size());
  for (auto _ : state) {
    GCP_RESULTSW results;
    results.lpOrder = order.data();
    results.lpDx = dx.data();
    results.lpClass = classes.data();
    benchmark::DoNotOptimize(GetCharacterPlacementW(m.dc(), text.data(), count, 0, &results, 0x132));
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MixedPlacement)->Arg(1024)->Arg(4096)->Arg(16384)->Arg(65536);

// The layout's measuring call on the same text: shaped, as drawn.
void BM_MixedShapedExtents(benchmark::State& state) {
  TMeasuring m(-16, u"DejaVu Sans");
  const std::u16string text = MixedText(static_cast<std::size_t>(state.range(0)));
  const int count = static_cast<int>(text.size());
  std::vector<int> dx(text.size());
  TSize size;
  int fit = 0;
  for (auto _ : state) {
    GetTextExtentExPointW(m.dc(), text.data(), count, 1 << 30, &fit, dx.data(), &size);
    benchmark::DoNotOptimize(dx.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MixedShapedExtents)->Arg(1024)->Arg(4096)->Arg(16384)->Arg(65536);

}  // namespace

BENCHMARK_MAIN();
