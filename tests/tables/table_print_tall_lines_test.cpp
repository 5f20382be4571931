// The print component prints a line taller than the room on a page (a picture between two
// words) on a page of its own, in the text and in the first cell of a row of two: the page shows
// the picture below the printable area as far as the paper goes, and the words on its baseline
// beside it; a line reaching below the paper shows its words at the paper's foot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "tests/tables/table_samples.h"
#include "viewer/note_printing.h"
#include "tests/tables/table_print_support.h"

namespace zt::test {
namespace {

using platform::TBitmap;
using platform::TColor;

constexpr TColor kPictureColor = 0xFF0000;

class TablePrintTallLines : public TablePrintTest {
 protected:
  // "<before> <picture> <after>" at the end of `data`, as one paragraph; the picture is 40
  // pixels wide.
  static void PictureLine(TCustomZTData& data, const std::u16string& before, Integer height,
                          const std::u16string& after) {
    auto picture = std::make_unique<TBitmap>(40, height);
    picture->Canvas()->Brush().SetColor(kPictureColor);
    picture->Canvas()->FillRect(platform::TRect{0, 0, 40, height});
    data.AddNL(before + u" ", 0, 0);
    data.AddPictureEx("tall", std::move(picture), -1, ztvaBaseline);
    data.AddNL(u" " + after, 0, -1);
  }
  // Page p as printed, on white.
  std::unique_ptr<TBitmap> Page(Integer p) {
    auto bmp = std::make_unique<TBitmap>(400, 300);
    bmp->Canvas()->Brush().SetColor(platform::clWhite);
    bmp->Canvas()->FillRect(platform::TRect{0, 0, 400, 300});
    print->PrintableViewer().DrawPage(p, bmp->Canvas(), false, false);
    return bmp;
  }
  static Integer Count(const TBitmap& page, Integer left, Integer top, Integer right, Integer bottom,
                       const std::function<bool(TColor)>& wanted) {
    Integer n = 0;
    for (Integer y = top; y < bottom; ++y)
      for (Integer x = left; x < right; ++x) n += wanted(page.GetPixel(x, y) & 0xFFFFFF);
    return n;
  }
  static bool OfPicture(TColor c) { return c == kPictureColor; }
  static bool Dark(TColor c) { return (c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128; }
  // On the page, below the printable area (which ends at 280): the picture, and ink of the
  // words left and right of it.
  static void ExpectPictureAndWordsBelowTheArea(const TBitmap& page) {
    Integer left = -1, right = -1;
    for (Integer x = 0; x < 400; ++x)
      if (OfPicture(page.GetPixel(x, 283) & 0xFFFFFF)) {
        if (left < 0) left = x;
        right = x + 1;
      }
    ASSERT_GE(left, 20) << "no picture below the printable area";
    EXPECT_EQ(right - left, 40);
    EXPECT_GT(Count(page, left - 30, 281, left, 300, Dark), 5) << "the word before the picture";
    EXPECT_GT(Count(page, right, 281, right + 30, 300, Dark), 5) << "the word after the picture";
  }
};

TEST_F(TablePrintTallLines, ALineInTheTextGoesBelowThePrintableArea) {
  Lines(1);
  PictureLine(*source->ZTData, u"pb", 265, u"pa");
  Lines(1);
  ASSERT_EQ(Paginate(), 3);
  ExpectPictureAndWordsBelowTheArea(*Page(2));
}

TEST_F(TablePrintTallLines, ALineInACellGoesBelowThePrintableArea) {
  Lines(1);
  TZTTableItemInfo& table = AddTable(1, 2, 0);
  TZTTableCellData& cell = *table.GetCells(0, 0);
  cell.Clear();
  PictureLine(cell, u"cb", 265, u"ca");
  Lines(1);
  ASSERT_EQ(Paginate(), 3);
  ExpectPictureAndWordsBelowTheArea(*Page(2));
}

// A picture 340 pixels tall on paper 300 pixels high: its line's words on the baseline would
// stand below the paper. They stand at the foot of the page beside the picture, which stops
// there, or above the footnote at the page's foot when the page has one; in the text, in a cell
// and in a cell of a table in a cell.
struct TallerThanPaperCase {
  const char* name;
  enum { kText, kCell, kNestedCell } where;
  bool footnote;
};

void PrintTo(const TallerThanPaperCase& c, std::ostream* os) { *os << c.name; }

class TablePrintTallerThanPaper : public TablePrintTallLines,
                                  public ::testing::WithParamInterface<TallerThanPaperCase> {};

TEST_P(TablePrintTallerThanPaper, TheWordsStandAtTheFootOfWhatThePageShows) {
  const TallerThanPaperCase& c = GetParam();
  Lines(1);
  TCustomZTData* holder = source->ZTData;
  if (c.where != TallerThanPaperCase::kText) {
    TZTTableCellData* cell = AddTable(1, 2, 0).GetCells(0, 0);
    if (c.where == TallerThanPaperCase::kNestedCell) cell = table_test::NestTable(*cell, 1, 1).GetCells(0, 0);
    cell->Clear();
    holder = cell;
  }
  PictureLine(*holder, u"wb", 340, u"wa");
  TZTFootnoteItemInfo* note = nullptr;
  if (c.footnote) {
    note = Footnote(*holder, 1);
    note->SetSameAsPrev(true);
  }
  Lines(1);
  // As on the screen before printing (a table in a cell prints only from a formatted document).
  source->SetBounds(0, 0, 400, 300);
  source->Format();
  ASSERT_EQ(Paginate(), 3);
  const std::unique_ptr<TBitmap> page = Page(2);
  Integer foot = 300;
  if (note) {
    const TCustomPrintableZT& viewer = print->PrintableViewer();
    const TZTFootnotePtblZTData* doc = viewer.GetFootnoteZTData(note);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->Top, 280 - doc->Height) << "the footnote is not at the picture's page's foot";
    foot = doc->Top - viewer.NoteSeparatorHeight();
    EXPECT_GT(Count(*page, 0, doc->Top, 400, 280, Dark), 5) << "the footnote";
  }
  Integer left = -1, right = -1;
  for (Integer x = 0; x < 400; ++x)
    if (OfPicture(page->GetPixel(x, foot - 1) & 0xFFFFFF)) {
      if (left < 0) left = x;
      right = x + 1;
    }
  ASSERT_GE(left, 20) << "no picture at the foot";
  EXPECT_EQ(right - left, 40);
  EXPECT_EQ(Count(*page, 0, foot, 400, 300, OfPicture), 0) << "the picture runs below the foot";
  EXPECT_GT(Count(*page, left - 30, foot - 16, left, foot, Dark), 5) << "the word before the picture";
  EXPECT_GT(Count(*page, right, foot - 16, right + 30, foot, Dark), 5) << "the word after the picture";
}

const TallerThanPaperCase kTallerThanPaper[] = {
    {"Text", TallerThanPaperCase::kText, false},
    {"Cell", TallerThanPaperCase::kCell, false},
    {"NestedCell", TallerThanPaperCase::kNestedCell, false},
    {"CellAboveFootnote", TallerThanPaperCase::kCell, true},
    {"NestedCellAboveFootnote", TallerThanPaperCase::kNestedCell, true},
};

INSTANTIATE_TEST_SUITE_P(Lines, TablePrintTallerThanPaper, ::testing::ValuesIn(kTallerThanPaper),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::test
