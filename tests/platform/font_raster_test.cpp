#include "platform/gdi/font_raster.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/platform/font_test_support.h"

namespace platform {
namespace {

using font_test::MakeLogFont;

long Ink(const TGlyphBitmap& b) { return std::accumulate(b.coverage.begin(), b.coverage.end(), 0L); }

TEST(GlyphRaster, RendersAnUprightGlyphAboveTheBaseline) {
  TFontObject font(MakeLogFont(u"Arial", -100));
  TGlyphBitmap h;
  ASSERT_TRUE(RenderCharacter(*font.Instance(), U'H', {}, 0, 0, h));
  // Liberation Sans "H": cap height 1409/2048 of the em, about 69 pixels, sitting on the baseline.
  EXPECT_NEAR(h.height, 69, 2);
  EXPECT_NEAR(h.top, -69, 2);
  EXPECT_NEAR(h.top + h.height, 0, 1);
  EXPECT_GT(h.width, 50);
  EXPECT_EQ(h.coverage.size(), static_cast<std::size_t>(h.width * h.height));
  EXPECT_EQ(*std::max_element(h.coverage.begin(), h.coverage.end()), 255);
  // A space has no outline.
  TGlyphBitmap space;
  ASSERT_TRUE(RenderCharacter(*font.Instance(), U' ', {}, 0, 0, space));
  EXPECT_EQ(space.width * space.height, 0);
}

TEST(GlyphRaster, TransformScalesAndRotates) {
  TFontObject font(MakeLogFont(u"Arial", -1000));
  TGlyphBitmap small, rotated;
  // A 1000-pixel font drawn at a tenth of its size, as a zoomed canvas does.
  ASSERT_TRUE(RenderCharacter(*font.Instance(), U'H', TGlyphTransform{0.1, 0, 0, 0.1}, 0, 0, small));
  EXPECT_NEAR(small.height, 69, 2);
  // 90 degrees counter-clockwise on screen: text x runs upwards.
  ASSERT_TRUE(RenderCharacter(*font.Instance(), U'H', TGlyphTransform{0, 0.1, -0.1, 0}, 0, 0, rotated));
  EXPECT_NEAR(rotated.width, small.height, 2);
  EXPECT_NEAR(rotated.height, small.width, 2);
  EXPECT_NEAR(rotated.left, -69, 2);  // the glyph's top now points left
  EXPECT_NEAR(Ink(rotated), Ink(small), Ink(small) / 20);
  // Degenerate or huge transforms fail instead of overflowing.
  TGlyphBitmap bad;
  EXPECT_FALSE(RenderCharacter(*font.Instance(), U'H', TGlyphTransform{1e9, 0, 0, 1e9}, 0, 0, bad));
  EXPECT_FALSE(RenderCharacter(*font.Instance(), U'H', {}, std::nan(""), 0, bad));
}

// A glyph larger than any page is rendered only where the caller can show it, with the same
// coverage there as the whole glyph has; a glyph of ordinary size ignores the window.
TEST(GlyphRaster, AGiantGlyphIsRenderedOnlyInsideTheWindow) {
  TFontObject font(MakeLogFont(u"Arial", -4000));
  TGlyphBitmap whole;
  ASSERT_TRUE(RenderCharacter(*font.Instance(), U'H', {}, 0.25, 0, whole));
  ASSERT_GT(static_cast<long>(whole.width) * whole.height, kGlyphClipPixels);
  const struct {
    TGlyphWindow window;
    int width, height;  // of the part rendered
  } cases[] = {
      {{whole.left + 20, whole.top + 1000, whole.left + 68, whole.top + 1040}, 48, 40},  // in the left stem
      {{whole.left - 10, whole.top - 10, whole.left + 30, whole.top + 20}, 30, 20},     // the corner
      {{-5000, 100, -4000, 200}, 0, 0},                                                // beside it
  };
  for (const auto& c : cases) {
    TGlyphBitmap part;
    ASSERT_TRUE(RenderCharacter(*font.Instance(), U'H', {}, 0.25, 0, part, &c.window));
    EXPECT_TRUE(part.clipped);
    ASSERT_EQ(part.width, c.width);
    ASSERT_EQ(part.height, c.height);
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x) {
        const int wx = part.left + x - whole.left, wy = part.top + y - whole.top;
        ASSERT_EQ(part.coverage[static_cast<std::size_t>(y * part.width + x)],
                  whole.coverage[static_cast<std::size_t>(wy * whole.width + wx)])
            << x << "," << y;
      }
  }
  EXPECT_GT(Ink(whole), 0);
  TFontObject small(MakeLogFont(u"Arial", -100));
  TGlyphBitmap plain, windowed;
  const TGlyphWindow window{0, -10, 5, -5};
  ASSERT_TRUE(RenderCharacter(*small.Instance(), U'H', {}, 0, 0, plain));
  ASSERT_TRUE(RenderCharacter(*small.Instance(), U'H', {}, 0, 0, windowed, &window));
  EXPECT_FALSE(windowed.clipped);
  EXPECT_EQ(windowed.coverage, plain.coverage);
}

TEST(GlyphRaster, SubPixelOriginAndSimulatedStyles) {
  TFontObject font(MakeLogFont(u"Tahoma", -40));
  TGlyphBitmap at0, atHalf;
  ASSERT_TRUE(RenderCharacter(*font.Instance(), U'l', {}, 0, 0, at0));
  ASSERT_TRUE(RenderCharacter(*font.Instance(), U'l', {}, 0.5, 0, atHalf));
  EXPECT_NE(at0.coverage, atHalf.coverage);
  EXPECT_NEAR(Ink(at0), Ink(atHalf), Ink(at0) / 20);
  // Tahoma has no italic face: the slant is simulated, the ink moves right at the top.
  TFontObject italic(MakeLogFont(u"Tahoma", -40, 400, true));
  ASSERT_TRUE(italic.Instance()->Params().simulateItalic);
  TGlyphBitmap slanted;
  ASSERT_TRUE(RenderCharacter(*italic.Instance(), U'l', {}, 0, 0, slanted));
  EXPECT_GT(slanted.width, at0.width + 3);
  // Wingdings has no bold face: emboldening adds ink.
  TFontObject plain(MakeLogFont(u"Wingdings", -40)), bold(MakeLogFont(u"Wingdings", -40, 700));
  ASSERT_TRUE(bold.Instance()->Params().simulateBold);
  TGlyphBitmap p, b;
  ASSERT_TRUE(RenderCharacter(*plain.Instance(), U'l', {}, 0, 0, p));
  ASSERT_TRUE(RenderCharacter(*bold.Instance(), U'l', {}, 0, 0, b));
  EXPECT_GT(Ink(b), Ink(p) + Ink(p) / 20);
}

TEST(GlyphRaster, DecorationLines) {
  TFontObject font(MakeLogFont(u"Arial", -2048));
  TDecorationLines lines = FontDecorationLines(*font.Instance());
  // Liberation Sans: underline -67/150, strike-out 530/102 (design units = pixels here).
  EXPECT_EQ(lines.underlineOffset, 67);
  EXPECT_EQ(lines.underlineSize, 150);
  EXPECT_EQ(lines.strikeoutOffset, 530);
  EXPECT_EQ(lines.strikeoutSize, 102);
  TFontObject tiny(MakeLogFont(u"Arial", -4));
  EXPECT_GE(FontDecorationLines(*tiny.Instance()).underlineSize, 1);
}

}  // namespace
}  // namespace platform
