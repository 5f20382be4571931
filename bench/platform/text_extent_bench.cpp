// Text measuring speed on a realised font: extents and fit counts of long Latin text (the
// layout's hot path), with placement for comparison. Items are UTF-16 units.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/text_placement.h"

namespace {

using namespace platform;

std::u16string LatinText(std::size_t units) {
  const std::u16string sentence = u"The quick brown fox jumps over the lazy dog; PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS. ";
  std::u16string text;
  while (text.size() < units) text += sentence;
  text.resize(units);
  return text;
}

class TMeasuring {
 public:
  explicit TMeasuring(int height) : dc_(GetDC(0)) {
    LOGFONTW lf;
    lf.lfHeight = height;
    const std::u16string face = u"Times New Roman";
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

}  // namespace

BENCHMARK_MAIN();
