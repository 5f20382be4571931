// Undo bookkeeping of typing in an editor document of one million characters (10,000 paragraphs
// of 100 characters, the installed Liberation faces, a 600-pixel text width, headless window):
// - TypingBookkeeping: 10,000 keystrokes' undo records, one run (coalesced) or each keystroke in
//   another paragraph (a group each); per keystroke, and heap bytes per group;
// - TypingIntoText: the keystroke's text change plus its record;
// - UndoAllTyping: 10,000 undo steps of 100 typed runs of 100 characters in 100 paragraphs,
//   reformatting the paragraph each step or, with the reformat lock, not at all; in a shown
//   window each step also repaints the window (as the control does), without one it does not.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

#include "bench/editor/bench_editor.h"
#include "bench/editor/bench_text.h"
#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "layout/draw_item_lookup.h"
#include "layout/partial_format.h"
#include "layout/selection.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless_backend.h"
#include "viewer/viewer.h"

namespace {

using namespace zt;

constexpr Integer kParagraphs = 10000;
constexpr Integer kKeystrokes = 10000;

class TBenchEditor : public TCustomZentrova {
 public:
  TBenchEditor()
      : TCustomZentrova(nullptr, [](TCustomZentrova* z) -> TZentrovaZTData* { return new TZTEditZTData(z); }) {}
  TZTEditZTData& Data() { return *static_cast<TZTEditZTData*>(ZTData); }
};

// A formatted editor document of kParagraphs paragraphs of 100 characters, in a shown window or
// in none.
class TBenchDocument {
 public:
  explicit TBenchDocument(bool shown) {
    zt::bench::UseBenchStyles(sheet);
    editor = std::make_unique<TBenchEditor>();
    editor->SetStyle(&sheet);
    if (shown) {
      form = std::make_unique<platform::TForm>();
      form->SetBounds(0, 0, 700, 500);
      form->Show();
      editor->SetParent(form.get());
    }
    editor->SetBounds(0, 0, 622, 400);  // text width 600 inside the margins and the border
    if (shown) editor->HandleNeeded();
    unsigned seed = 1;
    for (Integer p = 0; p < kParagraphs; ++p) Data().AddNL(zt::bench::NextParagraph(seed), 0, 0);
    editor->Format();
  }
  TZTEditZTData& Data() { return editor->Data(); }

  // Keystroke k (words of six letters and a space) typed at offs of item itemNo, recorded as
  // typing records it.
  void Type(Integer itemNo, Integer offs, Integer k) {
    TZTRawByteString text = Data().GetItemTextR(itemNo);
    const char c = k % 7 == 6 ? ' ' : static_cast<char>('a' + k % 26);
    ItemTextInsert(std::string{c, '\0'}, text, offs, Data().GetItemOptions(itemNo));
    Data().Items().Put(itemNo, text);
    Data().UndoList->AddTyping(itemNo, offs, true);
  }

  TZTStyle sheet;
  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TBenchEditor> editor;
};

TBenchDocument& Document(bool shown = false) {
  static bool backend = [] {
    platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
    return true;
  }();
  static TBenchDocument hidden(false);
  static TBenchDocument visible(true);
  (void)backend;
  return shown ? visible : hidden;
}

void BM_TypingBookkeeping(benchmark::State& state) {
  TBenchDocument& doc = Document();
  const bool scattered = state.range(0) != 0;
  double bytesPerGroup = 0;
  for (auto _ : state) {
    doc.Data().UndoList->Clear();
    const std::size_t heap = mallinfo2().uordblks;
    for (Integer k = 0; k < kKeystrokes; ++k) {
      if (scattered)
        doc.Data().UndoList->AddTyping(k % kParagraphs, 50, true);
      else
        doc.Data().UndoList->AddTyping(5000, 1 + k, true);
    }
    state.PauseTiming();
    const Integer groups = doc.Data().UndoList->Count();
    bytesPerGroup = static_cast<double>(mallinfo2().uordblks - heap) / groups;
    benchmark::DoNotOptimize(groups);
    state.ResumeTiming();
  }
  state.counters["ns_per_keystroke"] =
      benchmark::Counter(static_cast<double>(kKeystrokes), benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
  state.counters["bytes_per_group"] = bytesPerGroup;
  doc.Data().UndoList->Clear();
}
BENCHMARK(BM_TypingBookkeeping)->Arg(0)->Arg(1)->ArgNames({"scattered"})->Unit(benchmark::kMillisecond);

void BM_TypingIntoText(benchmark::State& state) {
  TBenchDocument& doc = Document();
  for (auto _ : state) {
    state.PauseTiming();
    doc.Data().UndoList->Clear();
    state.ResumeTiming();
    for (Integer k = 0; k < kKeystrokes; ++k) doc.Type(k % kParagraphs, 50, k);
    state.PauseTiming();
    for (Integer k = 0; k < kKeystrokes; ++k) doc.Data().Do_DeleteSubstring(k % kParagraphs, 50, 1);
    state.ResumeTiming();
  }
  state.counters["ns_per_keystroke"] =
      benchmark::Counter(static_cast<double>(kKeystrokes), benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
  doc.Data().UndoList->Clear();
}
BENCHMARK(BM_TypingIntoText)->Unit(benchmark::kMillisecond);

void BM_UndoAllTyping(benchmark::State& state) {
  const bool locked = state.range(0) != 0;
  TBenchDocument& doc = Document(state.range(1) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    doc.Data().UndoList->Clear();
    doc.Data().RedoList->Clear();
    for (Integer k = 0; k < kKeystrokes; ++k) doc.Type(k / 100 * 100, 51 + k % 100, k);
    doc.editor->Format();
    if (locked) doc.Data().UndoList->LockRFR();
    state.ResumeTiming();
    for (Integer k = 0; k < kKeystrokes; ++k) doc.Data().UndoList->Undo(doc.Data());
    state.PauseTiming();
    if (locked) {
      doc.Data().UndoList->UnlockRFR();
      doc.editor->Format();
    }
    benchmark::DoNotOptimize(doc.Data().RedoList->Count());
    state.ResumeTiming();
  }
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(kKeystrokes), benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
  doc.Data().RedoList->Clear();
}
BENCHMARK(BM_UndoAllTyping)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"locked", "shown"})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Placing the caret in a paragraph (its line's caret places measured), as every undo step does.
void BM_CaretPlacement(benchmark::State& state) {
  TBenchDocument& doc = Document();
  Integer k = 0;
  for (auto _ : state) {
    const Integer itemNo = (k++ * 97) % kParagraphs;
    DoSetSelectionBounds(doc.Data(), itemNo, 40, itemNo, 40);
  }
  benchmark::DoNotOptimize(doc.Data().CaretOffs);
}
BENCHMARK(BM_CaretPlacement)->Unit(benchmark::kMicrosecond);

// Reformatting one paragraph after a change of one character, as every undo step does.
void BM_ParagraphReformat(benchmark::State& state) {
  TBenchDocument& doc = Document();
  Integer k = 0;
  for (auto _ : state) {
    const Integer itemNo = (k++ * 97) % kParagraphs;
    Integer first = 0;
    Item2FirstDrawItem(doc.Data(), itemNo, first);
    FormatParas(doc.Data(), first, first, 0);
  }
}
BENCHMARK(BM_ParagraphReformat)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
