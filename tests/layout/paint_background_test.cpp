// The background behind items and of the document, and painting a turned document.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "foundation/graphics/zt_background.h"
#include "tests/layout/paint_test_support.h"

namespace zt::fmt_test {
namespace {

// A 10 x 10 image item.
class TImageStub : public TFloatStub {
 public:
  using TFloatStub::TFloatStub;
  Integer GetWidth(TZTStyle*) const override { return 10; }
  Integer GetHeight(TZTStyle*) const override { return 10; }
  Integer GetImageWidth(TZTStyle*) const override { return 10; }
  Integer GetImageHeight(TZTStyle*) const override { return 10; }
};

class TBackDoc : public TPaintDoc {
 public:
  TZTBackground* GetBackground() override { return background.get(); }
  platform::TColor GetColor() override { return color; }
  std::unique_ptr<TZTBackground> background;
  platform::TColor color = 0x00FF00;
};

// A 4 x 4 picture: left half red, right half blue.
std::unique_ptr<platform::TBitmap> HalfAndHalf() {
  auto tile = std::make_unique<platform::TBitmap>(4, 4, platform::pf32bit);
  for (Integer y = 0; y < 4; ++y)
    for (Integer x = 0; x < 4; ++x) tile->SetPixel(x, y, x < 2 ? 0x0000FF : 0xFF0000);
  return tile;
}

TEST(PaintFormatted, BackgroundBehindAnItem) {
  SKIP_WITHOUT_LIBERATION();
  TBackDoc doc;
  doc.Para(u"x", 0, 2);  // the yellow paragraph
  doc.Para(u"ab ");
  auto image = std::make_unique<TImageStub>(&doc);
  image->StyleNo = -100;
  image->ParaNo = -1;
  doc.AddItem(u"", std::move(image));
  doc.Format();
  TZTGraphicInterface* gi = doc.sheet.GraphicInterface();
  std::unique_ptr<platform::TBitmap> bmp;
  platform::TRect r{};
  platform::TColor color = 0;
  bool useBitmap = true;
  // The paragraph's own colour wins.
  doc.GetItemBackground(0, r, false, color, bmp, useBitmap, gi, true);
  EXPECT_EQ(color, 0x80FFFF);
  EXPECT_FALSE(useBitmap);
  EXPECT_EQ(bmp, nullptr);
  // No picture: the document colour.
  doc.GetItemBackground(2, r, true, color, bmp, useBitmap, gi, true);
  EXPECT_EQ(color, 0x00FF00);
  EXPECT_FALSE(useBitmap);
  // A picture scrolled with the text: the bitmap holds the piece behind the item's image.
  doc.background = std::make_unique<TZTBackground>(false);
  doc.background->TakeImage(HalfAndHalf(), &doc);
  doc.background->Style = bsTiledAndScrolled;
  doc.GetItemBackground(2, r, true, color, bmp, useBitmap, gi, false);
  EXPECT_FALSE(useBitmap) << "pictures not allowed";
  doc.GetItemBackground(2, r, true, color, bmp, useBitmap, gi, true);
  ASSERT_TRUE(useBitmap);
  ASSERT_NE(bmp, nullptr);
  const TZTDrawLineInfo* d = doc.DrawItems[doc.GetItem(2)->DrawItemNo];
  EXPECT_EQ(bmp->Width(), 10);
  EXPECT_EQ(bmp->Height(), 10);
  EXPECT_EQ(r.left, d->Left);  // client coordinates of the image (no spacing, no scrolling)
  for (Integer y = 0; y < 10; ++y)
    for (Integer x = 0; x < 10; ++x)
      ASSERT_EQ(bmp->GetPixel(x, y), ((r.left + x) % 4 < 2 ? 0x0000FF : 0xFF0000)) << x << "," << y;
}

TEST(PaintFormatted, DocumentBackgroundWithoutPictureIsItsColour) {
  TBackDoc doc;
  platform::TBitmap b(8, 8, platform::pf32bit);
  doc.DrawBackground(b.Canvas(), platform::TRect{100, 100, 108, 108}, doc.sheet.GraphicInterface());
  EXPECT_EQ(CountColor(b, platform::TRect{0, 0, 8, 8}, 0x00FF00), 64);
}

// A framed paragraph whose left indent leaves it no room (a border wider than the page raises
// it so) shows its text and its yellow background over the text width, where the line layout
// puts its text, not beyond the right edge.
TEST(PaintFormatted, AParagraphWithoutRoomPaintsItsAreaOverTheTextWidth) {
  SKIP_WITHOUT_LIBERATION();
  TPaintDoc doc;
  doc.options |= ztoClientTextWidth;  // the width of the window, whatever the indent
  doc.sheet.ParaStyles()->Items(2)->SetLeftIndent(1000);
  doc.Para(u"framed", 0, 2);
  doc.Format();
  ASSERT_EQ(doc.DrawItems.Count(), 1);
  const TZTDrawLineInfo* d = doc.DrawItems[0];
  EXPECT_EQ(d->Left, doc.GetLeftMargin());
  const std::unique_ptr<platform::TBitmap> b = doc.Render();
  // The background beside the word, along the line.
  EXPECT_GT(CountColor(*b, platform::TRect{d->Left + d->Width + 2, d->Top, doc.width - 10, d->Top + d->Height},
                       0x80FFFF),
            (doc.width - 12 - d->Left - d->Width) * d->Height / 2);
}

// A document turned by 90 degrees paints through the canvas transform and leaves the canvas as
// it found it.
TEST(PaintFormatted, RotatedDocumentPaintsTurned) {
  SKIP_WITHOUT_LIBERATION();
  class TTurned : public TPaintDoc {
   public:
    TZTDocRotation GetRotation() override { return ztrot90; }
    Integer GetHeight() override { return 260; }
  } doc;
  doc.Para(u"Turned text that runs down the page.");
  doc.Format();
  ASSERT_TRUE(doc.IsFormatted());
  platform::TBitmap b(260, 260, platform::pf32bit);
  b.Canvas()->Brush().SetColor(kWhite);
  b.Canvas()->FillRect(platform::TRect{0, 0, 260, 260});
  doc.PaintTo(b.Canvas(), platform::TRect{0, 0, 260, 260}, false, false, false, false, 0, 0, 0, 0);
  TZTGraphicInterface* gi = doc.sheet.GraphicInterface();
  EXPECT_FALSE(gi->IsAdvancedGraphicsMode(b.Canvas()));
  // The line of text stands upright: its ink is taller than wide.
  Integer minX = 260, maxX = -1, minY = 260, maxY = -1;
  for (Integer y = 0; y < 260; ++y)
    for (Integer x = 0; x < 260; ++x)
      if (!IsWhite(b, x, y)) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  ASSERT_GE(maxX, 0);
  EXPECT_GT(maxY - minY, 3 * (maxX - minX));
}

}  // namespace
}  // namespace zt::fmt_test
