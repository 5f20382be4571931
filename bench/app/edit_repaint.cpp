// Edits in the demo's page-layout editor, each timed until the window is repainted: the edit, the
// reformatting, pagination and the paint of the window (the headless back end paints into the
// window's own surface, as a shown window is painted). The caret is in the middle of the
// document; each edit is undone (untimed) before the next round, so every round edits the same
// document.
//
// usage: edit_repaint DOCUMENT.rtf [--rounds N] [--only TEXT]
// Prints, for each edit (with --only, each edit whose name holds TEXT), the median and the largest
// time of N rounds (11 by default) in ms, and the page count.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/app/command_line_program.h"
#include "bench/app/hidden_demo_editor.h"
#include "interchange/document_interchange.h"
#include "layout/selection.h"
#include "platform/rtl/streams.h"
#include "platform/ui/headless_backend.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"

namespace {

using bench_program::Clock;
using bench_program::MillisecondsSince;
using platform::Integer;

constexpr const char* kUsage = "usage: edit_repaint DOCUMENT.rtf [--rounds N] [--only TEXT]";

struct TRequest {
  std::string input;
  int rounds = 11;
  std::string only;
};

std::optional<TRequest> ParseCommandLine(const std::vector<std::string>& args) {
  TRequest request;
  for (std::size_t a = 0; a < args.size(); ++a) {
    if (args[a] == "--rounds" && a + 1 < args.size()) {
      request.rounds = std::atoi(args[++a].c_str());
      if (request.rounds < 1 || request.rounds > 1000) return std::nullopt;
    } else if (args[a] == "--only" && a + 1 < args.size()) {
      request.only = args[++a];
    } else if (request.input.empty() && args[a].rfind("--", 0) != 0) {
      request.input = args[a];
    } else {
      return std::nullopt;
    }
  }
  if (request.input.empty()) return std::nullopt;
  return request;
}

constexpr const char kThreeParagraphs[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs22 First pasted paragraph of some length, "
    "enough to wrap once on the page.\\par Second pasted paragraph.\\par Third pasted paragraph, "
    "the last one.\\par}";

class TEditBench {
 public:
  TEditBench(platform::THeadlessBackend& backend, nmb::TNimbaraEdit& control, std::string only)
      : ui(backend), edit(control), main(*edit.ZentrovaEdit()), doc(*main.ZTData), only(std::move(only)) {}

  // The text item that starts a paragraph, from the middle of the document on; -1 when none.
  Integer MiddleParagraph(Integer from) const {
    for (Integer item = std::max<Integer>(from, 1); item < doc.ItemCount(); ++item)
      if (doc.GetItem(item)->StyleNo >= 0 && doc.IsParaStart(item) && doc.GetItem(item - 1)->StyleNo >= 0 &&
          doc.GetItemTextW(item).size() > 20)
        return item;
    return -1;
  }
  Integer MiddleTable() const {
    for (Integer item = doc.ItemCount() / 2; item < doc.ItemCount(); ++item)
      if (doc.GetItem(item)->StyleNo == zt::ztsnTable) return item;
    for (Integer item = 0; item < doc.ItemCount(); ++item)
      if (doc.GetItem(item)->StyleNo == zt::ztsnTable) return item;
    return -1;
  }

  void Caret(Integer item, Integer offs) {
    zt::SetSelectionBounds(doc, item, offs, item, offs);
    Settle();
  }
  void Settle() { ui.Pump(); }
  void Key(zt::TCustomZentrovaEdit& editor, platform::Word key) { editor.KeyDown(key, {}); }
  void Undo() {
    main.Undo();
    Settle();
  }

  // Times `edit` (the paint included) `rounds` times, `prepare` and `restore` around each.
  void Time(const char* name, int rounds, const std::function<void()>& prepare, const std::function<void()>& act,
            const std::function<void()>& restore) {
    if (std::string(name).find(only) == std::string::npos) return;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
      prepare();
      const Clock::time_point start = Clock::now();
      act();
      Settle();
      times.push_back(MillisecondsSince(start));
      restore();
    }
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %7.2f ms  max %7.2f ms  (pages %d)\n", name, times[times.size() / 2], times.back(),
                static_cast<int>(edit.PageCount()));
  }

  void Run(int rounds) {
    const Integer para = MiddleParagraph(doc.ItemCount() / 2);
    if (para < 0) throw std::runtime_error("the document has no paragraph of text past its middle");
    const Integer before = doc.GetOffsBeforeItem(para);
    Time(
        "type a character", rounds, [&] { Caret(para, before + 5); }, [&] {
          platform::WideChar c = u'x';
          main.KeyPress(c);
        },
        [&] { Undo(); });
    Time(
        "Enter", rounds, [&] { Caret(para, before + 5); }, [&] { Key(main, platform::VK_RETURN); }, [&] { Undo(); });
    Time(
        "Backspace joining two paragraphs", rounds, [&] { Caret(para, before); }, [&] { Key(main, platform::VK_BACK); },
        [&] { Undo(); });
    Time(
        "Delete a selected paragraph", rounds,
        [&] {
          const Integer next = MiddleParagraph(para + 1);
          zt::SetSelectionBounds(doc, para, before, next, doc.GetOffsBeforeItem(next));
          Settle();
        },
        [&] { Key(main, platform::VK_DELETE); }, [&] { Undo(); });
    Time(
        "paste three paragraphs of RTF", rounds, [&] { Caret(para, before + 5); },
        [&] {
          platform::TMemoryStream stream;
          stream.Write(kThreeParagraphs, sizeof kThreeParagraphs - 1);
          stream.SetPosition(0);
          main.InsertRTFFromStreamEd(stream);
        },
        [&] { Undo(); });
    const Integer tableNo = MiddleTable();
    if (tableNo < 0) return;
    auto* table = static_cast<zt::TZTTableItemInfo*>(doc.GetItem(tableNo));
    zt::TZTTableInplaceEdit* cell = nullptr;
    auto openFirstCell = [&] {
      table->EditCell(0, 0);
      Integer row = -1, col = -1;
      cell = table->GetEditedCell(row, col);
      if (!cell) throw std::runtime_error("the table's first cell cannot be edited");
      zt::SetSelectionBounds(*cell->ZTData, 0, cell->ZTData->GetOffsBeforeItem(0), 0,
                             cell->ZTData->GetOffsBeforeItem(0));
      Settle();
    };
    Time("a keystroke growing a table row", rounds, openFirstCell,
        [&] { Key(*cell, platform::VK_RETURN); },
        [&] {
          Key(*cell, platform::VK_BACK);
          Settle();
        });
    // A character typed into the cell, and the cell closed by putting the caret in the text: the
    // holding editor's Undo opens the cell again and takes the character back there.
    auto typeIntoClosedCell = [&] {
      openFirstCell();
      platform::WideChar c = u'x';
      cell->KeyPress(c);
      Settle();
      Caret(para, before);
    };
    Time(
        "undo of a cell edit after closing the cell", rounds, typeIntoClosedCell, [&] { main.Undo(); },
        [&] { Caret(para, before); });
    Time(
        "redo of a cell edit after closing the cell", rounds,
        [&] {
          typeIntoClosedCell();
          Undo();
          Caret(para, before);
        },
        [&] { main.Redo(); },
        [&] {
          Caret(para, before);
          Undo();
          Caret(para, before);
        });
  }

 private:
  platform::THeadlessBackend& ui;
  nmb::TNimbaraEdit& edit;
  zt::TZentrovaEdit& main;
  zt::TCustomZTFormattedData& doc;
  std::string only;
};

int Run(const TRequest& request) {
  auto backend = std::make_unique<platform::THeadlessBackend>();
  platform::THeadlessBackend& ui = *backend;
  platform::SetUiBackend(std::move(backend));
  zt::InstallDocumentInterchange();
  if (!std::filesystem::is_regular_file(request.input))
    return bench_program::Fail("edit_repaint", "no such input file: " + request.input);
  bench_program::THiddenDemoEditor host;
  host.form.Show();
  if (host.Load(request.input, false) == demo::TDocumentLoad::Unreadable) return bench_program::Fail("edit_repaint", "cannot load " + request.input);
  // Laid out and paginated as the demo does after loading.
  host.edit->ZentrovaEdit()->Format();
  ui.Pump();
  host.edit->ZentrovaEdit()->SetFocus();
  ui.Pump();
  TEditBench bench(ui, *host.edit, request.only);
  bench.Run(request.rounds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench_program::RunProgram("edit_repaint", kUsage, argc, argv, ParseCommandLine, Run);
}
