// Whole PDF documents written into memory: pages of text, shapes, a hatched fill, a clip and a
// picture shared by every page, with a thumbnail and an outline entry per page, plain or
// encrypted. The time per
// page must not grow with the page count. Also a long flat outline, and a generated 250-page
// text document with subset fonts: 45 lines a page of Latin text with a Greek and a Hebrew
// line on every page (composite fonts), reporting the output size and the peak resident
// memory too; the fonts are read and subset once per document.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "export/pdf/pdf_engine.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"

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
    engine.Encryption().Enabled = state.range(2) != 0;
    engine.Encryption().UserPassword = "reader";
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
// Arguments: pages, processing after each page, encryption (128-bit RC4).
BENCHMARK(BM_PdfDocument)
    ->Args({100, 0, 0})
    ->Args({500, 0, 0})
    ->Args({500, 1, 0})
    ->Args({500, 0, 1})
    ->Unit(benchmark::kMillisecond);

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

// The text of line `line` of page `page`; the same text is what the comparison with other
// writers is made on (see ZT_BENCH_TEXT below).
UnicodeString LineText(int page, int line) {
  if (line == 10) return u"\u0397 \u03C3\u03B5\u03BB\u03AF\u03B4\u03B1 \u03C4\u03B7\u03C2 \u03B1\u03BD\u03B1\u03C6\u03BF\u03C1\u03AC\u03C2";
  if (line == 30) return u"\u05D6\u05D5\u05D4\u05D9 \u05E9\u05D5\u05E8\u05D4 \u05D1\u05E2\u05D1\u05E8\u05D9\u05EA";
  static const char16_t* words[] = {u"report", u"quarterly", u"figures", u"the", u"and", u"revenue", u"growth",
                                    u"market", u"customer", u"delivery", u"invoice", u"summary"};
  UnicodeString text = u"Line " + platform::UTF8ToUTF16(std::to_string(line + 1)) + u":";
  for (int w = 0; w < 9; ++w) text += u" " + UnicodeString(words[(page * 7 + line * 3 + w) % 12]);
  return text;
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_PdfTextDocument(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  platform::TMemoryStream last;
  for (auto _ : state) {
    TMemoryPDFEngine engine;
    engine.Preferences().EmbedTrueTypeFonts = etfSubset;
    engine.BeginDoc();
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) engine.NewPage();
      for (int line = 0; line < 45; ++line) {
        auto text = std::make_shared<ToxTextItem>();
        text->X = 96;
        text->Y = 96 + line * 19;
        text->Font.SetName(line % 15 == 0 ? "Times New Roman" : "Arial");
        text->Font.SetSize(11);
        text->Brush.SetStyle(platform::bsClear);
        if (line == 30) text->BiDiMode = bdRightToLeft, text->X = 700;
        text->Lines.Add(LineText(page, line));
        engine.AddTextItem(std::move(text));
      }
    }
    engine.EndDoc();
    bytes = static_cast<std::size_t>(engine.output.Size());
    state.PauseTiming();
    last.Clear();
    last.CopyFrom(engine.output, 0);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["peak_KiB"] = static_cast<double>(PeakResidentKiB());
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
  // The same text, one line per line and a form feed per page, for writing the document with
  // another program (for instance LibreOffice) to compare sizes; ZT_BENCH_PDF keeps our file.
  if (const char* path = std::getenv("ZT_BENCH_TEXT")) {
    std::ofstream out(path, std::ios::binary);
    for (int page = 1; page <= pages; ++page) {
      for (int line = 0; line < 45; ++line) out << platform::UTF16ToUTF8(LineText(page, line)) << "\n";
      if (page < pages) out << "\f";
    }
  }
  if (const char* path = std::getenv("ZT_BENCH_PDF"))
    std::ofstream(path, std::ios::binary)
        .write(static_cast<const char*>(last.Memory()), static_cast<std::streamsize>(last.Size()));
}
BENCHMARK(BM_PdfTextDocument)->Arg(25)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
