// What printed pages show behind their text: the viewer's background picture (tiled, centered,
// stretched) at the printer's resolution, the background colour mapped by the colour mode, the
// page's picture behind a transparent picture that prints through a bitmap, and checkpoint marks
// when the viewer shows checkpoints. The printer has twice the screen's resolution, so every
// screen pixel of a picture is 2 x 2 device pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "foundation/device_units.h"
#include "foundation/graphics/zt_background.h"
#include "foundation/styles/para_borders.h"
#include "foundation/styles/para_styles.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "tests/viewer/print_support.h"
#include "viewer/viewer_options.h"

namespace zt::test {
namespace {

using platform::Integer;
using platform::TBitmap;
using platform::TColor;

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kYellow = 0x00FFFF, kBlack = 0;
constexpr TColor kMagenta = 0xFF00FF, kDark = 0x403020;

class PrintBackground : public PrintTestBase<> {
 protected:
  void SetUp() override {
    PrintTestBase::SetUp();
    UseTestPrinter(800, 600, 192);  // a 400 x 300 screen-pixel page
    SetMarginsPx(20);
  }
  // A w x h picture: the left half `left`, the right half `right`.
  static std::unique_ptr<TBitmap> Halves(Integer w, Integer h, TColor left, TColor right) {
    auto bmp = std::make_unique<TBitmap>(w, h);
    bmp->Canvas()->Brush().SetColor(left);
    bmp->Canvas()->FillRect(platform::TRect{0, 0, w / 2, h});
    bmp->Canvas()->Brush().SetColor(right);
    bmp->Canvas()->FillRect(platform::TRect{w / 2, 0, w, h});
    return bmp;
  }
  void UseBackground(std::unique_ptr<TBitmap> picture, TBackgroundStyle placement) {
    source->SetBackgroundBitmap(picture.get());
    source->SetBackgroundStyle(placement);
  }
  // Page p as printed, on magenta.
  std::unique_ptr<TBitmap> Page(Integer p) {
    auto bmp = std::make_unique<TBitmap>(800, 600);
    bmp->Canvas()->Brush().SetColor(kMagenta);
    bmp->Canvas()->FillRect(platform::TRect{0, 0, 800, 600});
    print->PrintableViewer().DrawPage(p, bmp->Canvas(), false, false);
    return bmp;
  }
  static TColor At(TBitmap& bmp, Integer x, Integer y) { return bmp.GetPixel(x, y) & 0xFFFFFF; }
  // A red and blue tile of 20 x 20 screen pixels repeated from the area's corner.
  static TColor Tile(Integer x) { return x % 40 < 20 ? kRed : kBlue; }
};

TEST_F(PrintBackground, TiledPicturesStartAtTheAreasCornerOnEveryPage) {
  for (TBackgroundStyle placement : {bsTiled, bsTiledAndScrolled}) {
    SCOPED_TRACE(static_cast<int>(placement));
    source->Clear();
    UseBackground(Halves(20, 20, kRed, kBlue), placement);
    Lines(40);
    ASSERT_EQ(Paginate(), 2);
    for (Integer p : {1, 2}) {
      std::unique_ptr<TBitmap> page = Page(p);
      for (Integer x : {0, 19, 20, 39, 505, 525, 799})
        for (Integer y : {0, 301, 599}) EXPECT_EQ(At(*page, x, y), Tile(x)) << p << " " << x << "," << y;
      // The text still prints over it.
      EXPECT_EQ(At(*page, 41, 45) == kBlack || At(*page, 45, 50) == kBlack || At(*page, 50, 52) == kBlack, true);
    }
  }
}

TEST_F(PrintBackground, CenteredAndStretchedPicturesCoverTheArea) {
  source->SetColor(kYellow);
  UseBackground(Halves(40, 20, kGreen, kGreen), bsCentered);
  Lines(3);
  ASSERT_EQ(Paginate(), 1);
  // 40 x 20 in the middle of the 400 x 300 area: device (360, 280)-(440, 320).
  std::unique_ptr<TBitmap> page = Page(1);
  EXPECT_EQ(At(*page, 400, 300), kGreen);
  EXPECT_EQ(At(*page, 361, 281), kGreen);
  EXPECT_EQ(At(*page, 438, 318), kGreen);
  EXPECT_EQ(At(*page, 357, 300), kYellow);
  EXPECT_EQ(At(*page, 400, 323), kYellow);
  EXPECT_EQ(At(*page, 790, 590), kYellow);

  UseBackground(Halves(2, 2, kRed, kBlue), bsStretched);
  ASSERT_EQ(Paginate(), 1);
  page = Page(1);
  EXPECT_EQ(At(*page, 5, 590), kRed);
  EXPECT_EQ(At(*page, 390, 300), kRed);
  EXPECT_EQ(At(*page, 410, 300), kBlue);
  EXPECT_EQ(At(*page, 795, 5), kBlue);
}

TEST_F(PrintBackground, TheColourModeMapsTheBackgroundColour) {
  source->SetColor(kRed);
  Lines(3);
  ASSERT_EQ(Paginate(), 1);
  print->SetColorMode(ztcmGrayScale);
  std::unique_ptr<TBitmap> page = Page(1);
  const TColor gray = ColorToGray(kRed) & 0xFFFFFF;
  ASSERT_NE(gray, kRed);
  EXPECT_EQ(At(*page, 700, 10), gray);
  // Around a picture the colour is mapped too; the picture keeps its own colours.
  UseBackground(Halves(40, 20, kGreen, kGreen), bsCentered);
  print->AssignSource(source.get());
  ASSERT_EQ(print->FormatPages(), 1);
  page = Page(1);
  EXPECT_EQ(At(*page, 700, 10), gray);
  EXPECT_EQ(At(*page, 400, 300), kGreen);
  // Black and white prints the background white; a transparent background prints none.
  print->SetColorMode(ztcmBlackAndWhite);
  EXPECT_EQ(At(*Page(1), 700, 10), 0xFFFFFFu);
  source->SetBackgroundStyle(bsNoBitmap);
  print->AssignSource(source.get());
  print->SetColorMode(ztcmColor);
  print->SetTransparentBackground(true);
  ASSERT_EQ(print->FormatPages(), 1);
  EXPECT_EQ(At(*Page(1), 700, 10), kMagenta);
}

TEST_F(PrintBackground, ATransparentPictureShowsThePagesPictureBehindIt) {
  UseBackground(Halves(20, 20, kRed, kBlue), bsTiled);
  // A 40 x 40 white picture, white transparent, with a dark 20 x 20 square in its middle.
  auto picture = std::make_unique<TBitmap>(40, 40);
  picture->Canvas()->Brush().SetColor(platform::clWhite);
  picture->Canvas()->FillRect(platform::TRect{0, 0, 40, 40});
  picture->Canvas()->Brush().SetColor(kDark);
  picture->Canvas()->FillRect(platform::TRect{10, 10, 30, 30});
  picture->SetTransparentColor(platform::clWhite);
  picture->SetTransparent(true);
  source->AddPictureEx("p", std::move(picture), 0, ztvaBaseline);
  Lines(2);
  ASSERT_EQ(Paginate(), 1);
  std::unique_ptr<TBitmap> page = Page(1);
  // The square, printed at the printer's resolution: 40 x 40 device pixels.
  Integer left = -1, top = -1, right = -1, bottom = -1;
  for (Integer y = 0; y < 200; ++y)
    for (Integer x = 0; x < 200; ++x)
      if (At(*page, x, y) == kDark) {
        if (left < 0 || x < left) left = x;
        if (top < 0) top = y;
        right = std::max(right, x + 1);
        bottom = y + 1;
      }
  ASSERT_GE(left, 40);
  EXPECT_EQ(right - left, 40);
  EXPECT_EQ(bottom - top, 40);
  // Around it, inside the picture, the page's tiles.
  for (Integer dx : {-15, -5, 45, 55})
    for (Integer dy : {-15, 20, 55}) {
      const Integer x = left + dx, y = top + dy;
      if (dx >= 0 && dx < 40 && dy >= 0 && dy < 40) continue;
      EXPECT_EQ(At(*page, x, y), Tile(x)) << x << "," << y;
    }
}

TEST_F(PrintBackground, APictureSplitOverPagesPrintsItsSliceOnEachPage) {
  // 40 x 400 screen pixels (800 device) on pages of 520 device pixels of content: red above
  // screen row 200, blue below; the first slice ends at the page's bottom.
  auto tall = std::make_unique<TBitmap>(40, 400);
  tall->Canvas()->Brush().SetColor(kRed);
  tall->Canvas()->FillRect(platform::TRect{0, 0, 40, 200});
  tall->Canvas()->Brush().SetColor(kBlue);
  tall->Canvas()->FillRect(platform::TRect{0, 200, 40, 400});
  source->AddPictureEx("tall", std::move(tall), kPlain, ztvaBaseline);
  static_cast<TZTGraphicItemInfo*>(source->ZTData->GetItem(0))->SetMinHeightOnPage(20);
  ASSERT_EQ(Paginate(), 2);
  std::unique_ptr<TBitmap> first = Page(1), second = Page(2);
  // Page 1: the picture's top (red) from the text area's top to the page's bottom margin, blue
  // from screen row 200 (device 400 below the picture's top).
  EXPECT_EQ(At(*first, 60, 60), kRed);
  EXPECT_EQ(At(*first, 60, 420), kRed);
  EXPECT_EQ(At(*first, 60, 470), kBlue);
  EXPECT_EQ(At(*first, 60, 590), 0xFFFFFFu);  // the bottom margin: the page colour only
  // Page 2 goes on with the rest: blue, not the picture's red top again.
  EXPECT_EQ(At(*second, 60, 60), kBlue);
  EXPECT_EQ(At(*second, 60, 200), kBlue);
}

TEST_F(PrintBackground, CheckpointMarksPrintWhenTheViewerShowsCheckpoints) {
  Lines(3);
  source->ZTData->AddNamedCheckpointExTag(u"here", false, {});
  Lines(2);
  auto markPixels = [&] {
    std::unique_ptr<TBitmap> page = Page(1);
    Integer count = 0;
    for (Integer y = 0; y < 600; ++y)
      for (Integer x = 100; x < 760; ++x) count += At(*page, x, y) == (style.CheckpointColor() & 0xFFFFFF);
    return count;
  };
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    source->SetOptions(shown ? source->Options() | ztoShowCheckpoints : source->Options() & ~ztoShowCheckpoints);
    ASSERT_EQ(Paginate(), 1);
    // A dotted line across the page's area at the top of the checkpoint's line (item 3).
    const Integer count = markPixels();
    if (shown)
      EXPECT_GT(count, 300);
    else
      EXPECT_EQ(count, 0);
  }
}

// A framed paragraph cut across pages: each page frames the paragraph's lines it prints, from
// the page's text top to the bottom of its last line, at the text's left in device pixels (the
// border 1 screen pixel wide: 2 device pixels, drawn just outside the lines).
TEST_F(PrintBackground, AFramedParagraphCutAcrossPagesIsFramedAtTheTextOnEachPage) {
  TParaInfo* framed = style.ParaStyles()->Add();
  framed->Border()->SetStyle(ztbSingle);
  framed->Border()->SetColor(kBlue);
  framed->Border()->SetWidth(1);
  framed->Background()->SetColor(kYellow);
  const Integer paraNo = style.ParaStyles()->Count() - 1;
  // 34 lines of 15 device pixels a page: 28 lines, then the framed paragraph's 8 lines of 72
  // characters, cut after its 6th.
  Lines(28);
  std::u16string text;
  for (Integer l = 0; l < 16; ++l) text += std::u16string(35, u'x') + u' ';
  source->AddNL(text, 0, paraNo);
  Lines(1);
  ASSERT_EQ(Paginate(), 2);
  // The rows of a column the frame covers (its border or its background).
  auto frameRows = [](TBitmap& page, Integer x) {
    std::pair<Integer, Integer> rows{-1, -1};
    for (Integer y = 0; y < 600; ++y)
      if (At(page, x, y) == kBlue || At(page, x, y) == kYellow) {
        if (rows.first < 0) rows.first = y;
        rows.second = y;
      }
    return rows;
  };
  std::unique_ptr<TBitmap> first = Page(1), second = Page(2);
  // Page 1: the lines from 460 to 550 (the area's top at 40), nothing in the bottom margin.
  EXPECT_EQ(frameRows(*first, 700), std::make_pair(Integer{458}, Integer{551}));
  // Page 2: the two last lines from the text top (40) on, nothing in the top margin.
  EXPECT_EQ(frameRows(*second, 700), std::make_pair(Integer{38}, Integer{71}));
  EXPECT_EQ(At(*second, 700, 38), kBlue);
  EXPECT_EQ(At(*second, 700, 45), kYellow);
  // The left side just outside the text, which starts at the 40 device pixels of the margin.
  EXPECT_EQ(At(*second, 38, 50), kBlue);
  EXPECT_EQ(At(*second, 39, 50), kBlue);
  EXPECT_EQ(At(*second, 30, 50), 0xFFFFFFu);
}

// Page-break marks are for the screen: a printed page shows none, whatever the viewer shows.
TEST_F(PrintBackground, PageBreakMarksAreNotPrinted) {
  style.SetPageBreakColor(kGreen);
  style.SetSoftPageBreakColor(kYellow);
  Lines(3);
  Lines(3);
  source->ZTData->GetItem(3)->SetPageBreakBefore(true);
  source->SetOptions(source->Options() | ztoShowPageBreaks);
  ASSERT_EQ(Paginate(), 2);
  for (Integer p : {1, 2}) {
    SCOPED_TRACE(p);
    std::unique_ptr<TBitmap> page = Page(p);
    Integer marks = 0;
    for (Integer y = 0; y < 600; ++y)
      for (Integer x = 0; x < 800; ++x) marks += At(*page, x, y) == kGreen || At(*page, x, y) == kYellow;
    EXPECT_EQ(marks, 0);
  }
}

}  // namespace
}  // namespace zt::test
