// Whole PDF documents written into memory: pages of text, shapes, a hatched fill, a clip and a
// picture shared by every page, with a thumbnail and an outline entry per page. The time per
// page must not grow with the page count. Also a long flat outline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "export/pdf/pdf_engine.h"
#include "platform/graphics/bitmap.h"

namespace {

using namespace ox;

class TMemoryPDFEngine : public ToxCustomPDFEngine {
 public:
  TMemoryPDFEngine() {
    Preferences().SetShowSetupDialog(false);
    Preferences().SetOpenAfterCreate(false);
    Preferences().SetOutputToUserStream(true);
    SetUserStream(&output);
    SetMeasurementUnit(muPixels);
    ImageSettings().SetOutputImageFormat(ifBMP);
  }
  platform::TMemoryStream output;
};

void Fill(TMemoryPDFEngine& engine, Integer picture) {
  for (int i = 0; i < 40; ++i) {
    auto text = std::make_shared<ToxTextItem>();
    text->X = 50;
    text->Y = 60 + i * 20;
    text->Font.SetSize(10);
    text->Lines.Add(u"A line of text on page <%Pg#%> of the report");
    engine.AddTextItem(std::move(text));
  }
  for (int i = 0; i < 40; ++i) {
    auto shape = std::make_shared<ToxShapeItem>(i % 2 == 0, i % 4 == 0 ? stRectangle : i % 4 == 1 ? stLine : stEllipse);
    shape->SetPoints({{10.0 + i, 10.0}, {100.0 + i, 50.0}});
    if (shape->Brush) shape->Brush->SetStyle(i % 8 == 0 ? platform::bsCross : platform::bsSolid);
    engine.AddDocumentItem(std::move(shape));
  }
  auto clip = std::make_shared<ToxClipItem>();
  clip->Mode = 1;
  clip->ClipRects = {{0, 0, 400, 400}};
  engine.AddDocumentItem(clip);
  auto image = std::make_shared<ToxImageItem>(ToxRect{500, 100, 600, 180});
  image->IndexNo = picture;
  image->Settings.SetOutputImageFormat(ifBMP);
  engine.AddDocumentItem(std::move(image));
  auto restore = std::make_shared<ToxClipItem>();
  restore->Restore = true;
  engine.AddDocumentItem(restore);
}

void BM_PdfDocument(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const bool eachPage = state.range(1) != 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    TMemoryPDFEngine engine;
    engine.Preferences().SetProcessAfterEachPage(eachPage);
    engine.BeginDoc();
    const Integer picture = engine.AddImageAsResource(platform::TBitmap(100, 80, platform::pf24bit));
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) engine.NewPage();
      Fill(engine, picture);
      engine.AddThumbnailImage(picture, page);
      engine.AddTOCItem(u"Page", -1, page, 0);
    }
    engine.EndDoc();
    bytes = static_cast<std::size_t>(engine.output.Size());
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PdfDocument)->Args({100, 0})->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMillisecond);

void BM_FlatOutline(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TMemoryPDFEngine engine;
    engine.BeginDoc();
    for (int i = 0; i < entries; ++i) engine.AddTOCItem(u"Entry", -1, 1, i);
    engine.EndDoc();
  }
  state.counters["entries/s"] = benchmark::Counter(static_cast<double>(entries) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlatOutline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
