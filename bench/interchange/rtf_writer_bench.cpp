// RTF writing speed: a generated document of about 250 pages (12,500 paragraphs of styled runs
// with Unicode text, a numbered list every 25 paragraphs, a 4 x 3 table every 100 paragraphs),
// formatted once, then written as a whole RTF document into memory; reported in MB/s of RTF.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/interchange/writer_bench_document.h"
#include "interchange/document_interchange.h"
#include "platform/rtl/random.h"
#include "platform/rtl/streams.h"

namespace {

using namespace zt;

using writer_bench::TWriterBenchDoc;

void BM_WriteRTF(benchmark::State& state) {
  InstallDocumentInterchange();
  TWriterBenchDoc doc;
  writer_bench::Generate(doc);
  doc.Format(true);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    platform::RandSeed(1);
    platform::TMemoryStream out;
    if (!doc.SaveRTFToStream(out, "", false, 0, platform::clNone, nullptr, nullptr, nullptr, nullptr, nullptr, true,
                             false, {}))
      state.SkipWithError("the writer failed");
    bytes = out.Size();
  }
  state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
  state.counters["rtf_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["items"] = doc.ItemCount();
}
BENCHMARK(BM_WriteRTF)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
