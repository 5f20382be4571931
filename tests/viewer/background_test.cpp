#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/graphics/zt_background.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "viewer/buffered_paint.h"

namespace zt {
namespace {

constexpr TColor kNone = 0x1FFFFFFF;
// Neither white nor the fill can be mistaken for a picture pixel: at the sizes used here Pic
// leaves the middle byte 0, and both of these have it at FF.
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kFill = 0x00FF00;

// Pixel (x, y) of the 3x3 picture: distinct colours.
TColor Pic(Integer x, Integer y) { return 0x100000 * (y + 1) + 0x10 * (x + 1) + 1; }

// The caller owns the bitmap. As an example of the colours, pixel (2, 1) is 0x100000 * 2 + 0x10 *
// 3 + 1 = 0x200031.
std::unique_ptr<platform::TBitmap> Picture(Integer size = 3) {
  auto b = std::make_unique<platform::TBitmap>(size, size);
  for (Integer y = 0; y < size; ++y)
    for (Integer x = 0; x < size; ++x) b->SetPixel(x, y, Pic(x, y));
  return b;
}

// Each test starts with a white target and a background holding the 3 x 3 picture; the style is
// left for the test to set.
class BackgroundDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = std::make_unique<platform::TBitmap>(16, 16);
    gi_.FillColorRect(target_->Canvas(), platform::Rect(0, 0, 16, 16), kWhite);
    bg_.TakeImage(Picture(), nullptr);
  }
  // The area has its corner at (left, top) and the given size, and rect is the piece of it to
  // draw, in the same coordinates. Without clipping the piece's corner lands at the canvas origin;
  // with clipping the piece is drawn at its own place.
  void Draw(const platform::TRect& rect, Integer hOffs, Integer vOffs, Integer left, Integer top, Integer width,
            Integer height, TColor color, bool clipping = false, bool printSimulation = false) {
    bg_.Draw(target_->Canvas(), rect, hOffs, vOffs, left, top, width, height, color, clipping, printSimulation, &gi_);
  }
  TColor At(Integer x, Integer y) { return target_->GetPixel(x, y); }

  TZTWinGraphicInterface gi_;
  TZTBackground bg_{false};
  std::unique_ptr<platform::TBitmap> target_;
};

// The offsets 5 and 7 must have no effect: canvas (0, 0) is area (4, 2) and shows picture pixel (4
// % 3, 2 % 3) = (1, 2).
TEST_F(BackgroundDraw, TiledStartsAtTheAreaCornerAndIgnoresScrolling) {
  bg_.Style = bsTiled;
  // The piece (4, 2)-(12, 10) of the area lands at the canvas origin.
  Draw(platform::Rect(4, 2, 12, 10), 5, 7, 0, 0, 40, 40, kFill);
  for (Integer y = 0; y < 8; ++y)
    for (Integer x = 0; x < 8; ++x) ASSERT_EQ(At(x, y), Pic((x + 4) % 3, (y + 2) % 3)) << x << "," << y;
  EXPECT_EQ(At(12, 12), kWhite);  // tiles end with the piece's last row and column
}

// Here the offsets are added to the position: with 1 and 5, canvas (0, 0) shows picture pixel (1,
// 5 % 3) = (1, 2).
TEST_F(BackgroundDraw, TiledAndScrolledMovesWithTheOffsets) {
  bg_.Style = bsTiledAndScrolled;
  Draw(platform::Rect(0, 0, 9, 9), 1, 5, 0, 0, 40, 40, kNone);
  for (Integer y = 0; y < 9; ++y)
    for (Integer x = 0; x < 9; ++x) ASSERT_EQ(At(x, y), Pic((x + 1) % 3, (y + 5) % 3)) << x << "," << y;
}

// A piece starting left of and above the area's corner is covered too.
TEST_F(BackgroundDraw, TiledPieceBeforeTheAreaCorner) {
  // The % operator keeps the sign of its left side, so a plain -5 % 3 is -2. Adding 3 and reducing
  // again gives 1, the column that belongs at x = 0 when the area starts at x = 5.
  auto mod3 = [](Integer v) { return ((v % 3) + 3) % 3; };
  for (TBackgroundStyle style : {bsTiled, bsTiledAndScrolled}) {
    // Called again by hand so that the second style starts from a white target and cannot pass on
    // pixels left by the first.
    SetUp();
    bg_.Style = style;
    Draw(platform::Rect(0, 0, 9, 9), 0, 0, 5, 4, 40, 40, kFill);
    for (Integer y = 0; y < 9; ++y)
      for (Integer x = 0; x < 9; ++x) ASSERT_EQ(At(x, y), Pic(mod3(x - 5), mod3(y - 4))) << x << "," << y;
  }
}

TEST_F(BackgroundDraw, StretchedScalesToTheArea) {
  bg_.TakeImage(Picture(2), nullptr);
  bg_.Style = bsStretched;
  // The offsets 3 and 3 are there to show that a stretched picture does not move when scrolled.
  Draw(platform::Rect(0, 0, 8, 6), 3, 3, 0, 0, 8, 6, kFill);
  // Each source pixel becomes a 4x3 block.
  EXPECT_EQ(At(1, 1), Pic(0, 0));
  EXPECT_EQ(At(6, 1), Pic(1, 0));
  EXPECT_EQ(At(1, 4), Pic(0, 1));
  EXPECT_EQ(At(6, 4), Pic(1, 1));
  EXPECT_EQ(At(8, 6), kWhite);
}

TEST_F(BackgroundDraw, StretchedPieceIsCutFromTheWholeArea) {
  bg_.TakeImage(Picture(2), nullptr);
  bg_.Style = bsStretched;
  // Only the lower-right quarter of an 8x6 area: the block of the picture's pixel (1, 1).
  Draw(platform::Rect(4, 3, 8, 6), 0, 0, 0, 0, 8, 6, kFill);
  // The picture is scaled to the 8 x 6 area and then cut. Scaled to the 4 x 3 piece instead, this
  // corner would show Pic(0, 0).
  EXPECT_EQ(At(0, 0), Pic(1, 1));
  EXPECT_EQ(At(3, 2), Pic(1, 1));
  EXPECT_EQ(At(4, 3), kWhite);
}

struct PlacementCase {
  TBackgroundStyle style;
  Integer x, y;  // where the picture's top-left lands in a 9x8 area
};

// Joins the drawing fixture with a parameter, so the test below runs once for each placement
// style.
class BackgroundPlacement : public BackgroundDraw, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(BackgroundPlacement, PicturePlacedAndRestFilled) {
  const PlacementCase& c = GetParam();
  bg_.Style = c.style;
  // The offsets of 2 are not part of the expected positions: placed pictures stay where they are
  // when the content scrolls.
  Draw(platform::Rect(0, 0, 9, 8), 2, 2, 0, 0, 9, 8, kFill);
  for (Integer y = 0; y < 8; ++y)
    for (Integer x = 0; x < 9; ++x) {
      const bool inside = x >= c.x && x < c.x + 3 && y >= c.y && y < c.y + 3;
      ASSERT_EQ(At(x, y), inside ? Pic(x - c.x, y - c.y) : kFill) << x << "," << y;
    }
  // Right and bottom edges are exclusive, so column 9 is already outside the 9 pixel wide area.
  EXPECT_EQ(At(9, 0), kWhite);
}

// The 3 x 3 picture leaves 6 columns and 5 rows free in the 9 x 8 area. Centred, it gets half of
// each, 3 and 2, with the odd row rounded down; at the right it starts at 6 and at the bottom at
// 5.
INSTANTIATE_TEST_SUITE_P(Styles, BackgroundPlacement,
                         ::testing::Values(PlacementCase{bsCentered, 3, 2}, PlacementCase{bsTopLeft, 0, 0},
                                           PlacementCase{bsTopRight, 6, 0}, PlacementCase{bsBottomLeft, 0, 5},
                                           PlacementCase{bsBottomRight, 6, 5}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                           // gtest wants unique names of letters, digits and underscores, which
                           // the style's number gives as long as a style is listed once.
                           return "Style" + std::to_string(info.param.style);
                         });

TEST_F(BackgroundDraw, ClippingDrawsOnTheRectOnlyAndRestoresTheCanvas) {
  bg_.Style = bsCentered;
  // Area 9x9 at (2, 3) of the canvas; the picture sits at area (3, 3) = canvas (5, 6).
  const platform::TRect rect = platform::Rect(4, 5, 7, 8);
  Draw(rect, 0, 0, 2, 3, 9, 9, kFill, true);
  EXPECT_EQ(At(4, 5), kFill);
  EXPECT_EQ(At(5, 6), Pic(0, 0));
  EXPECT_EQ(At(6, 7), Pic(1, 1));
  EXPECT_EQ(At(3, 5), kWhite);
  EXPECT_EQ(At(7, 7), kWhite);  // the picture's third column is outside the rectangle
  EXPECT_EQ(At(6, 8), kWhite);
  // Neither the clip nor the origin shift is left behind.
  gi_.FillColorRect(target_->Canvas(), platform::Rect(0, 0, 1, 1), 0x123456);
  // Pixel (0, 0) lies outside the rectangle drawn above, so a clip left in place would keep it
  // white, and a shifted origin would put the colour elsewhere.
  EXPECT_EQ(At(0, 0), 0x123456);
}

TEST_F(BackgroundDraw, ColourOnlyAndNoColour) {
  bg_.Style = bsNoBitmap;  // the picture is not placed
  Draw(platform::Rect(0, 0, 4, 4), 0, 0, 0, 0, 20, 20, kFill);
  EXPECT_EQ(At(0, 0), kFill);
  EXPECT_EQ(At(3, 3), kFill);
  EXPECT_EQ(At(4, 4), kWhite);
  bg_.Style = bsCentered;
  bg_.FreeImage();
  // With neither a picture nor a colour there is nothing to paint, so the target keeps its white.
  Draw(platform::Rect(8, 8, 12, 12), 0, 0, 0, 0, 20, 20, kNone, true);
  EXPECT_EQ(At(8, 8), kWhite);
}

TEST_F(BackgroundDraw, TransparentTiledPictureShowsTheColour) {
  auto pic = Picture(2);
  // Only pixel (0, 0) of the 2 x 2 picture is see-through, so in the tiling the fill shows where
  // both coordinates are even.
  pic->SetPixel(0, 0, 0x0000FF);
  pic->SetTransparentColor(0x0000FF);
  pic->SetTransparent(true);
  bg_.TakeImage(std::move(pic), nullptr);
  bg_.Style = bsTiled;
  Draw(platform::Rect(0, 0, 4, 4), 0, 0, 0, 0, 4, 4, kFill);
  EXPECT_EQ(At(0, 0), kFill);
  EXPECT_EQ(At(2, 2), kFill);
  EXPECT_EQ(At(1, 0), Pic(1, 0));
}

TEST_F(BackgroundDraw, PrintSimulationGivesTheSamePixels) {
  bg_.Style = bsTiledAndScrolled;
  // Only the way of drawing may differ in this mode; the expected pixels follow the same rule as
  // ordinary scrolled tiles.
  Draw(platform::Rect(0, 0, 7, 7), 2, 1, 0, 0, 20, 20, kNone, false, true);
  for (Integer y = 0; y < 7; ++y)
    for (Integer x = 0; x < 7; ++x) ASSERT_EQ(At(x, y), Pic((x + 2) % 3, (y + 1) % 3)) << x << "," << y;
}

// Drawing only a piece into a bitmap and copying it over must give what one drawing of the whole
// area gives. This holds only if the tiles, the centring and the stretching are worked out from
// the area and not from the piece.
TEST_F(BackgroundDraw, PieceThroughABitmapEqualsTheWholeDrawing) {
  const struct {
    TBackgroundStyle style;
    Integer hOffs, vOffs;
  } cases[] = {{bsTiledAndScrolled, 4, 5}, {bsTiled, 4, 5}, {bsCentered, 0, 0}, {bsStretched, 1, 1}};
  const platform::TRect clip = platform::Rect(3, 2, 14, 9);
  for (const auto& c : cases) {
    bg_.Style = c.style;
    platform::TBitmap whole(16, 16), buffered(16, 16);
    // Filled with white so that the comparison below can also tell that nothing outside the clip
    // was touched.
    gi_.FillColorRect(buffered.Canvas(), platform::Rect(0, 0, 16, 16), kWhite);
    bg_.Draw(whole.Canvas(), platform::Rect(0, 0, 16, 16), c.hOffs, c.vOffs, 0, 0, 16, 12, kFill, false, false, &gi_);
    std::string error;
    ASSERT_TRUE(PaintThroughBitmap(
        buffered.Canvas(), clip,
        [&](platform::TCanvas* canvas) {
          // Draws without clipping, which puts the piece at the origin of the canvas passed in.
          // Bringing it back to the clip's place is the job of PaintThroughBitmap.
          bg_.Draw(canvas, clip, c.hOffs, c.vOffs, 0, 0, 16, 12, kFill, false, false, &gi_);
        },
        error));
    for (Integer y = 0; y < 16; ++y)
      for (Integer x = 0; x < 16; ++x) {
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        ASSERT_EQ(buffered.GetPixel(x, y), inside ? whole.GetPixel(x, y) : kWhite)
            << c.style << " at " << x << "," << y;
      }
  }
}

// The page behind a printed picture: colour 0x0100 * (page x + 1) + (page y + 1) in screen pixels.
class TPageStub : public IZTPageBackgroundSource {
 public:
  // Fills the whole bitmap with colours that depend on the page position. Page (3, 4) gives 0x0100
  // * 4 + 5 = 0x0405, so a bitmap taken from the wrong place on the page is noticed.
  void DrawBackToBitmap(Integer left, Integer top, platform::TBitmap* bitmap, const TZTScreenAndDevice*,
                        Integer layer, bool) override {
    lastLayer = layer;
    for (Integer y = 0; y < bitmap->Height(); ++y)
      for (Integer x = 0; x < bitmap->Width(); ++x) bitmap->SetPixel(x, y, Page(left + x, top + y));
  }
  static TColor Page(Integer x, Integer y) { return 0x0100 * (x + 1) + (y + 1); }
  // Starts at a value that no test passes as a layer, so a source that was not asked cannot look
  // as if it had been.
  Integer lastLayer = -1;
};

class BackgroundPrint : public BackgroundDraw {
 protected:
  // The ratio of device to screen resolution is the scale, so with scale 2 a picture pixel covers
  // 2 x 2 device pixels. The full area is given relative to the corner of rect, not in canvas
  // coordinates.
  void Print(const platform::TRect& rect, const platform::TRect& full, TColor color, Integer scale = 1) {
    sad_.ppixScreen = sad_.ppiyScreen = 96;
    sad_.ppixDevice = sad_.ppiyDevice = 96 * scale;
    bg_.Print(target_->Canvas(), rect, full, &sad_, color, false, &page_, 2, &gi_);
  }
  TZTScreenAndDevice sad_;
  TPageStub page_;
};

TEST_F(BackgroundPrint, TilesFromThePartsCornerAndCutAtItsEdges) {
  bg_.Style = bsTiled;
  // The part (2, 1)-(10, 8) of the page; tiles restart at its corner; the last ones are cut.
  Print(platform::Rect(2, 1, 10, 8), platform::Rect(0, 0, 8, 7), kFill);
  // The part is 8 x 7, so the third tile across keeps two of its columns and the third one down
  // keeps one row.
  for (Integer y = 1; y < 8; ++y)
    for (Integer x = 2; x < 10; ++x) ASSERT_EQ(At(x, y), Pic((x - 2) % 3, (y - 1) % 3)) << x << "," << y;
  EXPECT_EQ(At(10, 1), kWhite);
  EXPECT_EQ(At(2, 8), kWhite);
  EXPECT_EQ(At(1, 1), kWhite);
}

TEST_F(BackgroundPrint, DeviceSizeScalesThePicture) {
  bg_.Style = bsTopLeft;
  // At twice the screen resolution the 3 x 3 picture covers 6 x 6. Device pixel (3, 5) comes from
  // (3 / 2, 5 / 2) = (1, 2), and (6, 6) is the first one past the picture.
  Print(platform::Rect(0, 0, 12, 12), platform::Rect(0, 0, 12, 12), kFill, 2);
  EXPECT_EQ(At(0, 0), Pic(0, 0));
  EXPECT_EQ(At(1, 1), Pic(0, 0));
  EXPECT_EQ(At(3, 5), Pic(1, 2));
  EXPECT_EQ(At(6, 6), kFill);
}

TEST_F(BackgroundPrint, CornerPlacementsFollowTheFullArea) {
  bg_.Style = bsBottomRight;
  // The full area reaches 2 pixels beyond the printed part on the right: the picture is cut.
  Print(platform::Rect(0, 0, 8, 8), platform::Rect(0, 0, 10, 8), kFill);
  // In the 10 x 8 full area the picture starts at (10 - 3, 8 - 3) = (7, 5). The part ends before
  // column 8, so only the picture's first column is printed.
  EXPECT_EQ(At(7, 5), Pic(0, 0));
  EXPECT_EQ(At(7, 7), Pic(0, 2));
  EXPECT_EQ(At(6, 5), kFill);
  EXPECT_EQ(At(8, 5), kWhite);
}

TEST_F(BackgroundPrint, TransparentPictureShowsThePageBehind) {
  auto pic = Picture(2);
  pic->SetPixel(0, 0, 0x0000FF);
  pic->SetTransparentColor(0x0000FF);
  pic->SetTransparent(true);
  bg_.TakeImage(std::move(pic), nullptr);
  bg_.Style = bsTiled;
  // No colour is given, so the see-through pixels must come from the page. At scale 1 page and
  // canvas positions agree, and the tiles start at (3, 4), which puts such pixels at (3, 4) and
  // (5, 6).
  Print(platform::Rect(3, 4, 7, 8), platform::Rect(0, 0, 4, 4), kNone);
  EXPECT_EQ(page_.lastLayer, 2);
  EXPECT_EQ(At(3, 4), TPageStub::Page(3, 4));
  EXPECT_EQ(At(5, 6), TPageStub::Page(5, 6));
  EXPECT_EQ(At(4, 4), Pic(1, 0));
  EXPECT_EQ(At(6, 7), Pic(1, 1));
}

TEST_F(BackgroundPrint, CentredInAnOffsetFullArea) {
  bg_.Style = bsCentered;
  // The printed part is the lower half of a 9x12 area: the centre row 4..6 of the area
  // lies at rows -2..0 of the part.
  Print(platform::Rect(0, 0, 9, 6), platform::Rect(0, -6, 9, 6), kFill);
  // Just the last row of the picture reaches the part. Across, it starts at (9 - 3) / 2 = 3, and
  // the row below is fill again.
  EXPECT_EQ(At(3, 0), Pic(0, 2));
  EXPECT_EQ(At(5, 0), Pic(2, 2));
  EXPECT_EQ(At(3, 1), kFill);
}

TEST(BackgroundState, EmptyVisibleAndItemStyle) {
  TZTBackground tiledNoImage(false);
  tiledNoImage.Style = bsTiled;
  // A style that calls for a picture is enough to make the background not empty, but it is visible
  // only once there is a picture to show.
  EXPECT_FALSE(tiledNoImage.Empty());
  EXPECT_FALSE(tiledNoImage.Visible());
  TZTBackground emptyBitmap(true);
  EXPECT_TRUE(emptyBitmap.Empty());
  EXPECT_FALSE(emptyBitmap.Visible());

  // Items know fewer styles than documents, so reading loses detail: scrolled tiles read as tiled
  // and a corner placement as centred. Writing such a value back gives the plain bsTiled or
  // bsCentered, not the style it came from.
  const struct {
    TBackgroundStyle style;
    TZTItemBackgroundStyle item;
  } reads[] = {{bsNoBitmap, ztbsColor},     {bsStretched, ztbsStretched}, {bsTiled, ztbsTiled},
               {bsTiledAndScrolled, ztbsTiled}, {bsCentered, ztbsCentered},   {bsBottomRight, ztbsCentered}};
  for (const auto& r : reads) {
    tiledNoImage.Style = r.style;
    EXPECT_EQ(tiledNoImage.ItemBackStyle(), r.item) << r.style;
  }
  const struct {
    TZTItemBackgroundStyle item;
    TBackgroundStyle style;
  } writes[] = {
      {ztbsColor, bsNoBitmap}, {ztbsStretched, bsStretched}, {ztbsCentered, bsCentered}, {ztbsTiled, bsTiled}};
  for (const auto& w : writes) {
    tiledNoImage.SetItemBackStyle(w.item);
    EXPECT_EQ(tiledNoImage.Style, w.style) << w.item;
  }
}

TEST(BackgroundState, ScrollingAndSeeThrough) {
  TZTBackground bg(false);
  bg.Style = bsTiled;
  EXPECT_FALSE(bg.ScrollRequiresFullRedraw());  // no picture
  bg.TakeImage(Picture(), nullptr);
  // Scrolled tiles move with the content, so pixels already on screen can be shifted; the other
  // picture styles stay fixed to the area and have to be drawn again. Centred and corner
  // placements count as semitransparent because they leave part of the area uncovered, while tiles
  // and a stretched picture cover it all.
  const struct {
    TBackgroundStyle style;
    bool fullRedraw, semitransparent;
  } cases[] = {{bsNoBitmap, false, false}, {bsTiledAndScrolled, false, false}, {bsTiled, true, false},
               {bsStretched, true, false}, {bsCentered, true, true},            {bsTopRight, true, true}};
  for (const auto& c : cases) {
    bg.Style = c.style;
    EXPECT_EQ(bg.ScrollRequiresFullRedraw(), c.fullRedraw) << c.style;
    EXPECT_EQ(bg.IsSemitransparent(), c.semitransparent) << c.style;
  }
  // Tiled was opaque in the table above, so the change comes from the transparent bitmap alone.
  bg.Style = bsTiled;
  bg.Bitmap()->SetTransparent(true);
  EXPECT_TRUE(bg.IsSemitransparent());
}

TEST(BackgroundState, AssigningTheHeldImageKeepsIt) {
  TZTBackground bg(false);
  auto pic = Picture();
  bg.AssignImage(pic.get(), nullptr);
  platform::TGraphic* held = bg.Image();
  ASSERT_NE(held, nullptr);
  // Assigning makes a copy, and the caller still owns the picture it passed.
  EXPECT_NE(held, pic.get());
  // The source is the very image the background holds. Freeing the old image before copying would
  // destroy the source, so the same object must stay, and its pixels are read once more to show
  // that it is intact.
  bg.AssignImage(held, nullptr);
  EXPECT_EQ(bg.Image(), held);
  EXPECT_EQ(bg.Bitmap()->GetPixel(2, 1), Pic(2, 1));
}

}  // namespace
}  // namespace zt
