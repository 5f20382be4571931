// Edits in the demo's page-layout editor, each timed until the window is repainted: the edit, the
// reformatting, pagination and the paint of the window (the headless back end paints into the
// window's own surface, as a shown window is painted). The caret is in the middle of the
// document; each edit is undone (untimed) before the next round, so every round edits the same
// document. The edits in table cells run in a 7-row table near the start, one past the middle
// and, last, in a table of 200 rows pasted into the middle: the letter that wraps a cell's line,
// Enter in a cell, and Undo and Redo of each after the cell was closed.
//
// usage: edit_repaint DOCUMENT.rtf [--rounds N] [--only TEXT]
// Prints, for each edit (with --only, each edit whose name holds TEXT), the median and the largest
// processor time of N rounds (11 by default) in ms, the same of the time on the clock, and the
// page count.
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

  // The first table of `rows` rows from item `from` on; -1 when none.
  Integer TableOfRows(Integer from, Integer rows) const {
    for (Integer item = std::max<Integer>(from, 0); item < doc.ItemCount(); ++item)
      if (doc.GetItem(item)->StyleNo == zt::ztsnTable &&
          static_cast<zt::TZTTableItemInfo*>(doc.GetItem(item))->RowCount() == rows)
        return item;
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

  // Times `act` (the paint included) `rounds` times, `prepare` and `restore` around each.
  void Time(const std::string& name, int rounds, const std::function<void()>& prepare, const std::function<void()>& act,
            const std::function<void()>& restore) {
    if (name.find(only) == std::string::npos) return;
    std::vector<double> cpu, wall;
    for (int round = 0; round < rounds; ++round) {
      prepare();
      const double cpuAtStart = bench_program::CpuMilliseconds();
      const Clock::time_point start = Clock::now();
      act();
      Settle();
      wall.push_back(MillisecondsSince(start));
      cpu.push_back(bench_program::CpuMilliseconds() - cpuAtStart);
      restore();
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    std::printf("%-58s cpu median %7.2f max %7.2f ms  clock median %7.2f max %7.2f ms  (pages %d)\n", name.c_str(),
                cpu[cpu.size() / 2], cpu.back(), wall[wall.size() / 2], wall.back(), static_cast<int>(edit.PageCount()));
    std::fflush(stdout);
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
    RunCellEdits(TableOfRows(0, 7), " (7 rows, near the start)", rounds);
    RunCellEdits(TableOfRows(doc.ItemCount() / 2, 7), " (7 rows, mid-document)", rounds);
    if (!WantsCellEdits(" (200 rows)")) return;
    PasteTallTable(200);
    RunCellEdits(TableOfRows(0, 200), " (200 rows)", rounds);
  }

  // A table of `rows` rows of three cells of words, pasted before the paragraph of the middle.
  void PasteTallTable(Integer rows) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\n";
    for (Integer r = 0; r < rows; ++r) {
      rtf += "\\trowd\\trgaph108";
      for (int c = 1; c <= 3; ++c)
        rtf += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
               "\\clbrdrr\\brdrs\\brdrw10\\cellx" + std::to_string(3000 * c);
      for (int c = 1; c <= 3; ++c)
        rtf += "\\pard\\intbl\\f0\\fs20 cell " + std::to_string(r * 3 + c) + " words\\cell";
      rtf += "\\row\n";
    }
    rtf += "\\pard\\par}";
    const Integer para = MiddleParagraph(doc.ItemCount() / 2);
    if (para < 0) throw std::runtime_error("the document has no paragraph of text past its middle");
    Caret(para, doc.GetOffsBeforeItem(para));
    platform::TMemoryStream stream;
    stream.Write(rtf.data(), static_cast<Integer>(rtf.size()));
    stream.SetPosition(0);
    main.InsertRTFFromStreamEd(stream);
    Settle();
  }

  // Edits of the first cell of the middle row of the table at tableNo: the letter that wraps its
  // last line, Enter, and Undo and Redo of typing that wrapped twice and Enter after the cell was
  // closed by a click in the paragraph after the table. `where` ends the names.
  static constexpr const char* kCellEdits[] = {"the letter that wraps a cell's line", "Enter in a cell",
                                               "Ctrl+Z of typing that wrapped twice and Enter, cell closed",
                                               "Ctrl+Y of typing that wrapped twice and Enter, cell closed"};
  bool WantsCellEdits(const std::string& where) const {
    return std::any_of(std::begin(kCellEdits), std::end(kCellEdits),
                       [&](const char* name) { return (name + where).find(only) != std::string::npos; });
  }
  void RunCellEdits(Integer tableNo, const std::string& where, int rounds) {
    if (!WantsCellEdits(where)) return;
    const auto& kNames = kCellEdits;
    if (tableNo < 0 || tableNo + 1 >= doc.ItemCount() || doc.GetItem(tableNo + 1)->StyleNo < 0)
      throw std::runtime_error("no table with a paragraph after it for the cell edits" + where);
    auto* table = static_cast<zt::TZTTableItemInfo*>(doc.GetItem(tableNo));
    const Integer row = table->RowCount() / 2;
    zt::TZTTableInplaceEdit* cell = nullptr;
    auto open = [&] {
      table->EditCell(row, 0);
      Integer r = -1, c = -1;
      cell = table->GetEditedCell(r, c);
      if (!cell) throw std::runtime_error("a cell of the table cannot be edited");
      zt::TCustomZTFormattedData& data = *cell->ZTData;
      const Integer last = data.ItemCount() - 1;
      zt::SetSelectionBounds(data, last, data.GetOffsAfterItem(last), last, data.GetOffsAfterItem(last));
      Settle();
    };
    auto close = [&] { Caret(tableNo + 1, doc.GetOffsBeforeItem(tableNo + 1)); };
    auto press = [&](char16_t letter) {
      platform::WideChar c = letter;
      cell->KeyPress(c);
    };
    auto insert = [&](const std::u16string& text) {
      cell->InsertText(text);
      Settle();
    };
    auto undoClosed = [&] {
      close();
      main.Undo();
      Settle();
      close();
    };
    // Where typing at the cell's end wraps its text once and twice.
    std::u16string text;
    while (text.size() < 400) text += u" more words typed";
    open();
    std::size_t first = 0, second = 0, typed = 0;
    for (Integer height = cell->ZTData->DocumentHeight; typed < text.size() && second == 0;) {
      press(text[typed++]);
      Settle();
      if (cell->ZTData->DocumentHeight <= height) continue;
      height = cell->ZTData->DocumentHeight;
      (first == 0 ? first : second) = typed;
    }
    undoClosed();
    if (second == 0) throw std::runtime_error("typing into the cell does not wrap its text" + where);
    const std::u16string beforeWrap = text.substr(0, first - 1);
    const char16_t wrapping = text[first - 1];
    Time(
        kNames[0] + where, rounds,
        [&] {
          open();
          insert(beforeWrap);
        },
        [&] { press(wrapping); },
        [&] {
          cell->Undo();
          Settle();
          cell->Undo();
          Settle();
          close();
        });
    Time(
        kNames[1] + where, rounds, open, [&] { Key(*cell, platform::VK_RETURN); },
        [&] {
          Key(*cell, platform::VK_BACK);
          Settle();
          close();
        });
    // Typing and Enter in a closed cell are given back by one step of the holding editor.
    auto typeEnterAndClose = [&] {
      open();
      for (std::size_t k = 0; k < second; ++k) {
        press(text[k]);
        Settle();
      }
      Key(*cell, platform::VK_RETURN);
      Settle();
      close();
    };
    Time(kNames[2] + where, rounds, typeEnterAndClose, [&] { main.Undo(); }, close);
    Time(
        kNames[3] + where, rounds,
        [&] {
          typeEnterAndClose();
          main.Undo();
          Settle();
          close();
        },
        [&] { main.Redo(); }, undoClosed);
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
