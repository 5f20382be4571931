// Layout speed with the installed Liberation faces: the full formatting pass over a generated
// document of one million characters at a 600-pixel text width, reformatting one paragraph in
// its middle after an edit, and text searches through the whole document (whose time must grow
// linearly with its size).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/formatted_data.h"
#include "layout/partial_format.h"
#include "layout/selection.h"
#include "layout/text_search.h"
#include "foundation/text/item_text.h"

namespace {

using namespace zt;

// A document without a canvas (measured on the screen), margins 5 pixels.
class TBenchDoc : public TCustomZTFormattedData {
 public:
  TBenchDoc() {
    TFontInfos* fonts = sheet.TextStyles();
    fonts->Clear();
    struct {
      const char* name;
      Integer size;
      platform::TFontStyles style;
    } forms[] = {{"Arial", 10, {}}, {"Times New Roman", 12, {}}, {"Arial", 10, {platform::fsBold}},
                 {"Courier New", 9, {}}, {"Times New Roman", 16, {platform::fsItalic}}};
    for (const auto& s : forms) {
      TFontInfo* f = fonts->Add();
      f->SetFontName(s.name);
      f->SetSize(s.size);
      f->SetStyle(s.style);
      f->SetUnicode(true);
    }
    sheet.ParaStyles()->Clear();
    sheet.ParaStyles()->Add();
    sheet.ParaStyles()->Add()->SetLeftIndent(30);
    flags.Include(ztflRoot);
  }
  TZTFlags GetFlags() const override { return flags; }
  void SetFlags(TZTFlags v) override { flags = v; }
  TZTStyle* GetZTStyle() override { return &sheet; }
  TZTOptions GetOptions() override { return ztoFastFormatting; }
  Integer GetAreaWidth() override { return GetWidth(); }
  Integer GetAreaHeight() override { return 800; }
  Integer GetLeftMargin() override { return 5; }
  Integer GetRightMargin() override { return 5; }
  Integer GetTopMargin() override { return 5; }
  Integer GetBottomMargin() override { return 5; }
  Integer GetMinTextWidth() override { return 0; }
  Integer GetMaxTextWidth() override { return 0; }
  Integer GetWidth() override { return 610; }  // text width 600
  Integer GetHeight() override { return 800; }
  void SetDocumentAreaSize(Integer, Integer, bool) override {}
  void AdjustVScrollUnits() override {}
  void ScrollTo(Integer, bool) override {}
  void HScrollTo(Integer) override {}
  Integer GetVSmallStep() override { return 10; }
  TZTBackground* GetBackground() override { return nullptr; }

  TZTStyle sheet;
  TZTFlags flags;
};

// Deterministic words of 1 to 12 letters.
class TWords {
 public:
  std::u16string Next() {
    seed_ = seed_ * 1103515245u + 12345u;
    const unsigned r = seed_ >> 8;
    std::u16string w(1 + r % 12, u'a');
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = static_cast<char16_t>(u'a' + (r >> (i % 16)) % 26);
    if (r % 17 == 0) w[0] = static_cast<char16_t>(w[0] - u'a' + u'A');
    return w;
  }
  unsigned Rand() { return (seed_ = seed_ * 1103515245u + 12345u) >> 8; }

 private:
  unsigned seed_ = 12345;
};

// Paragraphs of 20 to 2000 characters in one to three runs of different styles.
void Fill(TBenchDoc& doc, std::size_t chars) {
  TWords words;
  std::size_t total = 0;
  for (int p = 0; total < chars; ++p) {
    const std::size_t length = 20 + words.Rand() % 1981;
    const int runs = 1 + static_cast<int>(words.Rand() % 3);
    for (int r = 0; r < runs; ++r) {
      std::u16string text;
      while (text.size() < length / runs) text += words.Next() + u' ';
      const Integer style = static_cast<Integer>(words.Rand() % 5);
      doc.AddNL(text, style, r == 0 ? (p % 4 == 3 ? 1 : 0) : -1);
      total += text.size();
    }
  }
}

// The first pass also loads the fonts: its time is printed once.
struct TFixture {
  TFixture() {
    Fill(doc, 1000000);
    const auto start = std::chrono::steady_clock::now();
    doc.Format();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "first pass with cold fonts: %.1f ms, %d drawing items\n", took.count(),
                 static_cast<int>(doc.DrawItems.Count()));
  }
  TBenchDoc doc;
};

TFixture& Fixture() {
  static TFixture* f = new TFixture;  // built once for every benchmark
  return *f;
}

void BM_FormatFull(benchmark::State& state) {
  TBenchDoc& doc = Fixture().doc;
  std::size_t chars = 0;
  for (Integer i = 0; i < doc.ItemCount(); ++i) chars += doc.GetItemTextW(i).size();
  for (auto _ : state) {
    doc.Format();
    benchmark::DoNotOptimize(doc.DrawItems.Count());
  }
  state.counters["chars"] = static_cast<double>(chars);
  state.counters["drawItems"] = static_cast<double>(doc.DrawItems.Count());
  state.counters["height"] = static_cast<double>(doc.DocumentHeight);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chars));
}
BENCHMARK(BM_FormatFull)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first pass of a new document (the fonts loaded by the fixture).
void BM_FormatFreshDocument(benchmark::State& state) {
  Fixture();  // the fonts are loaded
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<TBenchDoc>();
    Fill(*doc, 1000000);
    state.ResumeTiming();
    doc->Format();
    benchmark::DoNotOptimize(doc->DrawItems.Count());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FormatFreshDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

// One paragraph of `runs` runs of a word each, styles alternating: the work per line must not
// grow with the number of items before it in the paragraph.
void BM_FormatOneParagraphOfManyRuns(benchmark::State& state) {
  TBenchDoc doc;
  TWords words;
  const Integer runs = static_cast<Integer>(state.range(0));
  for (Integer i = 0; i < runs; ++i) doc.AddNL(words.Next() + u' ', i % 5, i == 0 ? 0 : -1);
  for (auto _ : state) {
    doc.Format();
    benchmark::DoNotOptimize(doc.DrawItems.Count());
  }
  state.SetItemsProcessed(state.iterations() * runs);
}
BENCHMARK(BM_FormatOneParagraphOfManyRuns)->Unit(benchmark::kMillisecond)->Arg(2000)->Arg(10000);

// An edit in the middle paragraph (a word longer or shorter again), then its reformatting.
void BM_ReformatMiddleParagraph(benchmark::State& state) {
  TBenchDoc& doc = Fixture().doc;
  doc.Format();
  const Integer itemNo = doc.ItemCount() / 2;
  const std::u16string text = doc.GetItemTextW(itemNo);
  bool longer = false;
  for (auto _ : state) {
    longer = !longer;
    doc.SetItemTextW(itemNo, longer ? u"inserted " + text : text);
    const Integer first = doc.FindDrawItemByItem(itemNo);
    Integer last = first;
    while (last + 1 < doc.DrawItems.Count() && doc.DrawItems[last + 1]->ItemNo == itemNo) ++last;
    benchmark::DoNotOptimize(FormatParas(doc, first, last, 0));
  }
  state.counters["drawItems"] = static_cast<double>(doc.DrawItems.Count());
}
BENCHMARK(BM_ReformatMiddleParagraph)->Unit(benchmark::kMicrosecond);

// A string that is not in the document, searched from the start: every character is visited.
// Arguments: the document size in characters (a formatted document of each size is kept) and
// whether a match may run across items; each mode at two sizes shows whether time grows linearly.
void BM_SearchWholeDocument(benchmark::State& state) {
  Fixture();  // the fonts are loaded
  static std::map<int64_t, std::unique_ptr<TBenchDoc>> docs;
  std::unique_ptr<TBenchDoc>& doc = docs[state.range(0)];
  if (!doc) {
    doc = std::make_unique<TBenchDoc>();
    Fill(*doc, static_cast<std::size_t>(state.range(0)));
    doc->Format();
  }
  const bool multiItem = state.range(1) != 0;
  const TZTRawByteString missing = UnicodeToRaw(u"qqqzx");
  for (auto _ : state) {
    benchmark::DoNotOptimize(SearchTextR(*doc, true, false, false, true, true, multiItem, false, missing));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SearchWholeDocument)
    ->Unit(benchmark::kMillisecond)
    ->Args({250000, 0})
    ->Args({1000000, 0})
    ->Args({250000, 1})
    ->Args({1000000, 1});

}  // namespace

BENCHMARK_MAIN();
