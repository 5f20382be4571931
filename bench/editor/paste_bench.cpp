// Pasting a large text into an empty editor (the setting of bench_editor.h): the clipboard
// offers the text as another program does, as UTF-16 and as 8-bit text, in lines of 100
// characters; Paste takes the UTF-16 text for the Unicode style and inserts one paragraph per
// line as one undo group, formatting and placing the caret after it. The argument is the text's
// size in millions of characters (3 and 30): the time must grow in proportion to it. Each run
// reports the process's peak resident memory (`peak_MB`, the clipboard's own copies of the text
// included), which the largest run decides.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "bench/editor/bench_editor.h"
#include "bench/editor/bench_text.h"
#include "foundation/text/item_text.h"
#include "platform/clipboard/clipboard.h"
#include "platform/rtl/codepage.h"

namespace {

using namespace zt;

class TPasteBench : public zt::bench::TBenchEditControl {
 public:
  TPasteBench() { edit->SetFocus(); }
  void Empty() {
    edit->Clear();
    edit->Format();
  }
  // Lines of 100 characters up to `characters` in all, as UTF-16 and as 8-bit text.
  void Offer(std::size_t characters) {
    std::u16string text;
    text.reserve(characters + 2);
    unsigned seed = 1;
    while (text.size() + 102 <= characters) text += zt::bench::NextParagraph(seed) + u"\r\n";
    text.push_back(u'\0');  // both blocks end with a zero character
    platform::TClipboardModel& board = platform::TClipboardModel::Instance();
    board.Open(this);
    board.Empty(this);
    board.SetData(this, platform::CF_UNICODETEXT, UnicodeToRaw(text));
    board.SetData(this, platform::CF_TEXT, platform::WideToAnsi(text));
    board.Close(this);
  }
};

double PeakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PasteText(benchmark::State& state) {
  static TPasteBench bench;
  bench.Offer(static_cast<std::size_t>(state.range(0)) * 1000000);
  for (auto _ : state) {
    state.PauseTiming();
    bench.Empty();
    state.ResumeTiming();
    bench.edit->Paste();
  }
  state.counters["items"] = static_cast<double>(bench.edit->ItemCount());
  state.counters["peak_MB"] = PeakResidentMB();
  bench.Empty();
}
BENCHMARK(BM_PasteText)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
