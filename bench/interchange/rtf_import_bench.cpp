// RTF import speed and memory: a generated document of about 1 MB (some 250 pages: 2,700 styled
// paragraphs, list items of both kinds and 270 tables) imported into a document, adding the text,
// paragraph and list styles it needs (the document is freed outside the timing); the same at 4 MB
// shows that the time grows with the document, not faster. Reports the items made and the peak
// memory the first import of each size takes beyond what the process held before it (from the
// kernel's high-water mark).
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/interchange/rtf_bench_document.h"
#include "interchange/rtf/rtf_import.h"
#include "model/standalone_document.h"
#include "platform/rtl/streams.h"

namespace {

using namespace zt;

const std::string& Document(int megabytes) {
  static std::map<int, std::string> docs;
  std::string& doc = docs[megabytes];
  if (doc.empty()) doc = rtf_bench::MakeDocument(static_cast<std::size_t>(megabytes) * 1000 * 1000, false);
  return doc;
}

// Kilobytes of the process's resident set (VmRSS) or its high-water mark (VmHWM); 0 when the
// kernel does not say.
long StatusKB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  return 0;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

Integer Import(TZTStandaloneDocument& doc, const std::string& rtf) {
  TZTRTFReaderProperties settings;
  settings.SetTextStyleMode(ztrsAddIfNeeded);
  settings.SetParaStyleMode(ztrsAddIfNeeded);
  platform::TStringStream stream(rtf);
  if (settings.ReadFromStream(stream, doc) != rtf_ec_OK) return -1;
  return doc.ItemCount();
}

void BM_ImportRTF(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const std::string& rtf = Document(megabytes);
  // The memory of the process's first import of this size, before the allocator holds on to what
  // later ones free (the benchmark function runs several times).
  static std::map<int, long> peaks;
  if (!peaks.count(megabytes)) {
    ResetPeak();
    const long before = StatusKB("VmRSS:");
    TZTStandaloneDocument doc;
    Import(doc, rtf);
    peaks[megabytes] = StatusKB("VmHWM:") - before;
  }
  const long peakKB = peaks[megabytes];
  Integer items = 0;
  for (auto _ : state) {
    auto doc = std::make_unique<TZTStandaloneDocument>();
    items = Import(*doc, rtf);
    if (items < 0) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(items);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rtf.size()));
  state.counters["items"] = static_cast<double>(items);
  state.counters["MB"] = static_cast<double>(rtf.size()) / 1e6;
  state.counters["peakMB"] = static_cast<double>(peakKB) / 1024;
}
BENCHMARK(BM_ImportRTF)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
