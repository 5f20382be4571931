// The editor control at work on a document of one million characters (10,000 paragraphs of 100
// characters, the installed Liberation faces, a 600-pixel text width, a shown headless window):
// - Keystroke: one character typed through the control's character message, from the gate to
//   the reformatted paragraph and the placed caret (the window not repainted);
// - InsertLines: a text of 1,000 lines inserted at the caret as 1,000 paragraphs, one undo group;
// - UndoInsertLines: undoing that insertion;
// - DeleteKey, BackspaceKey: one character deleted by the key inside a paragraph (the character
//   typed back between iterations, untimed);
// - EnterKey: a paragraph split in two by Enter (joined back untimed);
// - JoinParagraphs: Delete at a paragraph end, the next paragraph joined (split again untimed).
// None of these may format more than the paragraphs around the caret.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/editor/bench_editor.h"
#include "bench/editor/bench_text.h"
#include "layout/selection.h"

namespace {

using namespace zt;

constexpr Integer kParagraphs = 10000;

class TBenchControl : public zt::bench::TBenchEditControl {
 public:
  TBenchControl() {
    edit->Clear();
    unsigned seed = 1;
    for (Integer p = 0; p < kParagraphs; ++p) edit->AddNL(zt::bench::NextParagraph(seed), 0, 0);
    edit->Format();
    edit->SetFocus();
  }
  void PutCaret(Integer itemNo, Integer offs) {
    DoSetSelectionBounds(edit->EditData(), itemNo, offs, itemNo, offs);
    edit->EditData().DoOnSelection(false);
  }
};

TBenchControl& Control() {
  static TBenchControl control;
  return control;
}

void BM_Keystroke(benchmark::State& state) {
  TBenchControl& c = Control();
  c.PutCaret(5000, 50);
  Integer k = 0;
  for (auto _ : state) c.edit->Perform(platform::WM_CHAR, k++ % 7 == 6 ? u' ' : static_cast<char16_t>(u'a' + k % 26));
  c.edit->ClearUndo();
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

void Key(TBenchControl& c, platform::Word key) {
  c.edit->KeyDown(key, {});
}

void Type(TBenchControl& c, char16_t ch) { c.edit->Perform(platform::WM_CHAR, ch); }

void BM_DeleteKey(benchmark::State& state) {
  TBenchControl& c = Control();
  for (auto _ : state) {
    state.PauseTiming();
    c.PutCaret(5000, 50);
    state.ResumeTiming();
    Key(c, platform::VK_DELETE);
    state.PauseTiming();
    Type(c, u'x');
    state.ResumeTiming();
  }
  c.edit->ClearUndo();
}
BENCHMARK(BM_DeleteKey)->Unit(benchmark::kMicrosecond);

void BM_BackspaceKey(benchmark::State& state) {
  TBenchControl& c = Control();
  for (auto _ : state) {
    state.PauseTiming();
    c.PutCaret(5000, 50);
    state.ResumeTiming();
    Key(c, platform::VK_BACK);
    state.PauseTiming();
    Type(c, u'x');
    state.ResumeTiming();
  }
  c.edit->ClearUndo();
}
BENCHMARK(BM_BackspaceKey)->Unit(benchmark::kMicrosecond);

void BM_EnterKey(benchmark::State& state) {
  TBenchControl& c = Control();
  for (auto _ : state) {
    state.PauseTiming();
    c.PutCaret(5000, 50);
    state.ResumeTiming();
    Key(c, platform::VK_RETURN);
    state.PauseTiming();
    Key(c, platform::VK_BACK);
    state.ResumeTiming();
  }
  c.edit->ClearUndo();
}
BENCHMARK(BM_EnterKey)->Unit(benchmark::kMicrosecond);

void BM_JoinParagraphs(benchmark::State& state) {
  TBenchControl& c = Control();
  for (auto _ : state) {
    state.PauseTiming();
    c.PutCaret(5000, c.edit->EditData().GetOffsAfterItem(5000));
    state.ResumeTiming();
    Key(c, platform::VK_DELETE);
    state.PauseTiming();
    Key(c, platform::VK_RETURN);
    state.ResumeTiming();
  }
  c.edit->ClearUndo();
}
BENCHMARK(BM_JoinParagraphs)->Unit(benchmark::kMicrosecond);

std::u16string Lines() {
  std::u16string text;
  for (int i = 0; i < 1000; ++i) text += u"a line of text to insert\r\n";
  return text;
}

void BM_InsertLines(benchmark::State& state) {
  TBenchControl& c = Control();
  const std::u16string text = Lines();
  for (auto _ : state) {
    state.PauseTiming();
    c.PutCaret(5000, 50);
    state.ResumeTiming();
    c.edit->InsertText(text);
    state.PauseTiming();
    c.edit->Undo();
    c.edit->ClearUndo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoInsertLines(benchmark::State& state) {
  TBenchControl& c = Control();
  const std::u16string text = Lines();
  for (auto _ : state) {
    state.PauseTiming();
    c.PutCaret(5000, 50);
    c.edit->InsertText(text);
    state.ResumeTiming();
    c.edit->Undo();
    state.PauseTiming();
    c.edit->ClearUndo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoInsertLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
