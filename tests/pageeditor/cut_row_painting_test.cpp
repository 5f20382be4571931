// The screen of the page-layout editor shows a table row taller than a page on every page it is
// cut over: below the repeated heading row, its cells go on with their backgrounds and side
// borders from the page's top, each with its lines left over (golden image, and pixels).
#include <gtest/gtest.h>

#include "tests/pageeditor/paginator_fixture.h"
#include "tests/support/golden_image.h"

namespace nmb::test {
namespace {

using namespace platform;

constexpr TColor kLeftColor = 0x80E0FF, kRightColor = 0xFFD8A0;

class CutRowPaintingTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    SetSize(460, 1100);
    Lines(2);
    zt::TZTTableItemInfo& table = NamedGrid(3, 2);
    table.SetHeadingRowCount(1);
    table.SetBorderWidth(1);
    table.SetCellBorderWidth(1);
    zt::TZTTableCellData& left = *table.GetCells(1, 0);
    zt::TZTTableCellData& right = *table.GetCells(1, 1);
    left.SetColor(kLeftColor);
    right.SetColor(kRightColor);
    for (int n = 1; n <= 30; ++n) left.AddNL(u"left " + Number(n), 0, 0);
    for (int n = 1; n <= 20; ++n) right.AddNL(u"right " + Number(n), 0, 0);
    Lines(1);
    Paginate();
  }
  static std::u16string Number(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }
};

TEST_F(CutRowPaintingTest, TheCutRowGoesOnAtTheTopOfTheNextPages) {
  ASSERT_EQ(edit->PageCount(), 3);
  const TBitmap& shot = PaintAtZoom(100);
  zt_test::ExpectMatchesGoldenFile(shot, zt_test::GoldenPath("pageeditor", "cut_row_zoom100"));
  // Right of the cells' text, on each page: the cut row's colours below the heading row (pages 2
  // and 3) or the rows before it (page 1), down to the bottom of the text area on the pages the
  // row goes on from. The right cell, done on page 2, still shows its box on page 3.
  const Integer textTop = edit->GetHeaderOffs(), textBottom = edit->PageHeight100Pix() - edit->GetFooterOffs();
  for (Integer page = 1; page <= 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const TRect r = edit->GetPageClientRect(page);
    ASSERT_LT(r.top + textBottom, shot.Height());
    // Below the heading row (or the lines and rows before the cut row on page 1).
    const Integer top = r.top + textTop + (page == 1 ? 80 : 30);
    EXPECT_EQ(shot.GetPixel(r.left + 20 + 120, top), kLeftColor);
    EXPECT_EQ(shot.GetPixel(r.left + 20 + 270, top), kRightColor);
    if (page < 3) EXPECT_EQ(shot.GetPixel(r.left + 20 + 120, r.top + textBottom - 3), kLeftColor);
  }
}

}  // namespace
}  // namespace nmb::test
