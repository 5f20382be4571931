#include <gtest/gtest.h>

#include <algorithm>

#include "tests/export/formats/excel_fixture.h"

namespace ox_test {
namespace {

std::string Name(const SheetRecord& boundSheet) { return boundSheet.body.substr(7); }

TEST(ExcelEngine, AOnePageDocumentIsOneWorksheetWhoseOffsetPointsAtItsBof) {
  const Workbook w = Export(1, [](ToxExcelEngine& e, Integer) {
    e.TextOut(0, 0, u"Item", haLeft, ctString);
    e.TextOut(0, 1, u"12.5", haRight, ctDouble);
  });
  EXPECT_EQ(w.file.size(), 13824u);
  const auto sheets = w.Of(0x0085);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(Name(sheets[0]), "Sheet1");
  const std::uint32_t at = Long(sheets[0].body, 0);
  EXPECT_EQ(w.book.substr(at, 8), std::string("\x09\x08\x08\x00\x00\x05\x10\x00", 8));
  const auto numbers = w.Of(0x0203);
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(Word(numbers[0].body, 0), 1u);  // the first page starts at row 1
  EXPECT_EQ(Word(numbers[0].body, 2), 1u);
  EXPECT_EQ(Double(numbers[0].body, 6), 12.5);
  const auto dims = w.Of(0x0200);
  ASSERT_EQ(dims.size(), 1u);
  EXPECT_EQ(dims[0].body, std::string("\x01\0\x02\0\0\0\x02\0\0\0", 10));
}

// Two pages per worksheet and five pages: three worksheets whose rows start again at 1, each
// BOUNDSHEET pointing at its BOF.
TEST(ExcelEngine, PagesPerWorksheetSpreadsPagesOverWorksheets) {
  const Workbook w = Export(
      5, [](ToxExcelEngine& e, Integer page) { e.TextOut(0, 0, u"page " + platform::UTF8ToUTF16(std::to_string(page)), haLeft, ctString); },
      [](ToxExcelEngine& e) { e.Preferences().PagesPerWorksheet = 2; });
  const auto sheets = w.Of(0x0085);
  ASSERT_EQ(sheets.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Name(sheets[i]), "Sheet" + std::to_string(i + 1));
    const std::uint32_t at = Long(sheets[i].body, 0);
    ASSERT_LT(at + 8, w.book.size());
    EXPECT_EQ(Word(w.book, at), 0x0809u);
    EXPECT_EQ(Word(w.book, at + 6), 0x0010u);
    // The first label of the worksheet: the first page of its pair, at row 1.
    const std::vector<SheetRecord> records = SheetRecords(w.book.substr(at));
    const auto label = std::find_if(records.begin(), records.end(), [](const SheetRecord& r) { return r.opcode == 0x0204; });
    ASSERT_NE(label, records.end());
    EXPECT_EQ(Word(label->body, 0), 1u);
    EXPECT_EQ(label->body.substr(8), "page " + std::to_string(2 * i + 1));
  }
}

TEST(ExcelEngine, ASheetNameInUseFallsBackToItsNumber) {
  const Workbook w = Export(
      3, [](ToxExcelEngine& e, Integer) { e.TextOut(0, 0, u"x", haLeft, ctString); },
      [](ToxExcelEngine& e) {
        e.Preferences().PagesPerWorksheet = 1;
        e.OnNeedSheetName = [](ToxCustomExcelEngine*, std::string& name, Integer no) {
          name = no == 3 ? "Sheet2" : no == 1 ? "Sheet2" : std::string(40, 'n');
        };
      });
  const auto sheets = w.Of(0x0085);
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(Name(sheets[0]), "Sheet2");
  EXPECT_EQ(Name(sheets[1]), std::string(31, 'n'));  // cut to the 31 bytes a sheet name holds
  EXPECT_EQ(Name(sheets[2]), "Sheet3");
}

// Numbers, percentages and labels as the cell text gives them. A number followed by a minus
// is text: the hyphen a page draws where a line breaks is no minus sign.
TEST(ExcelEngine, WritesNumbersPercentagesAndLabels) {
  const std::u16string longText(300, u'w');
  const Workbook w = Export(1, [&](ToxExcelEngine& e, Integer) {
    SheetTextAtCell(e, 0, 0, u"1,234-");
    SheetTextAtCell(e, 1, 0, u"12%");
    SheetTextAtCell(e, 2, 0, u"12.5%");
    SheetTextAtCell(e, 3, 0, u"(42)");
    SheetTextAtCell(e, 4, 0, u"12/25/2024");
    SheetTextAtCell(e, 0, 2, longText);
  });
  const auto numbers = w.Of(0x0203);
  ASSERT_EQ(numbers.size(), 4u);
  const double want[] = {0.12, 0.125, -42, 45651};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Double(numbers[i].body, 6), want[i]) << i;
  // The formats: 9 for a whole percentage, 10 for one with decimals.
  const auto xfs = w.Of(0x00E0);
  EXPECT_EQ(Word(xfs.at(Word(numbers[0].body, 4)).body, 2), 9u);
  EXPECT_EQ(Word(xfs.at(Word(numbers[1].body, 4)).body, 2), 10u);
  EXPECT_EQ(Word(xfs.at(Word(numbers[3].body, 4)).body, 2), 15u);
  // The text longer than a label holds goes on in a cell further along its row.
  const auto labels = w.Of(0x0204);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].body.substr(8), "1,234-");
  EXPECT_EQ(Word(labels[1].body, 6), 255u);
  EXPECT_EQ(labels[1].body.size(), 8u + 255u);
  EXPECT_EQ(labels[2].body.substr(8), std::string(45, 'w'));
  EXPECT_EQ(Word(labels[2].body, 0), Word(labels[1].body, 0));
  EXPECT_GT(Word(labels[2].body, 2), Word(labels[1].body, 2));
}

// In a double-byte code page the cut at 255 bytes keeps whole characters.
TEST(ExcelEngine, LabelsAreNeverCutInsideACharacter) {
  const platform::Cardinal saved = platform::GetACP();
  platform::SetSystemAnsiCodePage(932);
  ToxExcelEngine engine;
  const std::string bytes = engine.LabelBytes(u"a" + std::u16string(200, u'\u3042'));
  platform::SetSystemAnsiCodePage(saved);
  EXPECT_EQ(bytes.size(), 255u);  // "a" and 127 characters of two bytes
  EXPECT_EQ(bytes.substr(1, 2), platform::WideToAnsi(u"\u3042", 932));
}

// The workbook's CODEPAGE record names the system's code page, and fonts of the default set
// are in its character set (Cyrillic, 204, under 1251), so that readers decode the labels with it.
TEST(ExcelEngine, CodePageAndDefaultFontsFollowTheSystemCodePage) {
  const platform::Cardinal saved = platform::GetACP();
  platform::SetSystemAnsiCodePage(1251);
  const Workbook w = Export(1, [](ToxExcelEngine& e, Integer) { e.TextOut(0, 0, u"\u041C\u0438\u0440", haLeft, ctString); });
  platform::SetSystemAnsiCodePage(saved);
  const auto codePages = w.Of(0x0042);
  ASSERT_EQ(codePages.size(), 1u);
  EXPECT_EQ(Word(codePages[0].body, 0), 1251u);
  const auto fonts = w.Of(0x0031);
  ASSERT_FALSE(fonts.empty());
  for (const SheetRecord& font : fonts) EXPECT_EQ(static_cast<unsigned char>(font.body.at(12)), 204u);
  const auto labels = w.Of(0x0204);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].body.substr(8), "\xCC\xE8\xF0");
}

// 56 palette entries whatever the document uses; fills by brush, colours with all channels.
TEST(ExcelEngine, ThePaletteHas56ColoursAndFillsKeepTheirColour) {
  const Workbook w = Export(1, [](ToxExcelEngine& e, Integer) {
    e.Brush().SetColor(static_cast<TColor>(0x336699));  // BGR: red 0x99, green 0x66, blue 0x33
    e.Brush().SetStyle(platform::bsSolid);
    e.TextOut(0, 0, u"filled", haLeft, ctString);
    e.Brush().SetColor(platform::clWhite);
    e.TextOut(0, 1, u"plain", haLeft, ctString);
    e.Brush().SetColor(platform::clRed);
    e.Brush().SetStyle(platform::bsCross);
    e.TextOut(0, 2, u"hatched", haLeft, ctString);
  });
  const auto palettes = w.Of(0x0092);
  ASSERT_EQ(palettes.size(), 1u);
  ASSERT_EQ(Word(palettes[0].body, 0), 56u);
  ASSERT_EQ(palettes[0].body.size(), 2u + 4 * 56);
  const auto labels = w.Of(0x0204);
  const auto xfs = w.Of(0x00E0);
  ASSERT_EQ(labels.size(), 3u);
  const auto colorOf = [&](unsigned index) { return palettes[0].body.substr(2 + 4 * (index - 8), 3); };
  const std::string& filled = xfs.at(Word(labels[0].body, 4)).body;
  EXPECT_EQ(Word(filled, 10) & 0x3F, 1u);  // solid
  EXPECT_EQ(colorOf(Word(filled, 8) & 0x7F), std::string("\x99\x66\x33", 3));
  EXPECT_EQ(colorOf((Word(filled, 8) >> 7) & 0x7F), std::string("\xFF\xFF\xFF", 3));
  const std::string& plain = xfs.at(Word(labels[1].body, 4)).body;  // the background colour
  EXPECT_EQ(Word(plain, 10) & 0x3F, 0u);
  EXPECT_EQ(Word(plain, 8), 0x20C0u);
  const std::string& hatched = xfs.at(Word(labels[2].body, 4)).body;
  EXPECT_EQ(Word(hatched, 10) & 0x3F, 15u);
  EXPECT_EQ(colorOf(Word(hatched, 8) & 0x7F), std::string("\xFF\x00\x00", 3));
}

// More colours than the palette holds: every index written stays within it.
TEST(ExcelEngine, ColoursBeyondThePaletteTakeTheNearestPaletteColour) {
  const Workbook w = Export(1, [](ToxExcelEngine& e, Integer) {
    for (int i = 0; i < 70; ++i) {
      e.Brush().SetColor(static_cast<TColor>(0x010101 * (i + 10)));
      e.TextOut(i, 0, u"c", haLeft, ctString);
    }
  });
  for (const SheetRecord& xf : w.Of(0x00E0)) {
    const unsigned colors = Word(xf.body, 8);
    if (colors == 0x20C0 || xf.body[4] != 1) continue;
    EXPECT_LT((colors & 0x7F) - 8, 56u);
    EXPECT_LT(((colors >> 7) & 0x7F) - 8, 56u);
  }
  for (const SheetRecord& font : w.Of(0x0031)) EXPECT_LT(Word(font.body, 4) - 8, 56u);
}

TEST(ExcelEngine, FormulasLandInTheOpenWorksheetAndBadOnesReachTheCaller) {
  ToxExcelEngine idle;
  idle.FormulaOut(0, 0, u"A1", haLeft, ftExpression);  // no document: nothing
  const Workbook w = Export(1, [](ToxExcelEngine& e, Integer) {
    e.TextOut(0, 0, u"3", haLeft, ctInteger);
    e.FormulaOut(0, 2, u"SUM(A1:B3)", haLeft, ftFunction);
    e.FormulaOut(1, 0, u"A1*2+B1", haRight, ftExpression);
    EXPECT_THROW(e.FormulaOut(2, 0, u"NOSUCH(A1)", haLeft, ftFunction), EExcelFormulaError);
    e.FormulaOut(3, 0, u"  ", haLeft, ftExpression);
  });
  const auto formulas = w.Of(0x0006);
  ASSERT_EQ(formulas.size(), 2u);
  EXPECT_EQ(formulas[0].body.size(), 97u);
  EXPECT_EQ(Word(formulas[0].body, 0), 1u);
  EXPECT_EQ(Word(formulas[0].body, 2), 2u);
  EXPECT_EQ(Word(formulas[0].body, 20), 11u);
  EXPECT_EQ(formulas[0].body.substr(22, 11), std::string("\x25\x00\xC0\x02\xC0\x00\x01\x42\x01\x04\x00", 11));
  EXPECT_EQ(formulas[1].body.substr(22, 13), std::string("\x44\x00\xC0\x00\x1E\x02\x00\x05\x44\x00\xC0\x01\x03", 13));
  const auto dims = w.Of(0x0200);
  EXPECT_EQ(Word(dims[0].body, 2), 3u);  // rows 1 .. 2
  EXPECT_EQ(Word(dims[0].body, 6), 3u);  // columns 0 .. 2
}

}  // namespace
}  // namespace ox_test
