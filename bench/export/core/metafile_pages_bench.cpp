// The page metafiles of a 250-page document turned into page items, as the export interface
// plays them into an engine: each page 45 lines of text in word runs (the way the viewer draws
// text) with a frame and a rule, recorded through the metafile canvas. Reports the time per
// page; text pages should take well under 0.1 ms each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine/document_engine.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/rtl/codepage.h"

namespace {

using namespace ox;

constexpr int kPages = 250;

class TItemEngine : public ToxCustomDocumentEngine {
 public:
  TItemEngine() {
    Preferences().SetShowSetupDialog(false);
    Preferences().SetOutputToUserStream(true);
    SetMeasurementUnit(muPixels);
  }
};

const std::vector<std::unique_ptr<platform::TMetafile>>& Pages() {
  static const std::vector<std::unique_ptr<platform::TMetafile>> pages = [] {
    static const char16_t* words[] = {u"The ", u"export ", u"engine ", u"turns ", u"every ", u"page ", u"into ",
                                      u"items, ", u"one ", u"record ", u"at ", u"a ", u"time."};
    std::vector<std::unique_ptr<platform::TMetafile>> out;
    for (int p = 0; p < kPages; ++p) {
      auto page = std::make_unique<platform::TMetafile>();
      page->SetSize(794, 1123);
      {
        platform::TMetafileCanvas canvas(*page);
        canvas.Brush().SetStyle(platform::bsClear);
        canvas.Rectangle(40, 40, 754, 1083);
        canvas.MoveTo(60, 100);
        canvas.LineTo(734, 100);
        canvas.Font().SetName("Liberation Serif");
        canvas.Font().SetHeight(-16);
        for (int line = 0; line < 45; ++line) {
          int x = 60;
          for (int w = 0; w < 9; ++w) {
            const std::u16string word = words[(line * 9 + w + p) % 13];
            canvas.TextOut(x, 120 + line * 20, word);
            x += static_cast<int>(word.size()) * 8;
          }
        }
      }
      out.push_back(std::move(page));
    }
    return out;
  }();
  return pages;
}

void BM_PageMetafilesToItems(benchmark::State& state) {
  const auto& pages = Pages();
  std::size_t items = 0;
  for (auto _ : state) {
    TItemEngine engine;
    engine.BeginDoc();
    for (int p = 0; p < kPages; ++p) {
      if (p > 0) engine.NewPage();
      engine.PlayMetafile(*pages[static_cast<std::size_t>(p)]);
      items += engine.Band(btContent)->DocumentItems.size();
    }
    state.PauseTiming();
    engine.EndDoc();
    state.ResumeTiming();
  }
  state.counters["items/page"] = static_cast<double>(items) / (static_cast<double>(state.iterations()) * kPages);
  state.counters["time/page"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageMetafilesToItems)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
