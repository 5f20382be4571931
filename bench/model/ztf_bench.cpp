// Native-format speed: writing and reading a generated document of about 10 MB in the text and
// the binary form (8-bit and Unicode paragraphs, several styles, runs continuing paragraphs),
// and reading the demo's sample document (styles, lists, notes and PNG pictures).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_memory_stream.h"
#include "model/standalone_document.h"
#include "model/zt_data.h"
#include "model/ztf/ztf_types.h"
#include "tests/support/source_paths.h"

namespace {

using namespace zt;

// Supplies the flags, styles, options and warnings that the base class asks for through virtual
// methods. They are plain public fields, so a benchmark can set them directly, and the style lives
// exactly as long as the document.
class TBenchData : public TCustomZTData {
 public:
  TZTFlags GetFlags() const override { return flags; }
  void SetFlags(TZTFlags v) override { flags = v; }
  TZTStyle* GetZTStyle() override { return &style; }
  TZTFOptions GetZTFOptions() override { return options; }
  void SetZTFOptions(TZTFOptions v) override { options = v; }
  TZTFWarnings GetZTFWarnings() override { return warnings; }
  void SetZTFWarnings(TZTFWarnings v) override { warnings = v; }
  TZTFlags flags;
  TZTStyle style;
  TZTFOptions options;
  TZTFWarnings warnings;
};

// Leaves exactly four text styles: 0 and 2 are 8-bit, 1 and 3 Unicode. Fill picks style numbers by
// this parity, so the two must change together.
void PrepareStyles(TZTStyle& style) {
  style.TextStyles()->Clear();
  for (int i = 0; i < 4; ++i) style.TextStyles()->Add()->SetUnicode(i % 2 == 1);
}

// About `bytes` of text: paragraphs of a few runs, every other run Unicode.
void Fill(TBenchData& doc, std::size_t bytes) {
  const std::string sentence = "The quick brown fox jumps over the lazy dog, again and again and again. ";
  const std::u16string wide = u"Pack my box with five dozen liquor jugs \u00E9\u00E8\u0416. ";
  std::size_t total = 0;
  for (int n = 0; total < bytes; ++n) {
    // Every fifth run opens a paragraph with style 0; -1 continues the current one. So n = 0 is a
    // Unicode run in style 1 opening a paragraph, n = 1 an 8-bit run in style 2 continuing it, n =
    // 3 a Unicode run in style 3, and n = 5 an 8-bit run in style 2 opening the next.
    const Integer para = n % 5 == 0 ? 0 : -1;
    if (n % 3 == 0) {
      doc.AddNL(wide + wide, 1 + 2 * (n % 2), para);
      // The sentence is added twice at two bytes per UTF-16 unit, hence the factor 4. The total is
      // checked only between runs, so it can pass the target by up to one run.
      total += wide.size() * 4;
    } else {
      doc.AddNLA(sentence + sentence, 2 * (n % 2), para);
      total += sentence.size() * 2;
    }
  }
}

struct TFixture {
  explicit TFixture(bool binary) {
    PrepareStyles(doc.style);
    // 10u << 20 is 10,485,760 bytes of text; the written stream has its own size, which the
    // benchmarks use for throughput.
    Fill(doc, 10u << 20);
    doc.options = {ztfoSaveTextStyles, ztfoSaveParaStyles};
    // Set after the assignment above, which replaces the whole option set. Both forms therefore
    // save the same styles and differ only in this option.
    doc.options.Set(ztfoSaveBinary, binary);
  }
  TBenchData doc;
};

void BM_WriteZTF(benchmark::State& state) {
  TFixture f(state.range(0) != 0);
  std::size_t size = 0;
  for (auto _ : state) {
    // A new stream for each pass keeps the size that of one document, not of all passes together.
    TZTMemoryStream stream;
    if (!f.doc.SaveZTFToStream(stream, false, platform::clNone, nullptr, nullptr, true)) state.SkipWithError("save");
    size = static_cast<std::size_t>(stream.Size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_ReadZTF(benchmark::State& state) {
  TFixture f(state.range(0) != 0);
  TZTMemoryStream stream;
  // The input is written once, outside the timed loop, so only loading is measured.
  f.doc.SaveZTFToStream(stream, false, platform::clNone, nullptr, nullptr, true);
  for (auto _ : state) {
    // Each pass loads into an empty document, so content does not pile up. Its construction, style
    // setup and destruction are part of the measured time.
    TBenchData target;
    PrepareStyles(target.style);
    target.options = f.doc.options;
    // The stream is shared by all passes and stands at its end after the save or the previous
    // load, so it must be rewound before each one.
    stream.SetPosition(0);
    platform::TColor color = platform::clNone;
    if (!target.LoadZTFFromStream(stream, color, nullptr, nullptr)) state.SkipWithError("load");
    benchmark::DoNotOptimize(target.ItemCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Size()));
}

// The sample as the demo opens it: a new document each time.
void BM_ReadSample(benchmark::State& state) {
  std::ifstream in(zt::source_paths::SampleDocument(), std::ios::binary);
  // The whole file is read into memory first, so disk access stays out of the timing. A file that
  // cannot be opened gives an empty string, and the error set below then keeps the loop from
  // running.
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.empty()) state.SkipWithError("no sample");
  TZTMemoryStream stream;
  stream.WriteString(bytes);
  for (auto _ : state) {
    TZTStandaloneDocument doc;
    stream.SetPosition(0);
    platform::TColor color = platform::clNone;
    if (!doc.LoadZTFFromStream(stream, color, nullptr, nullptr)) state.SkipWithError("load");
    benchmark::DoNotOptimize(doc.ItemCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Argument 0 runs the text form and 1 the binary form.
BENCHMARK(BM_WriteZTF)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadZTF)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSample)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
