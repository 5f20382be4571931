// The print preview: a page drawn scaled into a rectangle of a screen canvas, its margins
// rectangle, and the page size at 100 percent.
#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "tests/viewer/print_support.h"

namespace zt::test {
namespace {

using platform::Integer;
using platform::TRect;

class PrintPreview : public PrintTestBase<> {
 protected:
  // The box around the dark pixels of the bitmap (the red surround aside); empty when none.
  static TRect InkBox(platform::TBitmap& bmp) {
    TRect box{bmp.Width(), bmp.Height(), -1, -1};
    for (Integer y = 0; y < bmp.Height(); ++y)
      for (Integer x = 0; x < bmp.Width(); ++x) {
        const auto c = static_cast<std::uint32_t>(bmp.GetPixel(x, y)) & 0xFFFFFF;
        if (c == 0x0000FF || (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) >= 3 * 128) continue;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    return box;
  }
};

TEST_F(PrintPreview, DrawsThePageScaledIntoTheRectangle) {
  // Two lines of text at the top of the page's text area (20, 20)..(380, 50).
  source->AddNL(u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 0, 0);
  ASSERT_EQ(Paginate(), 1);
  EXPECT_EQ(print->Preview100PercentWidth(), 400);
  EXPECT_EQ(print->Preview100PercentHeight(), 300);

  platform::TBitmap full;
  full.SetSize(400, 300);
  full.Canvas()->Brush().SetColor(platform::clRed);
  full.Canvas()->FillRect(TRect{0, 0, 400, 300});
  print->DrawPreview(1, full.Canvas(), TRect{0, 0, 400, 300});
  // The page is white first; the text lies inside the text area.
  EXPECT_EQ(full.GetPixel(2, 2) & 0xFFFFFF, 0xFFFFFF);
  const TRect ink = InkBox(full);
  EXPECT_GE(ink.left, 20);
  EXPECT_GE(ink.top, 20);
  EXPECT_LE(ink.right, 380);
  EXPECT_LE(ink.bottom, 50);
  EXPECT_GT(ink.right - ink.left, 200);

  // Half the size, placed at (50, 40): the same page at half scale, and nothing outside it.
  platform::TBitmap half;
  half.SetSize(300, 250);
  half.Canvas()->Brush().SetColor(platform::clRed);
  half.Canvas()->FillRect(TRect{0, 0, 300, 250});
  print->DrawPreview(1, half.Canvas(), TRect{50, 40, 250, 190});
  EXPECT_EQ(half.GetPixel(49, 39) & 0xFFFFFF, 0x0000FFu);  // red around the page
  EXPECT_EQ(half.GetPixel(250, 190) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(half.GetPixel(51, 41) & 0xFFFFFF, 0xFFFFFFu);
  const TRect halfInk = InkBox(half);
  EXPECT_NEAR(halfInk.left, 50 + ink.left / 2, 2);
  EXPECT_NEAR(halfInk.top, 40 + ink.top / 2, 2);
  EXPECT_NEAR(halfInk.right, 50 + ink.right / 2, 2);
  EXPECT_NEAR(halfInk.bottom, 40 + ink.bottom / 2, 2);
  // The canvas's mapping is back: drawing at (0, 0) lands at (0, 0).
  half.Canvas()->Brush().SetColor(platform::clBlack);
  half.Canvas()->FillRect(TRect{0, 0, 2, 2});
  EXPECT_EQ(half.GetPixel(1, 1) & 0xFFFFFF, 0u);
  EXPECT_EQ(half.GetPixel(3, 3) & 0xFFFFFF, 0x0000FFu);

  // The margins rectangle of the half-size page: the text area scaled.
  platform::TBitmap margins;
  margins.SetSize(200, 150);
  margins.Canvas()->Pen().SetColor(platform::clBlack);
  margins.Canvas()->Brush().SetStyle(platform::bsClear);
  print->DrawMarginsRect(margins.Canvas(), TRect{0, 0, 200, 150}, 1);
  EXPECT_EQ(InkBox(margins), (TRect{10, 10, 190, 140}));
}

TEST_F(PrintPreview, DrawsNothingWithoutAStyleSheetOrOutsideThePrintedPages) {
  source->AddNL(u"text", 0, 0);
  ASSERT_EQ(Paginate(), 1);
  platform::TBitmap bmp;
  bmp.SetSize(40, 30);
  bmp.Canvas()->Brush().SetColor(platform::clRed);
  bmp.Canvas()->FillRect(TRect{0, 0, 40, 30});
  // A page past the last one: white paper, nothing on it.
  print->DrawPreview(2, bmp.Canvas(), TRect{0, 0, 40, 30});
  EXPECT_EQ(InkBox(bmp).right, -1);
  EXPECT_EQ(bmp.GetPixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
  bmp.Canvas()->FillRect(TRect{0, 0, 40, 30});
  print->PrintableViewer().SetStyle(nullptr);
  print->DrawPreview(1, bmp.Canvas(), TRect{0, 0, 40, 30});
  EXPECT_EQ(bmp.GetPixel(5, 5) & 0xFFFFFF, 0x0000FFu);
}

}  // namespace
}  // namespace zt::test
