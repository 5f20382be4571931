// What a printed table cell shows behind a transparent picture that prints through a bitmap:
// the cell's colour, else the table's, else the page's background (its colour or its picture),
// unless the picture's own paragraph has a colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "foundation/styles/para_styles.h"
#include "platform/graphics/bitmap.h"
#include "tests/tables/table_print_support.h"

namespace zt::test {
namespace {

using platform::TBitmap;
using platform::TColor;

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kYellow = 0x00FFFF;
constexpr TColor kDark = 0x403020, kMagenta = 0xFF00FF;

class TablePrintBackground : public TablePrintTest {
 protected:
  // A one-cell table without a colour (transparent) holding a 40 x 40 white picture, white
  // transparent, with a dark 20 x 20 square in its middle, in paragraph style paraNo of the cell.
  TZTTableItemInfo& TableWithPicture(Integer paraNo) {
    Lines(2);
    TZTTableItemInfo& table = AddTable(1, 1, 0);
    table.SetColor(platform::clNone);
    TZTTableCellData& cell = *table.GetCells(0, 0);
    cell.Clear();
    auto picture = std::make_unique<TBitmap>(40, 40);
    picture->Canvas()->Brush().SetColor(platform::clWhite);
    picture->Canvas()->FillRect(platform::TRect{0, 0, 40, 40});
    picture->Canvas()->Brush().SetColor(kDark);
    picture->Canvas()->FillRect(platform::TRect{10, 10, 30, 30});
    picture->SetTransparentColor(platform::clWhite);
    picture->SetTransparent(true);
    cell.AddPictureEx("p", std::move(picture), paraNo, ztvaBaseline);
    return table;
  }
  // Page 1 as printed, on magenta.
  std::unique_ptr<TBitmap> Page() {
    auto bmp = std::make_unique<TBitmap>(400, 300);
    bmp->Canvas()->Brush().SetColor(kMagenta);
    bmp->Canvas()->FillRect(platform::TRect{0, 0, 400, 300});
    print->PrintableViewer().DrawPage(1, bmp->Canvas(), false, false);
    return bmp;
  }
  static TColor At(TBitmap& bmp, Integer x, Integer y) { return bmp.GetPixel(x, y) & 0xFFFFFF; }
  // The top left corner of the dark square ({-1, -1} when none is printed).
  static std::pair<Integer, Integer> Square(TBitmap& page) {
    for (Integer y = 0; y < 300; ++y)
      for (Integer x = 0; x < 400; ++x)
        if (At(page, x, y) == kDark) return {x, y};
    return {-1, -1};
  }
  // Points of the picture around its square: its corners and the middle of its right edge.
  static constexpr std::pair<Integer, Integer> kAround[] = {{-8, -8}, {27, -8}, {-8, 27}, {27, 27}, {25, 10}};
};

TEST_F(TablePrintBackground, ATransparentCellShowsWhatLiesBehindIt) {
  // The colours of the page, of the table's paragraph and of the picture's paragraph in the cell.
  struct Case {
    const char* name;
    TColor page, tablePara, para;
    TColor want;
  };
  const Case cases[] = {
      {"page colour", kYellow, platform::clNone, platform::clNone, kYellow},
      {"no page colour", platform::clNone, platform::clNone, platform::clNone, platform::clWhite},
      {"table's paragraph colour", kYellow, kBlue, platform::clNone, kBlue},
      {"picture's paragraph colour", kYellow, kBlue, kGreen, kGreen},
  };
  auto paraOf = [&](TColor color) -> Integer {
    if (color == platform::clNone) return 0;
    style.ParaStyles()->Add()->Background()->SetColor(color);
    return style.ParaStyles()->Count() - 1;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    source->Clear();
    source->SetColor(k.page);
    const Integer tablePara = paraOf(k.tablePara);
    TableWithPicture(paraOf(k.para)).ParaNo = tablePara;
    ASSERT_EQ(Paginate(), 1);
    std::unique_ptr<TBitmap> page = Page();
    const auto [x, y] = Square(*page);
    ASSERT_GE(x, 20);
    ASSERT_GE(y, 52);  // below the two lines
    for (const auto& [dx, dy] : kAround) EXPECT_EQ(At(*page, x + dx, y + dy), k.want) << dx << "," << dy;
  }
}

TEST_F(TablePrintBackground, ACellWithAColourShowsItsColour) {
  // The colours of the table and of the cell, on a yellow page.
  struct Case {
    const char* name;
    TColor table, cell;
    TColor want;
  };
  const Case cases[] = {
      {"cell colour", platform::clNone, kGreen, kGreen},
      {"table colour", kBlue, platform::clNone, kBlue},
      {"cell colour over the table's", kBlue, kGreen, kGreen},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    source->Clear();
    source->SetColor(kYellow);
    TZTTableItemInfo& table = TableWithPicture(0);
    table.SetColor(k.table);
    table.GetCells(0, 0)->SetColor(k.cell);
    ASSERT_EQ(Paginate(), 1);
    std::unique_ptr<TBitmap> page = Page();
    const auto [x, y] = Square(*page);
    ASSERT_GE(x, 20);
    for (const auto& [dx, dy] : kAround) EXPECT_EQ(At(*page, x + dx, y + dy), k.want) << dx << "," << dy;
  }
}

TEST_F(TablePrintBackground, ATransparentCellShowsThePagesPictureAtItsPlace) {
  // Tiles of 20 x 20 from the area's corner (20, 20): red, then blue.
  auto tile = std::make_unique<TBitmap>(20, 20);
  tile->Canvas()->Brush().SetColor(kRed);
  tile->Canvas()->FillRect(platform::TRect{0, 0, 10, 20});
  tile->Canvas()->Brush().SetColor(kBlue);
  tile->Canvas()->FillRect(platform::TRect{10, 0, 20, 20});
  source->SetBackgroundBitmap(tile.get());
  source->SetBackgroundStyle(bsTiled);
  TableWithPicture(0);
  ASSERT_EQ(Paginate(), 1);
  std::unique_ptr<TBitmap> page = Page();
  const auto [x, y] = Square(*page);
  ASSERT_GE(x, 20);
  for (const auto& [dx, dy] : kAround) {
    const Integer px = x + dx;
    EXPECT_EQ(At(*page, px, y + dy), (px - 20) % 20 < 10 ? kRed : kBlue) << dx << "," << dy;
  }
}

}  // namespace
}  // namespace zt::test
