// HTML writing speed: the writer benchmarks' document of about 250 pages, formatted once, then
// written by the CSS writer (HTML 4.01 and XHTML 1.1) and the simple writer into memory;
// reported in MB/s of HTML.
#include <benchmark/benchmark.h>

#include "bench/interchange/writer_bench_document.h"
#include "interchange/document_interchange.h"
#include "platform/rtl/streams.h"

namespace {

using namespace zt;

// state.range(0): 0 simple writer, 1 CSS writer, 2 CSS writer in XHTML.
void BM_WriteHTML(benchmark::State& state) {
  InstallDocumentInterchange();
  writer_bench::TWriterBenchDoc doc;
  writer_bench::Generate(doc);
  doc.Format(true);
  const bool css = state.range(0) > 0;
  const TZTSaveOptions options = ztsoUTF8 | (state.range(0) == 2 ? ztsoXHTML : 0);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    platform::TMemoryStream out;
    Integer imgSaveNo = 0;
    platform::TColor fileColor = platform::clNone;
    const bool ok = css ? doc.SaveHTMLToStreamEx(out, "", u"Bench", "img", u"", u"", u"", options, platform::clNone,
                                                 fileColor, imgSaveNo, 0, 0, 0, 0, nullptr, nullptr)
                        : doc.SaveHTMLToStream(out, "", u"Bench", "img", options, platform::clNone, imgSaveNo, 0, 0,
                                               0, 0, nullptr, nullptr);
    if (!ok) state.SkipWithError("the writer failed");
    bytes = out.Size();
  }
  state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
  state.counters["html_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["items"] = doc.ItemCount();
}
BENCHMARK(BM_WriteHTML)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
