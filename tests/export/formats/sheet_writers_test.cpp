#include <gtest/gtest.h>

#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_objects.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "tests/export/formats/sheet_fixture.h"

namespace ox_test {
namespace {

// Runs one page of cells given by row and column through `engine` into a string.
template <class Engine>
std::string Export(const std::function<void(Engine&)>& draw, const std::function<void(Engine&)>& setup = {}) {
  Engine engine;
  platform::TStringStream out;
  PrepareSheetEngine(engine, &out);
  if (setup) setup(engine);
  RunPages(engine, 1, [&](Integer) { draw(engine); });
  return out.DataString();
}

// ---- SYLK ----

TEST(SylkWriter, WritesCellsWithTheirFormats) {
  const std::string out = Export<ToxSYLKEngine>(
      [](ToxSYLKEngine& e) {
        e.TextOut(2, 1, u"12.50", haLeft, ctDouble);
        e.TextOut(3, 1, u"Total", haRight, ctString);
        e.TextOut(4, 0, u"7", haCenter, ctInteger);
      },
      [](ToxSYLKEngine& e) { e.DocInfo().SetCreator(u"maker"); });
  EXPECT_EQ(out,
            "ID;Pmaker\r\n"
            "C;X2;Y4;K12.50\r\nF;FF2L\r\n"
            "C;X2;Y5;K\"Total\"\r\nF;FG0R\r\n"
            "C;X1;Y6;K7\r\nF;FF0C\r\n"
            "E\r\n");
  EXPECT_EQ(Export<ToxSYLKEngine>([](ToxSYLKEngine&) {}), "ID;P\r\nE\r\n");
}

// Semicolons are doubled, control characters cannot break the line or start an escape, and a
// number cell without a number is written as text.
TEST(SylkWriter, EscapesTextAndKeepsBadNumbersAsText) {
  const std::string out = Export<ToxSYLKEngine>(
      [](ToxSYLKEngine& e) {
        e.TextOut(0, 0, u"a;b\x1B" u"c\td", haLeft, ctString);
        e.TextOut(1, 0, u"n/a", haLeft, ctDouble);
      },
      [](ToxSYLKEngine& e) { e.DocInfo().SetCreator(u"x;y\r\nE"); });
  EXPECT_EQ(out,
            "ID;Px;;y  E\r\n"
            "C;X1;Y2;K\"a;;b c d\"\r\nF;FG0L\r\n"
            "C;X1;Y3;K\"n/a\"\r\nF;FG0L\r\n"
            "E\r\n");
}

// Recognition follows the engine's format settings; the file always has a point.
TEST(SylkWriter, NumbersOfACommaLocaleAreWrittenWithAPoint) {
  const std::string out = Export<ToxSYLKEngine>(
      [](ToxSYLKEngine& e) { SheetTextAtCell(e, 0, 0, u"1234,5"); },
      [](ToxSYLKEngine& e) { e.SetFormatSettings(ToxSheetFormatSettings::German()); });
  EXPECT_NE(out.find("C;X1;Y2;K1234.5\r\nF;FF1L\r\n"), std::string::npos) << out;
}

// ---- DIF ----

TEST(DifWriter, WritesRowsOfValues) {
  const std::string out = Export<ToxDIFEngine>([](ToxDIFEngine& e) {
    e.TextOut(0, 0, u"Name", haLeft, ctString);
    e.TextOut(0, 1, u"2.5", haLeft, ctDouble);
    e.TextOut(1, 2, u"say \"hi\"\r", haLeft, ctString);
  });
  EXPECT_EQ(out,
            "TABLE\r\n0,1\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"
            "-1,0\r\nBOT\r\n1,0\r\n\"Name\"\r\n0,2.5\r\nV\r\n"
            "-1,0\r\nBOT\r\n1,0\r\n\"\"\r\n1,0\r\n\"\"\r\n1,0\r\n\"say \"hi\"\"\r\n"
            "-1,0\r\nEOD\r\n");
  EXPECT_EQ(Export<ToxDIFEngine>([](ToxDIFEngine&) {}),
            "TABLE\r\n0,1\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n-1,0\r\nEOD\r\n");
}

// Cells arriving out of order still land in their row and column.
TEST(DifWriter, PlacesOutOfOrderCells) {
  const auto draw = [](bool reversed) {
    return Export<ToxDIFEngine>([reversed](ToxDIFEngine& e) {
      const std::vector<std::tuple<Integer, Integer, const char16_t*>> cells = {
          {0, 0, u"a"}, {0, 2, u"c"}, {1, 1, u"e"}, {2, 0, u"f"}};
      if (reversed)
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) e.TextOut(std::get<0>(*it), std::get<1>(*it), std::get<2>(*it), haLeft, ctString);
      else
        for (const auto& [r, c, t] : cells) e.TextOut(r, c, t, haLeft, ctString);
    });
  };
  // The cell API's items keep their list order, so the reversed run renders row 2 first.
  EXPECT_EQ(draw(true), draw(false));
  EXPECT_NE(draw(false).find("-1,0\r\nBOT\r\n1,0\r\n\"\"\r\n1,0\r\n\"e\"\r\n-1,0\r\nBOT\r\n1,0\r\n\"f\""), std::string::npos);
}

// ---- Lotus 1-2-3 ----

TEST(LotusWriter, WritesNumbersAndLabelsWithTheirPrefixes) {
  ToxLotusEngine engine;
  platform::TStringStream out;
  PrepareSheetEngine(engine, &out, 800, 600);
  engine.Page().SetLeftMargin(10);
  engine.Page().SetTopMargin(20);
  engine.SetMeasurementUnit(muInches);
  RunPages(engine, 1, [&](Integer) {
    engine.TextOut(0, 0, u"$12.50", haLeft, ctCurrency);
    engine.TextOut(0, 1, u"3.125", haLeft, ctDouble);
    engine.TextOut(1, 0, u"Left", haLeft, ctString);
    engine.TextOut(1, 1, u"Right", haRight, ctString);
    engine.TextOut(1, 2, u"Mid", haCenter, ctString);
    engine.TextOut(2, 0, u"oops", haLeft, ctInteger);  // a number cell without a number
  });
  EXPECT_EQ(engine.MeasurementUnit(), muPixels);
  const auto records = SheetRecords(out.DataString());
  ASSERT_EQ(records.size(), 9u);
  EXPECT_EQ(records[0].opcode, 0x0000u);
  EXPECT_EQ(Word(records[0].body, 0), 0x0404u);
  EXPECT_EQ(records[1].opcode, 0x0028u);
  EXPECT_EQ(Word(records[1].body, 0), 10u);
  EXPECT_EQ(Word(records[1].body, 4), 600u);
  EXPECT_EQ(Word(records[1].body, 6), 20u);
  // $12.50: a currency NUMBER with two decimals at row 1 (the page's row offset), column 0.
  EXPECT_EQ(records[2].opcode, 0x000Eu);
  EXPECT_EQ(static_cast<std::uint8_t>(records[2].body[0]), 0xA2);
  EXPECT_EQ(Word(records[2].body, 1), 0u);
  EXPECT_EQ(Word(records[2].body, 3), 1u);
  EXPECT_EQ(Double(records[2].body, 5), 12.5);
  EXPECT_EQ(static_cast<std::uint8_t>(records[3].body[0]), 0x83);
  EXPECT_EQ(Double(records[3].body, 5), 3.125);
  const std::string labels[] = {"'Left", "\"Right", "^Mid", "'oops"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(records[4 + i].opcode, 0x000Fu);
    EXPECT_EQ(records[4 + i].body.substr(5), labels[i] + std::string(1, '\0'));
  }
  EXPECT_EQ(records[8].opcode, 0x0001u);
}

// Readers of WK1 files take label bytes above 127 as code page 850 (the first group of the
// Lotus multi-byte character set); what it lacks is "?".
TEST(LotusWriter, LabelsAreInCodePage850) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"Gr\u00FC\u00DFe", "Gr\x81\xE1" "e"},
      {u"Cr\u00E8me br\u00FBl\u00E9e", "Cr\x8Ame br\x96l\x82" "e"},
      {u"\u00C0 \u00CA \u00F8 \u00E7a", "\xB7 \xD2 \x9B \x87" "a"},
      {u"\u20AC \u0416", "? ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::UTF16ToUTF8(c.text));
    const auto records =
        SheetRecords(Export<ToxLotusEngine>([&](ToxLotusEngine& e) { e.TextOut(0, 0, c.text, haLeft, ctString); }));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].body.substr(5), "'" + c.bytes + std::string(1, '\0'));
  }
}

TEST(LotusWriter, CutsLongLabelsAndLeavesOutCellsBeyondTheSheet) {
  const std::string out =
      Export<ToxLotusEngine>([](ToxLotusEngine& e) { e.TextOut(0, 0, std::u16string(300, u'x'), haLeft, ctString); });
  const auto records = SheetRecords(out);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2].body.size(), 5u + 240u + 1u);
  EXPECT_EQ(records[2].body.back(), '\0');

  // A column beyond the sheet is left out, with a warning; the file is written.
  {
    ToxLotusEngine engine;
    platform::TStringStream stream;
    PrepareSheetEngine(engine, &stream);
    RunPages(engine, 1, [&](Integer) {
      engine.TextOut(0, 255, u"last", haLeft, ctString);
      engine.TextOut(0, 256, u"far", haLeft, ctString);
    });
    EXPECT_EQ(engine.EngineStatus(), esFinished);
    const auto kept = SheetRecords(stream.DataString());
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(Word(kept[2].body, 1), 255u);
    EXPECT_EQ(engine.ContentWarnings(), std::vector<std::string>{"The WK1 file holds 256 columns: cells right of the "
                                                                 "last were left out, the first on page 1"});
  }
  // Rows beyond it are left out, with a warning; what fits is kept.
  ToxLotusEngine engine;
  platform::TStringStream stream;
  PrepareSheetEngine(engine, &stream);
  RunPages(engine, 1, [&](Integer) {
    engine.TextOut(8190, 0, u"last", haLeft, ctString);  // sheet row 8191 with the page's offset
    engine.TextOut(8191, 0, u"far", haLeft, ctString);
  });
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  const auto kept = SheetRecords(stream.DataString());
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(Word(kept[2].body, 3), 8191u);
  EXPECT_EQ(engine.ContentWarnings(),
            std::vector<std::string>{"The WK1 file holds 8192 rows: the cells from page 1 on were left out"});
}

// A sheet too short for the document keeps what fits and says, once, from which page on the
// cells were left out, in the content warnings every engine gives its caller.
TEST(SheetRowLimit, CellsBeyondTheLastRowAreReportedOnceInTheContentWarnings) {
  ToxLotusEngine lotus;
  ToxQuattroProEngine quattro;
  for (ToxCustomSpreadSheetEngine* engine : std::initializer_list<ToxCustomSpreadSheetEngine*>{&lotus, &quattro}) {
    SCOPED_TRACE(engine->FileExtension());
    platform::TStringStream stream;
    PrepareSheetEngine(*engine, &stream);
    RunPages(*engine, 2, [&](Integer page) {
      engine->TextOut(0, 0, u"kept", haLeft, ctString);
      if (page == 2) {
        engine->TextOut(9000, 0, u"far", haLeft, ctString);
        engine->TextOut(9001, 0, u"farther", haLeft, ctString);
      }
    });
    EXPECT_EQ(engine->EngineStatus(), esFinished);
    EXPECT_EQ(stream.DataString().find("far"), std::string::npos);
    EXPECT_EQ(engine->ContentWarnings(),
              std::vector<std::string>{"The " + engine->FileExtension() +
                                       " file holds 8192 rows: the cells from page 2 on were left out"});
    // The next document starts without it.
    platform::TStringStream next;
    PrepareSheetEngine(*engine, &next);
    RunPages(*engine, 1, [&](Integer) { engine->TextOut(0, 0, u"short", haLeft, ctString); });
    EXPECT_TRUE(engine->ContentWarnings().empty());
  }
}

// Text a page places far right (a paragraph indented past any page) lands beyond a sheet's last
// column: every sheet engine keeps what fits, says once from which page on cells were left out,
// and writes its file. DIF and SYLK files have the columns of the programs that read them.
TEST(SheetColumnLimit, CellsRightOfTheLastColumnAreLeftOutWithAWarning) {
  ToxExcelEngine excel;
  ToxQuattroProEngine quattro;
  ToxLotusEngine lotus;
  ToxDIFEngine dif;
  ToxSYLKEngine sylk;
  const struct {
    ToxCustomSpreadSheetEngine* engine;
    Integer columns;
  } cases[] = {{&excel, 256}, {&quattro, 256}, {&lotus, 256}, {&dif, 16384}, {&sylk, 16384}};
  for (const auto& c : cases) {
    ToxCustomSpreadSheetEngine& engine = *c.engine;
    SCOPED_TRACE(engine.FileExtension());
    platform::TStringStream stream;
    PrepareSheetEngine(engine, &stream);
    RunPages(engine, 2, [&](Integer page) {
      SheetTextAtCell(engine, 0, 1, u"kept");
      if (page == 1) {
        SheetTextAtCell(engine, c.columns - 1, 2, u"lastcolumn");
        SheetTextAtCell(engine, c.columns + 20, 3, u"beyond");
      } else {
        SheetTextAtCell(engine, 1000.0 * c.columns, 2, u"farther");
      }
    });
    EXPECT_EQ(engine.EngineStatus(), esFinished);
    const std::string out = stream.DataString();
    EXPECT_NE(out.find("kept"), std::string::npos);
    EXPECT_NE(out.find("lastcolumn"), std::string::npos);
    EXPECT_EQ(out.find("beyond"), std::string::npos);
    EXPECT_EQ(out.find("farther"), std::string::npos);
    EXPECT_EQ(engine.ContentWarnings(),
              std::vector<std::string>{"The " + engine.FileExtension() + " file holds " + std::to_string(c.columns) +
                                       " columns: cells right of the last were left out, the first on page 1"});
    // The next document starts without it.
    platform::TStringStream next;
    PrepareSheetEngine(engine, &next);
    RunPages(engine, 1, [&](Integer) { SheetTextAtCell(engine, 0, 1, u"short"); });
    EXPECT_TRUE(engine.ContentWarnings().empty());
  }
}

// ---- Quattro Pro ----

TEST(QuattroProWriter, WritesFontsPaletteFormatsAndCells) {
  ToxQuattroProEngine engine;
  platform::TStringStream out;
  PrepareSheetEngine(engine, &out);
  engine.DefaultFont().SetName("Arial");
  engine.DefaultFont().SetSize(10);
  RunPages(engine, 1, [&](Integer) {
    engine.TextOut(0, 0, u"2.5", haLeft, ctDouble);
    engine.TextOut(0, 1, u"$12.50", haRight, ctCurrency);
    engine.TextOut(1, 0, std::u16string(300, u'y'), haLeft, ctString);
  });
  const auto records = SheetRecords(out.DataString());
  std::vector<unsigned> opcodes;
  for (const auto& r : records) opcodes.push_back(r.opcode);
  // One font (the cells use the default font's face and size), palette, three cell formats.
  EXPECT_EQ(opcodes, (std::vector<unsigned>{0x0000, 0x00CF, 0x00E8, 0x00CE, 0x00CE, 0x00CE, 0x00CA, 0x000E, 0x000F,
                                            0x000F, 0x00CB, 0x0001}));
  EXPECT_EQ(Word(records[0].body, 0), 0x1001u);
  EXPECT_EQ(Word(records[1].body, 0), 10u);
  EXPECT_EQ(records[1].body.substr(4, 6), std::string("Arial\0", 6));
  // White is colour 0 of the palette.
  EXPECT_EQ(records[2].body.substr(0, 4), std::string("\xFF\xFF\xFF\0", 4));
  // The NUMBER: column 0, row 1, the second format entry (attribute 8 x 2).
  EXPECT_EQ(Word(records[7].body, 2), 1u);
  EXPECT_EQ(Word(records[7].body, 4), 16u);
  EXPECT_EQ(Double(records[7].body, 6), 2.5);
  // A currency is a LABEL whose format has code 0x30 and right alignment.
  EXPECT_EQ(records[8].body.substr(6), std::string("\0$12.50\0", 8));
  EXPECT_EQ(static_cast<std::uint8_t>(records[5].body[0]), 0x30);
  EXPECT_EQ(static_cast<std::uint8_t>(records[5].body[1]), 3);
  // A long label: 250 bytes and the zero.
  EXPECT_EQ(records[9].body.size(), 6u + 1u + 250u + 1u);
  EXPECT_EQ(records[9].body.back(), '\0');
}

// A number cell without a number becomes a text cell; a cell beyond the notebook's 256 columns
// is left out with a warning.
TEST(QuattroProWriter, KeepsBadNumbersAsTextAndLeavesOutCellsBeyondTheSheet) {
  const auto records = SheetRecords(
      Export<ToxQuattroProEngine>([](ToxQuattroProEngine& e) { e.TextOut(0, 0, u"n/a", haLeft, ctDouble); }));
  std::vector<const SheetRecord*> formats, labels;
  for (const auto& r : records) {
    if (r.opcode == 0x00CE) formats.push_back(&r);
    if (r.opcode == 0x000F) labels.push_back(&r);
  }
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->body.substr(6), std::string("\0n/a\0", 5));
  // Its format entry (attribute 8 x (index + 1)) has the text code.
  const std::size_t entry = Word(labels[0]->body, 4) / 8 - 1;
  ASSERT_LT(entry, formats.size());
  EXPECT_EQ(static_cast<std::uint8_t>(formats[entry]->body[0]), 2);

  ToxQuattroProEngine engine;
  platform::TStringStream stream;
  PrepareSheetEngine(engine, &stream);
  RunPages(engine, 1, [&](Integer) { engine.TextOut(0, 256, u"far", haLeft, ctString); });
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_EQ(stream.DataString().find("far"), std::string::npos);
  EXPECT_EQ(engine.ContentWarnings(), std::vector<std::string>{"The wb1 file holds 256 columns: cells right of the "
                                                               "last were left out, the first on page 1"});
}

TEST(QuattroProWriter, ColoursBeyondTheSixteenthShareIndexZero) {
  ToxQuattroProEngine engine;
  platform::TStringStream out;
  PrepareSheetEngine(engine, &out);
  engine.BeginDoc();
  // White and the default font's colour come first.
  for (TColor c = 1; c <= 20; ++c) engine.GetColorIndex(c);
  EXPECT_EQ(engine.GetColorIndex(14), 15);
  EXPECT_EQ(engine.GetColorIndex(15), 0);
  EXPECT_EQ(engine.GetColorIndex(20), 0);
  engine.EndDoc();
}

// The default palette holds 56 colours and room for 45 more; further colours get the nearest
// colour held instead of running past the array.
TEST(SpreadSheetColors, TheDefaultPaletteArrayIsBounded) {
  CellRecorder engine;
  engine.Preferences().UseDefaultPalette = true;
  EXPECT_EQ(engine.GetColorIndex(platform::clWhite), 1);
  EXPECT_EQ(engine.GetColorIndex(0x0000FF), 2);  // red (TColor is blue-green-red)
  for (Integer i = 0; i < 45; ++i) EXPECT_EQ(engine.GetColorIndex(0x010203 + i * 0x000100), 56 + i);
  EXPECT_EQ(engine.GetColorIndex(0x010203), 56);
  EXPECT_EQ(engine.GetColorIndex(0x0000FE), 2);  // no room: the nearest, red
  EXPECT_EQ(engine.GetColorIndex(0xFEFEFE), 1);
}

TEST(SpreadSheetTables, FontsAndFormatsAreKeptOnce) {
  CellRecorder engine;
  engine.CreateTables();
  platform::TFont a, b;
  a.SetName("Arial");
  b.SetName("arial");
  EXPECT_EQ(engine.AddFont(a), 0);
  EXPECT_EQ(engine.AddFont(b), 0);
  b.SetStyle({platform::fsBold});
  EXPECT_EQ(engine.AddFont(b), 1);
  platform::TBrush brush;
  EXPECT_EQ(engine.AddCellXF(1, haLeft, 2, &brush, false), 0);
  EXPECT_EQ(engine.AddCellXF(1, haLeft, 2, &brush, false), 0);
  EXPECT_EQ(engine.AddCellXF(1, haLeft, 2, &brush, true), 1);
  brush.SetColor(platform::clRed);
  EXPECT_EQ(engine.AddCellXF(1, haLeft, 2, &brush, false), 2);
  engine.FreeTables();
}

TEST(SpreadSheetRecords, WriteRecordWritesTheHeaderAndData) {
  std::string s;
  ToxCustomSpreadSheetEngine::WriteRecord(0x1234, 4, s, {0xABCD, 0x0001});
  ToxCustomSpreadSheetEngine::WriteRecordBytes(0x00CA, 1, s, {0x7F});
  EXPECT_EQ(s, std::string("\x34\x12\x04\x00\xCD\xAB\x01\x00\xCA\x00\x01\x00\x7F", 13));
}

}  // namespace
}  // namespace ox_test
