// What the print benchmarks share: an RTF document printed as print_document prints it, once an
// iteration, with its pages, each phase's milliseconds, the printing's microseconds a page
// (per_page_us) and the file's KiB a page (kib_per_page) as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "pdf_export_bench.h"
#include "print_round.h"

namespace bench_program {

inline void PrintRtfToPdf(benchmark::State& state, const std::string& rtf) {
  const TBenchRtfFile file(rtf);
  TPrintRound round;
  for (auto _ : state) {
    std::string failure;
    const std::optional<TPrintRound> done = PrintRound(file.Input(), false, file.Output(), 300, failure);
    if (!done) {
      state.SkipWithError(failure.c_str());
      return;
    }
    round = *done;
  }
  std::error_code error;
  const double bytes = static_cast<double>(std::filesystem::file_size(file.Output(), error));
  state.counters["pages"] = round.pages;
  state.counters["format_ms"] = round.format;
  state.counters["paginate_ms"] = round.paginate;
  state.counters["print_ms"] = round.print;
  state.counters["per_page_us"] = round.pages > 0 ? round.print * 1000 / round.pages : 0;
  state.counters["kib_per_page"] = round.pages > 0 && !error ? bytes / 1024 / round.pages : 0;
}

}  // namespace bench_program
