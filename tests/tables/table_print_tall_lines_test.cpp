// The print component prints a line taller than the room on a page (a picture between two
// words) on a page of its own, in the text and in the first cell of a row of two: the page shows
// the picture below the printable area as far as the paper goes, and the words on its baseline
// beside it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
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

}  // namespace
}  // namespace zt::test
