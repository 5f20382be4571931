// RTF reading speed: a generated document of about 5 MB in the shape word processors write
// (font, colour, style and list tables; styled paragraphs with character runs and Unicode
// characters; tables with borders and shading; list paragraphs; hex pictures), read with every
// event counted.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/interchange/rtf_bench_document.h"
#include "interchange/rtf/rtf_reader.h"
#include "platform/rtl/streams.h"

namespace {

using namespace zt;

const std::string& Document() {
  static const std::string doc = rtf_bench::MakeDocument(5 * 1000 * 1000, true);
  return doc;
}

void BM_ReadRTF(benchmark::State& state) {
  const std::string& doc = Document();
  std::size_t events = 0;
  for (auto _ : state) {
    TZTRTFReader reader;
    events = 0;
    reader.OnNewText = [&](TZTRTFReader*, const TZTAnsiString&, TZTRTFPosition) { ++events; };
    reader.OnNewUnicodeText = [&](TZTRTFReader*, const TZTUnicodeString&, TZTRTFPosition) { ++events; };
    reader.OnTable = [&](TZTRTFReader*, TZTRTFTableEventKind, bool&) { ++events; };
    reader.OnNewPicture = [&](TZTRTFReader*, TZTRTFPicture*, std::unique_ptr<platform::TGraphic>&, TZTRTFPosition,
                              const std::string&, bool& inserted) {
      ++events;
      inserted = true;
    };
    reader.OnUpdateMarker = [&](TZTRTFReader*) { ++events; };
    platform::TStringStream stream(doc);
    if (reader.ReadFromStream(stream) != rtf_ec_OK) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(events);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
  state.counters["events"] = static_cast<double>(events);
  state.counters["MB"] = static_cast<double>(doc.size()) / 1e6;
}
BENCHMARK(BM_ReadRTF)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
