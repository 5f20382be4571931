// One run of a line far longer than a sheet's label holds, with no blank in it, through the
// joining of runs with a label's room: the run is parted into labels. The time per character
// must not grow with the run's length (ASCII, and Greek, whose clusters the break iterator finds).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "export/core/engine/word_runs.h"

namespace {

using namespace ox;

void PartLongRun(benchmark::State& state, char16_t character) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const TTextRoom room{1252, 255};
  std::size_t items = 0;
  for (auto _ : state) {
    auto run = std::make_shared<ToxTextItem>();
    run->IsFromMetafile = true;
    run->X = 10;
    run->Y = 100;
    run->Font.SetName("Liberation Serif");
    run->Font.SetHeight(-16);
    run->Lines.Add(std::u16string(length, character));
    run->CharSpaceArray.assign(length, 8);
    ToxTextItemList list{run};
    JoinWordRuns(list, room);
    items = list.size();
  }
  state.counters["items"] = static_cast<double>(items);
  state.counters["characters/s"] =
      benchmark::Counter(static_cast<double>(length), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LongAsciiRun(benchmark::State& state) { PartLongRun(state, u'x'); }
void BM_LongGreekRun(benchmark::State& state) { PartLongRun(state, u'\u03B1'); }

BENCHMARK(BM_LongAsciiRun)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongGreekRun)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
