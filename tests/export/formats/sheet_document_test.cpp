// A document's own lines through the sheet engines, the viewer standing in for the page-layout
// editor: the runs that touch on a line are one cell, and a line longer than a cell of the
// format holds is parted into cells that keep every character.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_engine.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/unicode_props.h"
#include "tests/export/formats/document_runs_fixture.h"
#include "tests/export/formats/excel_fixture.h"
#include "tests/export/formats/sheet_fixture.h"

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
  platform::Cardinal codePage;     // of the labels
  std::function<std::pair<unsigned, unsigned>(const std::string& body)> cell;  // row and column of a label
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

// The formats whose labels hold so many bytes.
const TSheetFormat kBoundedFormats[] = {
    {"xls", [] { return std::make_unique<ToxExcelEngine>(); }, ToxExcelEngine::kMaxLabelBytes,
     [](const std::string& file) { return SheetRecords(BookOf(file)); }, 0x0204, 8, 0, platform::CP_ACP,
     [](const std::string& body) { return std::make_pair(Word(body, 0), Word(body, 2)); }},
    {"wk1", [] { return std::make_unique<ToxLotusEngine>(); }, ToxLotusEngine::kMaxLabelBytes - 1, SheetRecords, 0x000F,
     6, 1, 850, [](const std::string& body) { return std::make_pair(Word(body, 3), Word(body, 1)); }},
    {"wb1", [] { return std::make_unique<ToxQuattroProEngine>(); }, ToxQuattroProEngine::kMaxLabelBytes, SheetRecords,
     0x000F, 7, 1, platform::CP_ACP,
     [](const std::string& body) { return std::make_pair(Word(body, 2), static_cast<std::uint8_t>(body.at(0)) + 0u); }},
};

// A line of 600 characters in 150 runs on a page wide enough for it: XLS, WK1 and WB1 cells
// hold 255, 239 (after the alignment prefix) and 250 bytes. The line takes a few cells, each
// within its format's room and parted between words, and the words read in order are the line's.
TEST(SheetDocument, ALineLongerThanACellIsPartedBetweenWords) {
  TRunLine line;
  std::string text;
  for (int i = 100; i < 175; ++i) {
    line.push_back({u"W" + platform::UTF8ToUTF16(std::to_string(i)), 2});  // "W100", bold
    line.push_back({u"ord ", 0});
    text += "W" + std::to_string(i) + "ord ";
  }
  for (const TSheetFormat& format : kBoundedFormats) {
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

// Text as a label holds it: each character in the code page, "?" for one it lacks.
std::string LabelText(std::u16string_view text, platform::Cardinal codePage) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    int units = 0;
    platform::CodePointAt(text.data() + i, text.size() - i > 1 ? 2 : 1, 0, units);
    std::string written;
    bool missing = false;
    platform::WideToMultiByte(platform::ResolveCodePage(codePage), text.substr(i, static_cast<std::size_t>(units)), written,
                              &missing);
    bytes += missing ? "?" : written;
    i += static_cast<std::size_t>(units);
  }
  return bytes;
}

std::u16string Repeated(std::u16string_view text, std::size_t count) {
  std::u16string result;
  while (result.size() < count) result += text;
  return result;
}

// How a long text reaches the engine.
enum TRoad {
  kViewer,         // one run of a line of the viewer, played as the page drew it
  kTextOut,        // a text item of the engine's own, measured in its font
  kZeroAdvances,   // a metafile's text item whose characters advance by nothing
  kNarrowAdvances  // and by a tenth of a pixel: its pieces start within one column's width
};

// A text longer than a label of XLS, WK1 or WB1 holds, one run on one line: every character
// reaches a label of its own cell, in order along the row, each label within the format's room
// and cut after a blank where one fits; no text is lost. XLS trims a label's blanks: the blank
// a label was cut after goes between it and the next.
TEST(SheetDocument, EveryCharacterOfALongRunReachesACell) {
  struct TCase {
    const char* name;
    std::u16string text;
    TRoad road;
    bool atBlanks;  // every label but the last was cut after a blank
  };
  const std::u16string words = Repeated(u"Wordy w ", 600).substr(0, 599);
  const std::u16string letters(600, u'x');
  const TCase cases[] = {
      {"600 characters with blanks, as the page drew them", words, kViewer, true},
      {"600 characters without a blank, as the page drew them", letters, kViewer, false},
      {"600 characters with blanks", words, kTextOut, true},
      {"600 characters without a blank", letters, kTextOut, false},
      {"characters outside the code pages",
       Repeated(u"\u03B1\u03B2\u03B3 caf\u00E9\u20AC ", 600).substr(0, 599),
       kTextOut,
       true},
      {"a surrogate pair at every cut", Repeated(u"a\U0001F600", 600), kTextOut, false},
      {"a combining mark at every cut", Repeated(u"ae\u0301", 600), kTextOut, false},
      {"characters that advance by nothing", letters, kZeroAdvances, false},
      {"pieces narrower than a column", letters, kNarrowAdvances, false},
  };
  for (const TCase& c : cases) {
    for (const TSheetFormat& format : kBoundedFormats) {
      SCOPED_TRACE(std::string(c.name) + " to " + format.name);
      const std::unique_ptr<ToxCustomSpreadSheetEngine> engine = format.make();
      platform::TStringStream out;
      if (c.road == kViewer) {
        TRunsViewer document({{{c.text, 0}}}, 0, 6000);
        ToStream(*engine, out);
        document.Export(*engine);
      } else {
        PrepareSheetEngine(*engine, &out);
        engine->Preferences().AutoFormatCells = false;
        RunPages(*engine, 1, [&](Integer) {
          auto item = std::make_shared<ToxTextItem>();
          item->X = 20;
          item->Y = 30;
          item->Lines.Add(c.text);
          item->Font.Assign(engine->Font());
          if (c.road != kTextOut) {
            item->IsFromMetafile = true;
            item->CharSpaceArray.assign(c.text.size(), c.road == kZeroAdvances ? 0 : 0.1);
          }
          engine->AddTextItem(std::move(item));
        });
      }
      EXPECT_EQ(engine->EngineStatus(), esFinished);
      const std::string file = out.DataString();
      const std::string text = LabelText(c.text, format.codePage);
      std::string read;
      std::pair<unsigned, unsigned> last{0, 0};
      std::size_t count = 0;
      for (const SheetRecord& r : format.records(file)) {
        if (r.opcode != format.opcode || r.body.size() < format.textStart + format.textEnd) continue;
        const std::string label = r.body.substr(format.textStart, r.body.size() - format.textStart - format.textEnd);
        EXPECT_LE(label.size(), format.room);
        const auto cell = format.cell(r.body);
        if (count > 0) {
          EXPECT_EQ(cell.first, last.first) << "one row";
          EXPECT_GT(cell.second, last.second) << "a cell of its own, right of the one before";
          if (read.back() != ' ' && read.size() < text.size() && text[read.size()] == ' ') read += ' ';
          if (c.atBlanks) {
            EXPECT_EQ(read.back(), ' ') << "cut after a blank";
          }
        }
        last = cell;
        read += label;
        ++count;
      }
      EXPECT_GE(count, 3u);
      EXPECT_EQ(read, text);
    }
  }
}

}  // namespace
}  // namespace ox_test
