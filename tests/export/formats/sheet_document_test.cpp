// A document's own lines through the sheet engines, the viewer standing in for the page-layout
// editor: the runs that touch on a line are one cell, and a line longer than a cell of the
// format holds is parted into cells that keep every character.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_engine.h"
#include "tests/export/formats/document_runs_fixture.h"
#include "tests/export/formats/excel_fixture.h"

namespace ox_test {
namespace {

void ToStream(ToxCustomSpreadSheetEngine& engine, platform::TStream& out) {
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&out);
}

// The texts of the cells the layout makes of the lines, in the order written.
std::vector<std::string> CellTexts(const std::vector<TRunLine>& lines) {
  TRunsViewer document(lines);
  CellRecorder engine;
  platform::TStringStream out;
  ToStream(engine, out);
  document.Export(engine);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  std::vector<std::string> texts;
  for (const std::string& cell : engine.cells) texts.push_back(cell.substr(cell.find(':') + 1));
  return texts;
}

TEST(SheetDocument, RunsTouchingOnALineAreOneCell) {
  struct TCase {
    TRunLine runs;
    std::vector<std::string> cells;
  };
  const TCase cases[] = {
      {{{u"W", 2}, {u"hen the ", 0}, {u"e", 3}, {u"xample ends, the ", 0}, {u"under", 1}, {u"lined part too.", 0}},
       {"When the example ends, the underlined part too."}},
      {{{u"Die ", 0}, {u"Donau", 2}, {u"dampf", 0}, {u"schiff", 3}, {u"fahrt ging.", 0}}, {"Die Donaudampfschifffahrt ging."}},
      {{{u"Total: ", 0}, {u"42", 2}}, {"Total: 42"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.cells.front());
    EXPECT_EQ(CellTexts({c.runs}), c.cells);
  }
}

// A format's cells and how to read their labels back.
struct TSheetFormat {
  const char* name;
  std::function<std::unique_ptr<ToxCustomSpreadSheetEngine>()> make;
  std::size_t room;  // bytes of a label's text
  // The label records of the file, and where the text lies in one.
  std::function<std::vector<SheetRecord>(const std::string& file)> records;
  unsigned opcode;
  std::size_t textStart, textEnd;  // bytes before the text (WK1's alignment prefix too) and after it
};

std::vector<std::string> Labels(const TSheetFormat& format, const std::string& file) {
  std::vector<std::string> labels;
  for (const SheetRecord& r : format.records(file))
    if (r.opcode == format.opcode && r.body.size() >= format.textStart + format.textEnd)
      labels.push_back(r.body.substr(format.textStart, r.body.size() - format.textStart - format.textEnd));
  return labels;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A line of 600 characters in 150 runs on a page wide enough for it: XLS, WK1 and WB1 cells
// hold 255, 239 (after the alignment prefix) and 250 bytes. The line takes a few cells, each
// within its format's room and parted between words, and the words read in order are the line's.
TEST(SheetDocument, ALineLongerThanACellIsPartedBetweenWords) {
  const TSheetFormat formats[] = {
      {"xls", [] { return std::make_unique<ToxExcelEngine>(); }, ToxExcelEngine::kMaxLabelBytes,
       [](const std::string& file) { return SheetRecords(BookOf(file)); }, 0x0204, 8, 0},
      {"wk1", [] { return std::make_unique<ToxLotusEngine>(); }, ToxLotusEngine::kMaxLabelBytes - 1, SheetRecords, 0x000F,
       6, 1},
      {"wb1", [] { return std::make_unique<ToxQuattroProEngine>(); }, ToxQuattroProEngine::kMaxLabelBytes, SheetRecords,
       0x000F, 7, 1},
  };
  TRunLine line;
  std::string text;
  for (int i = 100; i < 175; ++i) {
    line.push_back({u"W" + platform::UTF8ToUTF16(std::to_string(i)), 2});  // "W100", bold
    line.push_back({u"ord ", 0});
    text += "W" + std::to_string(i) + "ord ";
  }
  for (const TSheetFormat& format : formats) {
    SCOPED_TRACE(format.name);
    TRunsViewer document({line}, 0, 6000);
    const std::unique_ptr<ToxCustomSpreadSheetEngine> engine = format.make();
    platform::TStringStream out;
    ToStream(*engine, out);
    document.Export(*engine);
    EXPECT_EQ(engine->EngineStatus(), esFinished);
    const std::vector<std::string> labels = Labels(format, out.DataString());
    ASSERT_GE(labels.size(), 2u);
    EXPECT_LE(labels.size(), 4u);
    std::vector<std::string> read;
    for (const std::string& label : labels) {
      EXPECT_LE(label.size(), format.room);
      for (const std::string& word : Words(label)) read.push_back(word);
    }
    EXPECT_EQ(read, Words(text));
  }
}

}  // namespace
}  // namespace ox_test
