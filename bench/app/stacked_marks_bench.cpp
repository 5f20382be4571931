// A letter under 125,000, 250,000 and 500,000 combining marks (U+0300 to U+036F in turn) between
// two words, exported to PDF as export_document exports it and printed as print_document prints
// it. Each phase's milliseconds are a counter; engine_per_mark_ns (the PDF engine's time) and
// print_per_mark_ns (the printing's) must stay about the same at every size: no glyph of the
// cluster may look through the rest of it.
#include <benchmark/benchmark.h>

#include <string>

#include "pdf_export_bench.h"
#include "print_bench.h"

namespace {

std::string StackedMarksRtf(int marks) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\\pard Before e";
  rtf.reserve(rtf.size() + static_cast<std::size_t>(marks) * 6 + 16);
  for (int i = 0; i < marks; ++i) rtf += "\\u" + std::to_string(0x0300 + i % 0x70) + "?";
  return rtf + " after\\par}";
}

void BM_ExportStackedMarksToPdf(benchmark::State& state) {
  const int marks = static_cast<int>(state.range(0));
  bench_program::ExportRtfToPdf(state, StackedMarksRtf(marks), marks, "mark");
  state.counters["engine_per_mark_ns"] = state.counters["engine_ms"] * 1e6 / marks;
}
BENCHMARK(BM_ExportStackedMarksToPdf)->Arg(125000)->Arg(250000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrintStackedMarks(benchmark::State& state) {
  const int marks = static_cast<int>(state.range(0));
  bench_program::PrintRtfToPdf(state, StackedMarksRtf(marks));
  state.counters["print_per_mark_ns"] = state.counters["print_ms"] * 1e6 / marks;
}
BENCHMARK(BM_PrintStackedMarks)->Arg(125000)->Arg(250000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench_program::RunExportBenchmarks(argc, argv); }
