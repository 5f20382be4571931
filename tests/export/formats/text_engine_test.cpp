// The plain-text engine: the character grid (columns, rows, overwriting, padding), separator
// mode, line spacing, the page's bounds, page ends and form feeds, the code page, clipping and
// the output files.
#include <functional>

#include "export/core/support/doc_utils.h"
#include "platform/rtl/codepage.h"
#include "tests/export/formats/text_fixture.h"
#include "tests/support/golden_text.h"

namespace ox_test {
namespace {

using zt_test::OctalDump;

class TextEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareTextEngine(engine, 10, 4);
    engine.Preferences().SetOutputToUserStream(true);
    engine.SetUserStream(&out);
    cell = PinnedCell();
  }

  // One document: `pages` pages, `draw` called on each with its number; the bytes written.
  std::string Run(const std::function<void(Integer)>& draw, Integer pages = 1) {
    RunPages(engine, pages, draw);
    EXPECT_EQ(engine.EngineStatus(), esFinished);
    return std::string(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
  }
  std::vector<std::string> RunLines(const std::function<void(Integer)>& draw, Integer pages = 1) {
    return SplitLines(Run(draw, pages));
  }

  ToxTextEngine engine;
  platform::TMemoryStream out;
  platform::TSize cell;
};

TEST_F(TextEngineTest, AnEmptyPageIsItsBlankRowsADashedLineAndAFormFeed) {
  EXPECT_EQ(OctalDump(Run([](Integer) {})), OctalDump("\r\n\r\n\r\n\r\n----------\r\n\f\r\n"));
}

TEST_F(TextEngineTest, ColumnsScaleWithColumnSpacing) {
  struct Case {
    Integer spacing;
    double column;  // in cells
    std::string line;
  };
  const Case cases[] = {
      {1, 0, "x"},        {1, -3, "x"},       {1, 1, "  x"},    {1, 0.5, "  x"},  // Ceil, then x 2
      {0, 1, " x"},       {-1, 1, " x"},      {3, 1, "    x"},  {-5, 2, "  x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "spacing " << c.spacing << " at " << c.column);
    out.Clear();
    engine.SetColumnSpacing(c.spacing);
    engine.SetPageEndLines(false);
    engine.SetInsertPageBreaks(false);
    const auto lines = RunLines([&](Integer) { TextItemAt(engine, c.column * cell.cx, 0, u"x"); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], c.line);
  }
}

TEST_F(TextEngineTest, ItemsCoverBlanksButNeverTheCharactersOfEarlierItems) {
  engine.SetColumnSpacing(0);
  const auto lines = RunLines([&](Integer) {
    TextAtCell(engine, 0, 1, u"abcdefgh");
    TextAtCell(engine, 2, 1, u"cde");   // the same characters: nothing changes
    TextAtCell(engine, 2, 1, u"XY");    // moves past "abcdefgh", one blank after it
    TextAtCell(engine, 9, 1, u" z");    // begins with its own blank
    TextAtCell(engine, 5, 2, u"tail");  // a line of its own, padded to its column
    TextAtCell(engine, 1, 2, u"ab");    // written over the padding
    // Words of a justified line, each with its leading blank, whose columns round together.
    TextAtCell(engine, 1, 3, u" is");
    TextAtCell(engine, 3, 3, u" the");
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"", "abcdefgh XY z", " ab  tail", "  is the", "----------", "\f"}));
}

// Text smaller than the grid's font takes fewer pixels than cells, so the next item's column
// can round to the cell right after the item before it: words apart on the page stay apart,
// parts of one word (runs that touch) stay one word.
TEST_F(TextEngineTest, WordsApartOnThePageStayApartAndRunsThatTouchStayOneWord) {
  struct Piece {
    std::u16string text;
    double gap;  // page pixels after the previous piece's end, in cells
  };
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::string line;
  };
  const Case cases[] = {
      {"a word space", {{u"of", 0}, {u"items", 0.5}}, "of items"},
      {"word spaces after a word moved on", {{u"list", 0}, {u"of", 0.5}, {u"items", 0.5}}, "list of items"},
      {"a blank of its own between", {{u"of", 0}, {u" ", 0}, {u"items", 0}}, "of items"},
      {"runs of one word", {{u"bold", 0}, {u"face", 0}}, "boldface"},
      {"runs with a word space", {{u"bold", 0}, {u" face", 0}, {u"next", 0.5}}, "bold face next"},
      {"a run ending in a word space", {{u"bold ", 0}, {u"face", 0}}, "bold face"},
      {"runs ending in word spaces", {{u"a ", 0}, {u"bold ", 0}, {u"word", 0}}, "a bold word"},
      // Justified: the blank ending a run is drawn narrower than a blank of the next word's font.
      {"a narrow blank of its own between", {{u"font.", 0}, {u" ", 0}, {u"Selection", -0.4}}, "font. Selection"},
  };
  engine.SetColumnSpacing(0);
  engine.SetPageEndLines(false);
  engine.SetInsertPageBreaks(false);
  PrepareTextEngine(engine, 40, 4);
  platform::TFont small;
  small.SetName("Courier New");
  small.SetSize(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    out.Clear();
    const auto lines = RunLines([&](Integer) {
      double x = 0;
      for (const Piece& piece : c.pieces) {
        x += piece.gap * cell.cx;
        TextItemAt(engine, x, cell.cy, piece.text, 5);
        x += GetTextExtent(piece.text, small).cx;
      }
    });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], c.line);
  }
}

TEST_F(TextEngineTest, SeparatorModeWritesEachRowAsFieldsInTheOrderOfX) {
  struct Case {
    Integer spacing;
    char16_t separator;
    std::vector<std::string> lines;
  };
  // Every output begins with the empty row pending before the first item; no dashed line.
  const Case cases[] = {
      {1, u',', {"", "a,  b,  c  ", "d  ", "", "\f"}},
      {0, u';', {"", "a; b; c ", "d ", "", "\f"}},
      {-1, u'\t', {"", "a\tb\tc", "d", "", "\f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spacing);
    out.Clear();
    engine.SetUseSeparator(true);
    engine.SetColumnSpacing(c.spacing);
    engine.SetSeparator(c.separator);
    // Items are sorted by Y: c comes first, but all three share grid row 1.
    const auto lines = RunLines([&](Integer) {
      TextAtCell(engine, 0, 0.9, u"a");
      TextAtCell(engine, 6, 0.5, u"c");
      TextAtCell(engine, 0, 2, u"d");
      TextAtCell(engine, 3, 1, u"b");
    });
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(TextEngineTest, SeparatorModeQuotesFieldsHoldingTheSeparatorQuotesOrLineBreaks) {
  struct Case {
    char16_t separator;
    std::u16string first, second;
    std::string line;
  };
  const Case cases[] = {
      {u',', u"1,234", u"plain", "\"1,234\",plain"},
      {u',', u"say \"hi\"", u"5", "\"say \"\"hi\"\"\",5"},
      {u';', u"1,234", u"a;b", "1,234;\"a;b\""},
      {u'\t', u"two\rlines", u"x\ty", "\"two\rlines\"\t\"x\ty\""},
  };
  engine.SetUseSeparator(true);
  engine.SetColumnSpacing(-1);
  engine.SetInsertPageBreaks(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    out.Clear();
    engine.SetSeparator(c.separator);
    const auto lines = RunLines([&](Integer) {
      TextAtCell(engine, 0, 1, c.first);
      // Apart on the page: text that touches the first field's end would continue its word.
      TextAtCell(engine, 7, 1, c.second);
    });
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.line);
  }
}

TEST_F(TextEngineTest, SeparatorModeKeepsActualLineSpacing) {
  engine.SetLineSpacing(lsTwoBlank);
  engine.SetUseSeparator(true);
  EXPECT_EQ(engine.LineSpacing(), lsActual);
  engine.SetLineSpacing(lsFiveBlank);
  EXPECT_EQ(engine.LineSpacing(), lsActual);
  engine.SetUseSeparator(false);
  engine.SetLineSpacing(lsThreeBlank);
  EXPECT_EQ(engine.LineSpacing(), lsThreeBlank);
  EXPECT_EQ(BlankLines(lsThreeBlank), 3);
}

TEST_F(TextEngineTest, BlankLinesSpreadTheRowsAndThePageMakesRoomForThem) {
  engine.SetLineSpacing(lsTwoBlank);
  engine.SetColumnSpacing(-1);
  const auto lines = RunLines(
      [&](Integer page) {
        TextAtCell(engine, 0, 1, u"one");
        TextAtCell(engine, 0, 3, page == 1 ? u"last" : u"end");  // the page's last row
      },
      2);
  // Each page: 4 rows of 3 lines, then its two end lines.
  const std::vector<std::string> page1 = {"", "", "", "one", "", "", "", "", "", "last", "", "", "----------", "\f"};
  std::vector<std::string> both = page1;
  both.insert(both.end(), {"", "", "", "one", "", "", "", "", "", "end", "", "", "----------", "\f"});
  EXPECT_EQ(lines, both);
}

TEST_F(TextEngineTest, EveryPageOfOneFileKeepsItsLastRows) {
  engine.SetColumnSpacing(-1);
  const auto lines = RunLines(
      [&](Integer page) {
        TextAtCell(engine, 0, 0, u"top" + std::u16string(1, static_cast<char16_t>(u'0' + page)));
        TextAtCell(engine, 0, 3, u"bottom");
      },
      3);
  std::vector<std::string> expected;
  for (const char* page : {"1", "2", "3"})
    expected.insert(expected.end(), {std::string("top") + page, "", "", "bottom", "----------", "\f"});
  EXPECT_EQ(lines, expected);
}

TEST_F(TextEngineTest, TextAboveThePageGetsLinesBeforeItAndTextRightOrBelowItIsDropped) {
  engine.SetColumnSpacing(-1);
  engine.SetInsertPageBreaks(false);
  const double width = 10 * cell.cx, height = 4 * cell.cy;
  const auto lines = RunLines(
      [&](Integer page) {
        if (page == 1) {
          TextItemAt(engine, 0, 0, u"p1");
          return;
        }
        TextItemAt(engine, 0, -2 * cell.cy, u"two above");          // lines of their own, in order
        TextItemAt(engine, 0, -cell.cy, u"one above");
        TextItemAt(engine, 0, -5 * cell.cy, u"far above");          // more than a page above: dropped
        TextItemAt(engine, 0, -cell.cy / 2.0, u"cut");              // its lower half shows: row 0
        TextItemAt(engine, 0, height - 1, u"low");                  // top on the page, rounds to row 4
        TextItemAt(engine, 0, height, u"below");                    // at the bottom edge: dropped
        TextItemAt(engine, width, 0, u"right");                     // at the right edge: dropped
        TextItemAt(engine, width - 1, cell.cy, u"edge");            // last column, running past the edge
        TextItemAt(engine, -5 * cell.cx, 2 * cell.cy, u"left");     // left of the page: column 0
      },
      2);
  EXPECT_EQ(lines, (std::vector<std::string>{"p1", "", "", "", "----------",  // page 1, untouched
                                             "two above", "one above", "cut", "          edge", "left", "",
                                             "low", "----------"}));
}

TEST_F(TextEngineTest, RaisedAndLoweredTextStaysOnItsLine) {
  engine.SetColumnSpacing(-1);
  const auto lines = RunLines([&](Integer) {
    // The superscript's top lies in the row above the line's, the subscript's in the row below.
    TextItemAt(engine, 0, cell.cy + 1, u"E=mc");
    TextItemAt(engine, 4 * cell.cx, cell.cy - 1, u"2", 7);
    TextItemAt(engine, 0, 3 * cell.cy - 1, u"H");
    TextItemAt(engine, cell.cx, 3 * cell.cy + 1, u"2", 7);
    TextItemAt(engine, 2 * cell.cx, 3 * cell.cy - 1, u"O");
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"", "", "E=mc2", "H2O", "----------", "\f"}));
}

TEST_F(TextEngineTest, ContinuousModeAddsNoPadding) {
  engine.SetContinuousMode(true);
  engine.SetColumnSpacing(-1);
  const auto lines = RunLines([&](Integer page) { TextAtCell(engine, 0, 1, page == 1 ? u"p1" : u"p2"); }, 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "p1", "----------", "\f", "", "p2", "----------", "\f"}));
}

TEST_F(TextEngineTest, TextIsWrittenInTheSystemCodePageWithQuestionMarksForTheRest) {
  engine.SetPageEndLines(false);
  engine.SetInsertPageBreaks(false);
  engine.SetColumnSpacing(-1);
  const auto draw = [&](Integer) { TextAtCell(engine, 0, 0, u"Gr\u00FC\u00DFe \u20AC \u0416 \U0001F600"); };
  // A character beyond U+FFFF is one character, however many UTF-16 units it takes: one "?".
  EXPECT_EQ(OctalDump(SplitLines(Run(draw)).at(0)), OctalDump("Gr\xFC\xDF" "e \x80 ? ?"));

  out.Clear();
  const platform::Cardinal saved = platform::GetACP();
  platform::SetSystemAnsiCodePage(1251);
  const std::string cyrillic = SplitLines(Run(draw)).at(0);
  platform::SetSystemAnsiCodePage(saved);
  EXPECT_EQ(OctalDump(cyrillic), OctalDump("Gr??e \x88 \xC6 ?"));
}

TEST_F(TextEngineTest, ClippedTextIsCutAfterTheCharacterThatPassesTheClip) {
  engine.SetColumnSpacing(-1);
  engine.SetPageEndLines(false);
  engine.SetInsertPageBreaks(false);
  const auto lines = RunLines([&](Integer) {
    // Two and a half cells wide: "ab" fits, "abc" does not, so "abc" is kept.
    engine.TextRect(ToxRect{0, 0, 2.5 * cell.cx, 2.0 * cell.cy}, 0, 0, u"abcdef");
    engine.TextRect(ToxRect{0, 1.0 * cell.cy, 100.0 * cell.cx, 3.0 * cell.cy}, 0, cell.cy, u"whole");
  });
  EXPECT_EQ(lines.at(0), "abc");
  EXPECT_EQ(lines.at(1), "whole");
}

TEST_F(TextEngineTest, PageVariablesAreReplaced) {
  engine.SetColumnSpacing(-1);
  const auto lines = RunLines([&](Integer) { TextAtCell(engine, 0, 0, u"<%Pg#%>/<%PgCnt%>"); }, 2);
  EXPECT_EQ(lines.at(0), "1/2");
  EXPECT_EQ(lines.at(6), "2/2");
}

TEST_F(TextEngineTest, PicturesAndShapesAddNothing) {
  const std::string plain = Run([&](Integer) { TextAtCell(engine, 1, 1, u"t"); });
  out.Clear();
  const std::string withShapes = Run([&](Integer) {
    TextAtCell(engine, 1, 1, u"t");
    engine.Rectangle(0, 0, 40, 40, true);
    engine.Line(0, 0, 50, 50);
  });
  EXPECT_EQ(withShapes, plain);
}

TEST_F(TextEngineTest, OnePagePerFileStartsEveryPageAtItsOwnTop) {
  zt_test::TempDir folder;
  engine.Preferences().SetOutputToUserStream(false);
  engine.SetSingleFile(false);
  engine.SetColumnSpacing(-1);
  engine.SetFileName(folder.File("doc"));
  std::vector<std::pair<std::string, Integer>> asked;
  engine.OnNeedFileName = [&](platform::TObject*, std::string& name, Integer page) {
    asked.emplace_back(name, page);
    if (page == 2) name += "-second";
  };
  std::vector<std::string> files;
  RecordOutputFiles(engine, files);
  Run([&](Integer page) { TextAtCell(engine, 0, 1, page == 1 ? u"first" : u"second"); }, 2);
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, Integer>>{{folder.File("doc1"), 1}, {folder.File("doc2"), 2}}));
  ASSERT_EQ(files, (std::vector<std::string>{folder.File("doc1.txt"), folder.File("doc2-second.txt")}));
  // One page per file: no dashed line, the form feed stays.
  EXPECT_EQ(ReadFile(files[0]), "\r\nfirst\r\n\r\n\r\n\f\r\n");
  EXPECT_EQ(ReadFile(files[1]), "\r\nsecond\r\n\r\n\r\n\f\r\n");
}

TEST_F(TextEngineTest, OneFileIsNamedOnceWithoutThePageNumber) {
  zt_test::TempDir folder;
  engine.Preferences().SetOutputToUserStream(false);
  engine.SetFileName(folder.File("doc"));
  std::vector<std::pair<std::string, Integer>> asked;
  engine.OnNeedFileName = [&](platform::TObject*, std::string& name, Integer page) { asked.emplace_back(name, page); };
  std::vector<std::string> files;
  RecordOutputFiles(engine, files);
  Run([&](Integer) {}, 2);
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, Integer>>{{folder.File("doc"), 1}}));
  ASSERT_EQ(files, (std::vector<std::string>{folder.File("doc.txt")}));
  EXPECT_EQ(SplitLines(ReadFile(files[0])).size(), 12u);
}

TEST_F(TextEngineTest, PagesPerFileAppendToTheUserStream) {
  engine.SetSingleFile(false);
  engine.SetInsertPageBreaks(false);
  const auto lines = RunLines([&](Integer page) { TextAtCell(engine, 0, 0, page == 1 ? u"a" : u"b"); }, 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "", "", "b", "", "", ""}));
}

TEST_F(TextEngineTest, AFileThatCannotBeMadeFailsTheDocument) {
  zt_test::TempDir folder;
  engine.Preferences().SetOutputToUserStream(false);
  engine.SetFileName(folder.File("missing/doc"));
  EXPECT_THROW(engine.BeginDoc(), EFileCreateError);
  EXPECT_EQ(engine.EngineStatus(), esError);
  EXPECT_FALSE(engine.IsDocumentStarted());

  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(nullptr);
  EXPECT_THROW(engine.BeginDoc(), EFileCreateError);
  EXPECT_EQ(engine.EngineStatus(), esError);
}

}  // namespace
}  // namespace ox_test
