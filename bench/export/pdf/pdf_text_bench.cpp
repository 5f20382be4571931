// A generated 250-page text document written to PDF with subset fonts: 45 lines a page of
// Latin text, with a Greek and a Hebrew line on every page (composite fonts). Reports the time,
// the output size and the peak resident memory of the process. The time per page must not
// grow with the page count, and the fonts are read and subset once per document.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "export/pdf/pdf_engine.h"
#include "platform/rtl/codepage.h"

namespace {

using namespace ox;

class TMemoryPDFEngine : public ToxCustomPDFEngine {
 public:
  TMemoryPDFEngine() {
    Preferences().SetShowSetupDialog(false);
    Preferences().SetOpenAfterCreate(false);
    Preferences().SetOutputToUserStream(true);
    Preferences().EmbedTrueTypeFonts = etfSubset;
    SetUserStream(&output);
    SetMeasurementUnit(muPixels);
  }
  platform::TMemoryStream output;
};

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
