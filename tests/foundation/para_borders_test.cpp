/*
 * Checks paragraph borders and backgrounds: the rectangles they fill, how they compare and copy,
 * how alike two of them score, and how their lengths change units. Drawing tests mostly pass a
 * recorder as the graphic interface and compare the recorded fills, in order, with rectangles
 * worked out by hand; one paints a real bitmap and reads pixels back. MakeBorder supplies the
 * borders, and the table in BorderChanges drives both the property-by-property test and the test
 * of full copying. Lengths are in the units of the style sheet passed along, or in pixels when
 * there is none.
 */
#include "foundation/styles/para_borders.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "platform/graphics/bitmap.h"
#include "tests/foundation/para_style_test_support.h"

namespace zt {
namespace {

using para_test::TFillRecorder;
using para_test::TPpi96;
using platform::Rect;
using Rects = std::vector<TRect>;

// Sets just the style and the two widths. Colour, offsets and visible sides keep their defaults,
// with all four sides shown, so tests narrow the sides when they want fewer fills.
std::unique_ptr<TZTBorder> MakeBorder(TZTBorderStyle style, TZTStyleLength width, TZTStyleLength internalWidth = 1) {
  auto b = std::make_unique<TZTBorder>();
  b->SetStyle(style);
  b->SetWidth(width);
  b->SetInternalWidth(internalWidth);
  return b;
}

// ---- Drawing: rectangles are left, top, right, bottom with right and bottom excluded.

TEST(ParaBorderDrawing, SingleBorderFramesTheRectangleInclusively) {
  TFillRecorder gi;
  platform::TCanvas canvas;
  auto bOwner = MakeBorder(ztbSingle, 1);
  TZTBorder& b = *bOwner;
  b.SetColor(platform::clRed);
  b.Draw(Rect(10, 10, 20, 20), &canvas, nullptr, &gi);
  // Top, bottom, right, left, just outside columns and rows 10..20.
  EXPECT_EQ(gi.Rects(), (Rects{Rect(9, 9, 22, 10), Rect(9, 21, 22, 22), Rect(21, 9, 22, 22), Rect(9, 9, 10, 22)}));
  // The lines are filled rectangles: the brush gives the colour, and a clear pen keeps an outline
  // from widening them.
  for (const auto& f : gi.fills) {
    EXPECT_EQ(f.color, platform::clRed);
    EXPECT_EQ(f.brushStyle, platform::bsSolid);
    EXPECT_EQ(f.penStyle, platform::psClear);
  }
}

TEST(ParaBorderDrawing, LineCountsThicknessAndGapsFollowTheStyle) {
  struct Case {
    TZTBorderStyle style;
    TZTStyleLength width, internalWidth;
    // For the triple border the tops lie at 9, 6 and 3, because each frame moves out by width plus
    // gap, 1 + 2 = 3.
    Rects tops;  // the top line of each frame, innermost first
  };
  const Case cases[] = {
      // Two 1-pixel frames with a 1-pixel gap: thickness 3.
      {ztbDouble, 1, 1, {Rect(9, 9, 22, 10), Rect(7, 7, 24, 8)}},
      {ztbTriple, 1, 2, {Rect(9, 9, 22, 10), Rect(6, 6, 25, 7), Rect(3, 3, 28, 4)}},
      // Inner line 2 pixels, outer 4, gap 1.
      {ztbThickOutside, 2, 1, {Rect(8, 8, 23, 10), Rect(3, 3, 28, 7)}},
      // Inner line 4 pixels, outer 2, gap 1.
      {ztbThickInside, 2, 1, {Rect(6, 6, 25, 10), Rect(3, 3, 28, 5)}},
  };
  for (const Case& c : cases) {
    TFillRecorder gi;
    platform::TCanvas canvas;
    auto bOwner = MakeBorder(c.style, c.width, c.internalWidth);
    TZTBorder& b = *bOwner;
    // With just the top side shown each frame gives one fill, so the number of fills is the number
    // of lines.
    b.VisibleBorders()->SetValues(false, true, false, false);
    b.Draw(Rect(10, 10, 20, 20), &canvas, nullptr, &gi);
    EXPECT_EQ(gi.Rects(), c.tops) << c.style;
    // The outermost top line ends GetTotalWidth pixels above the rectangle.
    EXPECT_EQ(10 - gi.Rects().back().top, b.GetTotalWidth()) << c.style;
  }
}

TEST(ParaBorderDrawing, OnlyTheTopSideGivesOneBandReachingGMinus1Beyond) {
  TFillRecorder gi;
  platform::TCanvas canvas;
  auto bOwner = MakeBorder(ztbSingle, 3);
  TZTBorder& b = *bOwner;
  b.VisibleBorders()->SetValues(false, true, false, false);
  // The band covers the corners even though the left and right sides are hidden: it starts at
  // column 7, not at 9.
  b.Draw(Rect(10, 10, 20, 20), &canvas, nullptr, &gi);
  // R is (9, 9, 21, 21); the band runs from 9 - 2 to 21 + 2 inclusive.
  EXPECT_EQ(gi.Rects(), (Rects{Rect(7, 7, 24, 10)}));
}

TEST(ParaBorderDrawing, NothingForStyleNone) {
  TFillRecorder gi;
  platform::TCanvas canvas;
  // A new border has no style, so its visible sides alone draw nothing. Both drawing methods have
  // to honour this.
  TZTBorder b;
  b.Draw(Rect(10, 10, 20, 20), &canvas, nullptr, &gi);
  b.DrawSaD(Rect(10, 10, 20, 20), &canvas, nullptr, TZTScreenAndDevice{96, 96, 96, 96}, ztcmColor, &gi);
  EXPECT_TRUE(gi.fills.empty());
}

// At 96 pixels per inch a pixel is 1440 / 96 = 15 twips, which gives the pixel counts noted below.
TEST(ParaBorderDrawing, OffsetsAndWidthsAreConvertedFromTwips) {
  TPpi96 ppi;
  TZTStyle sheet;
  sheet.SetUnits(ztstuTwips);
  TFillRecorder gi;
  platform::TCanvas canvas;
  auto bOwner = MakeBorder(ztbSingle, 30);
  TZTBorder& b = *bOwner;  // 2 pixels
  b.BorderOffsets()->SetLeft(15);           // 1 pixel
  b.BorderOffsets()->SetTop(1);             // 0.07 pixels, never 0
  b.BorderOffsets()->SetRight(45);          // 3 pixels
  // Zero stays zero; the rounding up to one pixel applies to lengths that are not zero, like the
  // top offset of 1.
  b.BorderOffsets()->SetBottom(0);
  b.VisibleBorders()->SetValues(true, true, false, false);
  b.Draw(Rect(10, 10, 20, 20), &canvas, &sheet, &gi);
  // Rect becomes (9, 9, 23, 20), R (8, 8, 24, 21).
  EXPECT_EQ(gi.Rects(), (Rects{Rect(7, 7, 26, 9), Rect(7, 7, 9, 23)}));
}

TEST(ParaBorderDrawing, DeviceDrawingScalesEachDirection) {
  TZTStyle sheet;  // pixels
  // The device has 192 / 96 = 2 times the screen's resolution across and 288 / 96 = 3 times down,
  // so mixing up the two directions changes the result.
  const TZTScreenAndDevice sad{96, 96, 192, 288};
  TFillRecorder gi;
  platform::TCanvas canvas;
  auto bOwner = MakeBorder(ztbDouble, 1, 1);
  TZTBorder& b = *bOwner;
  b.BorderOffsets()->SetAll(1);
  b.VisibleBorders()->SetValues(true, true, false, false);
  // A horizontal line is 3 pixels thick and a vertical one 2. The first top line fills rows 94 to
  // 96, ending on the top of R, and reaches one column past R on each side, from 96 to 204.
  b.DrawSaD(Rect(100, 100, 200, 200), &canvas, &sheet, sad, ztcmColor, &gi);
  // Offsets 2 across, 3 down: (98, 97, 202, 203); R (97, 96, 203, 204). Wx = IWx = 2, Wy = IWy = 3.
  // Second frame: R grows by 4 across and 6 down: (93, 90, 207, 210).
  EXPECT_EQ(gi.Rects(), (Rects{Rect(96, 94, 205, 97), Rect(96, 94, 98, 207), Rect(92, 88, 209, 91),
                               Rect(92, 88, 94, 213)}));
}

TEST(ParaBorderDrawing, ColourFollowsTheColourMode) {
  struct Case {
    TZTColorMode mode;
    TColor expected;
  };
  // The three channels differ, so turning the colour to grey gives a different value.
  const TColor color = 0x2080FF;
  const Case cases[] = {
      {ztcmColor, color},
      {ztcmPrinterColor, SystemColorToPrinterColor(color)},
      {ztcmGrayScale, ColorToGray(SystemColorToPrinterColor(color))},
      {ztcmBlackAndWhite, platform::clBlack},
      {ztcmBlackOnWhite, platform::clBlack},
  };
  for (const Case& c : cases) {
    TFillRecorder gi;
    platform::TCanvas canvas;
    auto bOwner = MakeBorder(ztbSingle, 1);
    TZTBorder& b = *bOwner;
    b.SetColor(color);
    b.DrawSaD(Rect(0, 0, 5, 5), &canvas, nullptr, TZTScreenAndDevice{96, 96, 96, 96}, c.mode, &gi);
    // Stops the test when fills are missing, before the first one is read.
    ASSERT_EQ(gi.fills.size(), 4u);
    EXPECT_EQ(gi.fills[0].color, c.expected) << c.mode;
  }
  // System colours are mapped for printing.
  TFillRecorder gi;
  platform::TCanvas canvas;
  auto bOwner = MakeBorder(ztbSingle, 1);
  TZTBorder& b = *bOwner;
  // The border colour is left unset here and is expected to be the window text colour, which goes
  // through the printer mapping.
  b.DrawSaD(Rect(0, 0, 5, 5), &canvas, nullptr, TZTScreenAndDevice{96, 96, 96, 96}, ztcmPrinterColor, &gi);
  EXPECT_EQ(gi.fills[0].color, SystemColorToPrinterColor(platform::clWindowText));
}

TEST(ParaBorderDrawing, ThickOutsideBorderOnARasterCanvas) {
  platform::TBitmap bmp(40, 40, platform::pf24bit);
  platform::TCanvas& canvas = *bmp.Canvas();
  // A white ground makes gaps and untouched pixels distinguishable from the red lines.
  canvas.Brush().SetColor(platform::clWhite);
  canvas.FillRect(Rect(0, 0, 40, 40));
  TZTWinGraphicInterface gi;
  auto bOwner = MakeBorder(ztbThickOutside, 2, 1);
  TZTBorder& b = *bOwner;
  b.SetColor(platform::clRed);
  b.Draw(Rect(15, 15, 25, 25), &canvas, nullptr, &gi);
  // Outer line 4 pixels, gap 1, inner line 2, then the rectangle 15..25 left white.
  const std::vector<std::pair<int, int>> redRuns = {{8, 11}, {13, 14}, {26, 27}, {29, 32}};
  // Reads one row and one column through the middle of the frame. The runs mirror each other about
  // 20, such as 8..11 and 29..32, and the range leaves four white pixels outside on each end.
  for (int i = 4; i <= 36; ++i) {
    bool red = false;
    for (const auto& [from, to] : redRuns) red = red || (i >= from && i <= to);
    const TColor expected = red ? platform::clRed : platform::clWhite;
    EXPECT_EQ(canvas.Pixel(20, i), expected) << "row " << i;
    EXPECT_EQ(canvas.Pixel(i, 20), expected) << "column " << i;
  }
}

TEST(ParaBorderDrawing, BackgroundFillsInclusivelyAndRestoresPenAndBrush) {
  TFillRecorder gi;
  platform::TCanvas canvas;
  TZTBackgroundRect bg;
  bg.SetColor(0x123456);
  bg.Draw(Rect(10, 10, 20, 20), &canvas, false, ztcmColor, &gi);
  ASSERT_EQ(gi.fills.size(), 1u);
  EXPECT_EQ(gi.fills[0], (para_test::TFilled{Rect(10, 10, 21, 21), 0x123456, platform::bsSolid, platform::psClear}));
  // After drawing, the canvas has a solid pen and a clear brush, not the clear pen and solid brush
  // used for the fill. Code that draws next on the same canvas sees these styles.
  EXPECT_EQ(canvas.Pen().Style(), platform::psSolid);
  EXPECT_EQ(canvas.Brush().Style(), platform::bsClear);
  // Empties the recorder so that the first fill below belongs to the second drawing.
  gi.fills.clear();
  bg.Draw(Rect(0, 0, 1, 1), &canvas, true, ztcmGrayScale, &gi);
  ASSERT_EQ(gi.fills.size(), 1u);
  EXPECT_EQ(gi.fills[0].color, ColorToGray(SystemColorToPrinterColor(0x123456)));
}

TEST(ParaBorderDrawing, BackgroundPaintsNothingWithoutColourOrInBlackAndWhite) {
  const TZTColorMode modes[] = {ztcmColor, ztcmPrinterColor, ztcmGrayScale, ztcmBlackAndWhite, ztcmBlackOnWhite};
  for (TZTColorMode mode : modes) {
    TFillRecorder gi;
    platform::TCanvas canvas;
    TZTBackgroundRect none;
    // A background without a colour shares the recorder with the red one, so a count of 1 means
    // that just one of the two painted.
    none.Draw(Rect(0, 0, 5, 5), &canvas, false, mode, &gi);
    TZTBackgroundRect red;
    red.SetColor(platform::clRed);
    red.Draw(Rect(0, 0, 5, 5), &canvas, true, mode, &gi);
    const bool paints = mode != ztcmBlackAndWhite && mode != ztcmBlackOnWhite;
    EXPECT_EQ(gi.fills.size(), paints ? 1u : 0u) << mode;
  }
}

TEST(ParaBorderDrawing, BackgroundOffsetsWidenTheRectangle) {
  TPpi96 ppi;
  TZTStyle sheet;
  sheet.SetUnits(ztstuTwips);
  TZTBackgroundRect bg;
  bg.BorderOffsets()->SetLeft(15);
  bg.BorderOffsets()->SetTop(30);
  bg.BorderOffsets()->SetRight(1);
  // A negative offset pulls its side inwards, here from 20 to 19.
  bg.BorderOffsets()->SetBottom(-15);
  TRect r = Rect(10, 10, 20, 20);
  bg.PrepareDraw(r, &sheet);
  EXPECT_EQ(r, Rect(9, 8, 21, 19));
  // PrepareDraw changes the rectangle in place, so it has to be reset before the second
  // conversion.
  r = Rect(10, 10, 20, 20);
  bg.PrepareDrawSaD(r, &sheet, TZTScreenAndDevice{96, 96, 192, 96});
  // Device pixels from twips: 15 -> 2 across, 30 -> 2 down, 1 -> 1 (never 0), -15 -> -1.
  EXPECT_EQ(r, Rect(8, 8, 21, 19));
}

// ---- Equality, copying, total width

TEST(ParaBorders, TotalWidthPerStyle) {
  struct Case {
    TZTBorderStyle style;
    TZTStyleLength expected;
  };
  // With width 3 and gap 2, double is 3 + 2 + 3 = 8 and triple 3 * 3 + 2 * 2 = 13. The thick
  // styles have one line of double width: 3 + 2 + 6 = 11, whichever side it is on.
  const Case cases[] = {{ztbNone, 0}, {ztbSingle, 3}, {ztbDouble, 8}, {ztbTriple, 13}, {ztbThickInside, 11},
                        {ztbThickOutside, 11}};
  for (const Case& c : cases) EXPECT_EQ(MakeBorder(c.style, 3, 2)->GetTotalWidth(), c.expected) << c.style;
  EXPECT_EQ(MakeBorder(ztbDouble, 1, 1)->GetTotalWidth(), 3);
}

// Pairs a property with an edit that affects that property alone. The new value must differ from
// what MakeBorder(ztbSingle, 1) gives, or the comparison test would find no difference.
struct TBorderChange {
  TZTParaInfoProperty property;
  std::function<void(TZTBorder&)> change;
};

// Built on the first call and shared by reference afterwards. A border property missing from this
// table is covered neither by the comparison test nor by the full copy test.
const std::vector<TBorderChange>& BorderChanges() {
  static const std::vector<TBorderChange> changes = {
      {ztpiBorder_Style, [](TZTBorder& b) { b.SetStyle(ztbTriple); }},
      {ztpiBorder_Color, [](TZTBorder& b) { b.SetColor(platform::clRed); }},
      {ztpiBorder_Width, [](TZTBorder& b) { b.SetWidth(4); }},
      {ztpiBorder_InternalWidth, [](TZTBorder& b) { b.SetInternalWidth(5); }},
      {ztpiBorder_BO_Left, [](TZTBorder& b) { b.BorderOffsets()->SetLeft(6); }},
      {ztpiBorder_BO_Top, [](TZTBorder& b) { b.BorderOffsets()->SetTop(6); }},
      {ztpiBorder_BO_Right, [](TZTBorder& b) { b.BorderOffsets()->SetRight(6); }},
      {ztpiBorder_BO_Bottom, [](TZTBorder& b) { b.BorderOffsets()->SetBottom(6); }},
      {ztpiBorder_Vis_Left, [](TZTBorder& b) { b.VisibleBorders()->SetLeft(false); }},
      {ztpiBorder_Vis_Top, [](TZTBorder& b) { b.VisibleBorders()->SetTop(false); }},
      {ztpiBorder_Vis_Right, [](TZTBorder& b) { b.VisibleBorders()->SetRight(false); }},
      {ztpiBorder_Vis_Bottom, [](TZTBorder& b) { b.VisibleBorders()->SetBottom(false); }},
  };
  return changes;
}

TEST(ParaBorders, EachBorderPropertyIsComparedUnlessIgnoredAndCopiedWhenNamed) {
  for (const TBorderChange& c : BorderChanges()) {
    auto baseOwner = MakeBorder(ztbSingle, 1), changedOwner = MakeBorder(ztbSingle, 1);
    TZTBorder &base = *baseOwner, &changed = *changedOwner;
    c.change(changed);
    EXPECT_FALSE(base.IsEqual(changed)) << c.property;
    EXPECT_FALSE(base.IsEqual_Para(changed, {}));
    // Ignoring every other property must still reveal the change, and ignoring just this one must
    // hide it. Together they catch a property that is compared under another one's name.
    EXPECT_FALSE(base.IsEqual_Para(changed, ZTAllParaInfoProperties - TZTParaInfoProperties{c.property}));
    EXPECT_TRUE(base.IsEqual_Para(changed, {c.property})) << c.property;
    // Copying only that property makes them equal; copying everything else does not.
    auto otherOwner = MakeBorder(ztbSingle, 1);
    TZTBorder& other = *otherOwner;
    // Copies everything but the changed property, so the target must still equal the unchanged
    // base. The second copy then brings over the one value left.
    other.AssignValidProperties(changed, ZTAllParaInfoProperties - TZTParaInfoProperties{c.property});
    EXPECT_TRUE(other.IsEqual(base)) << c.property;
    other.AssignValidProperties(changed, {c.property});
    EXPECT_TRUE(other.IsEqual(changed)) << c.property;
  }
}

TEST(ParaBorders, EachBackgroundPropertyIsComparedUnlessIgnoredAndCopiedWhenNamed) {
  const std::vector<std::pair<TZTParaInfoProperty, std::function<void(TZTBackgroundRect&)>>> changes = {
      {ztpiBackground_Color, [](TZTBackgroundRect& b) { b.SetColor(0); }},
      {ztpiBackground_BO_Left, [](TZTBackgroundRect& b) { b.BorderOffsets()->SetLeft(2); }},
      {ztpiBackground_BO_Top, [](TZTBackgroundRect& b) { b.BorderOffsets()->SetTop(2); }},
      {ztpiBackground_BO_Right, [](TZTBackgroundRect& b) { b.BorderOffsets()->SetRight(2); }},
      {ztpiBackground_BO_Bottom, [](TZTBackgroundRect& b) { b.BorderOffsets()->SetBottom(2); }},
  };
  for (const auto& [property, change] : changes) {
    TZTBackgroundRect base, changed;
    change(changed);
    EXPECT_FALSE(base.IsEqual(changed)) << property;
    EXPECT_FALSE(base.IsEqual_Para(changed, ZTAllParaInfoProperties - TZTParaInfoProperties{property}));
    EXPECT_TRUE(base.IsEqual_Para(changed, {property})) << property;
    TZTBackgroundRect other;
    other.AssignValidProperties(changed, {property});
    EXPECT_TRUE(other.IsEqual(changed)) << property;
  }
}

TEST(ParaBorders, AssignCopiesEverythingAndRefusesOtherClasses) {
  auto sourceOwner = MakeBorder(ztbThickInside, 7, 3);
  TZTBorder& source = *sourceOwner;
  // Applies the whole table, so the source differs from a new border in each listed property and a
  // copy that skips one is found out. The style and widths given above are overwritten on the way.
  for (const TBorderChange& c : BorderChanges()) c.change(source);
  TZTBorder copy;
  copy.Assign(source);
  EXPECT_TRUE(copy.IsEqual(source));
  TZTBackgroundRect bg;
  EXPECT_THROW(copy.Assign(bg), platform::EConvertError);
  EXPECT_THROW(bg.Assign(copy), platform::EConvertError);
}

TEST(ParaBorders, FourSidedValues) {
  TZTRect r;
  r.SetLeft(1);
  r.SetTop(2);
  r.SetRight(3);
  r.SetBottom(4);
  TRect out;
  r.AssignToRect(out);
  EXPECT_EQ(out, Rect(1, 2, 3, 4));
  out = Rect(5, 0, 5, 0);
  // Works side by side and keeps the larger value: left stays 5 against 1, top rises from 0 to 2.
  r.AssignToRectIfGreater(out);
  EXPECT_EQ(out, Rect(5, 2, 5, 4));
  TZTRect other;
  other.SetAll(9);
  EXPECT_TRUE(r.IsEqualEx(r, false, false, false, false));
  // A true flag leaves that side out of the comparison. Here the bottom sides, 4 and 9, are still
  // compared.
  EXPECT_FALSE(r.IsEqualEx(other, true, true, true, false));
  EXPECT_TRUE(r.IsEqualEx(other, true, true, true, true));
  // The flags have the opposite sense to those of IsEqualEx: true copies the side. The top
  // therefore keeps its 9.
  other.AssignValidProperties(r, true, false, true, false);
  EXPECT_EQ(other.Left(), 1);
  EXPECT_EQ(other.Top(), 9);
  EXPECT_EQ(other.Right(), 3);

  TZTBooleanRect sides(false);
  EXPECT_TRUE(sides.IsAllEqual(false));
  sides.SetValues(true, false, true, false);
  EXPECT_TRUE(sides.IsEqual2(true, false, true, false));
  EXPECT_FALSE(sides.IsAllEqual(true));
  // Without an argument all four sides start as true.
  TZTBooleanRect all;
  EXPECT_TRUE(all.IsAllEqual(true));
  // The two differ at top and bottom, so both have to be ignored for them to count as equal. The
  // next line compares the top again.
  EXPECT_TRUE(sides.IsEqualEx(all, false, true, false, true));
  EXPECT_FALSE(sides.IsEqualEx(all, false, false, false, true));
}

// ---- Similarity

TEST(ParaBorderSimilarity, Scores) {
  struct TBorderCase {
    TZTBorderStyle style;
    TZTStyleLength width;
    bool l = true, t = true, r = true, b = true;
  };
  struct Case {
    const char* name;
    TBorderCase a, b;
    // Divides the points for lengths: 1 for pixels, 15 for twips. It is a whole division per side,
    // so 1000 becomes 66 and 100 becomes 6.
    Integer wht;
    Integer expected;
  };
  // Equal window-text colours: nothing lost, bonus 3000.
  const Integer same = 3000 + 1000 + 1000 + 1000;
  // A side drawn in neither border earns 20000, and one drawn in just one of them costs 20000. A
  // side drawn in both earns 3000 for colour and up to 1000 each for width, gap and style, plus up
  // to 100 for its offset. The last case comes to 9000 - 20000 + 20000 + 200 = 9200.
  const Case cases[] = {
      {"no sides in either", {ztbSingle, 1, false, false, false, false}, {ztbNone, 1}, 1, 80000},
      {"two defaults", {ztbNone, 1}, {ztbNone, 1}, 1, 80000},
      {"equal singles", {ztbSingle, 1}, {ztbSingle, 1}, 1, 4 * same + 4 * 100},
      {"equal singles in twips", {ztbSingle, 1}, {ztbSingle, 1}, 15, 4 * (3000 + 66 + 66 + 1000) + 4 * 6},
      {"top drawn in one only", {ztbSingle, 1, false, true, false, false}, {ztbNone, 1}, 1, -20000 + 3 * 20000},
      // Two sides shared; width 2 against 1: (1 - 1/2) * 1000 = 500; styles differ.
      {"partly shared", {ztbDouble, 2, true, true, false, false}, {ztbSingle, 1, true, true, true, false}, 1,
       2 * (3000 + 500 + 1000) - 20000 + 20000 + 2 * 100},
  };
  const auto make = [](const TBorderCase& c) {
    auto b = MakeBorder(c.style, c.width);
    b->VisibleBorders()->SetValues(c.l, c.t, c.r, c.b);
    return b;
  };
  for (const Case& c : cases) EXPECT_EQ(make(c.a)->SimilarityValue(*make(c.b), c.wht), c.expected) << c.name;
}

TEST(ParaBorderSimilarity, OffsetsCountOnlyOnSidesDrawnInBoth) {
  auto aOwner = MakeBorder(ztbSingle, 1), bOwner = MakeBorder(ztbSingle, 1);
  TZTBorder &a = *aOwner, &b = *bOwner;
  a.BorderOffsets()->SetAll(10);
  b.BorderOffsets()->SetAll(5);
  // The total is 18000 + 150 - 20000 = -1850. The bottom offsets differ too, but add nothing.
  b.VisibleBorders()->SetBottom(false);
  // Three shared sides at (1 - 5/10) * 100 = 50 each, bottom drawn in one only.
  EXPECT_EQ(a.SimilarityValue(b, 1), 3 * 6000 + 3 * 50 - 20000);
}

TEST(ParaBorderSimilarity, BackgroundScores) {
  TZTBackgroundRect a, b;
  EXPECT_EQ(a.SimilarityValue(b, 1), 80000 + 400);
  // The four offsets are summed before dividing, giving 400 / 15 = 26. A border divides side by
  // side and would get 4 * 6 = 24.
  EXPECT_EQ(a.SimilarityValue(b, 15), 80000 + 400 / 15);
  b.SetColor(platform::clRed);
  // A colour in just one of the two loses the 80000 without a further penalty; two very different
  // colours score lower still.
  EXPECT_EQ(a.SimilarityValue(b, 1), 0 + 400);
  a.SetColor(platform::clBlack);
  // Red channel 255 apart: -10000; only red is bright: no bonus.
  EXPECT_EQ(a.SimilarityValue(b, 1), -10000 + 400);
}

TEST(ParaBorderSimilarity, ExtremeValuesDoNotOverflow) {
  auto aOwner = MakeBorder(ztbSingle, 1), bOwner = MakeBorder(ztbSingle, INT_MAX);
  TZTBorder &a = *aOwner, &b = *bOwner;
  a.BorderOffsets()->SetAll(1);
  // The distance from 1 to INT_MIN is 2147483649, which does not fit in a 32-bit Integer. The
  // score has to stop at the lowest value and not wrap round to a good one.
  b.BorderOffsets()->SetAll(INT_MIN);
  b.SetInternalWidth(INT_MIN);
  EXPECT_EQ(a.SimilarityValue(b, 1), INT_MIN);
  TZTBackgroundRect bg1, bg2;
  bg1.BorderOffsets()->SetAll(1);
  bg2.BorderOffsets()->SetAll(INT_MAX);
  // For backgrounds just the sign is checked: offsets this far apart must not come out as a
  // positive score.
  EXPECT_LT(bg1.SimilarityValue(bg2, 1), 0);
}

TEST(ParaBorders, UnitConversionOfBorderAndBackground) {
  TPpi96 ppi;
  TZTStyle sheet;  // pixels
  auto bOwner = MakeBorder(ztbSingle, 2, 1);
  TZTBorder& b = *bOwner;
  b.BorderOffsets()->SetAll(3);
  // The sheet gives the units converted from and the second argument those converted to: 2 pixels
  // become 30 twips.
  b.ConvertToDifferentUnits(&sheet, ztstuTwips);
  EXPECT_EQ(b.Width(), 30);
  EXPECT_EQ(b.InternalWidth(), 15);
  EXPECT_EQ(b.BorderOffsets()->Top(), 45);
  // The sheet is switched separately, so that the way back starts from twips.
  sheet.SetUnits(ztstuTwips);
  b.SetInternalWidth(1);
  b.ConvertToDifferentUnits(&sheet, ztstuPixels);
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.InternalWidth(), 1);  // never 0
  EXPECT_EQ(b.BorderOffsets()->Left(), 3);
  TZTBackgroundRect bg;
  // One twip inwards is a small part of a pixel, yet it becomes -1 and not 0: the sign survives
  // the rounding.
  bg.BorderOffsets()->SetAll(-1);
  bg.ConvertToDifferentUnits(&sheet, ztstuPixels);
  EXPECT_EQ(bg.BorderOffsets()->Bottom(), -1);
}

}  // namespace
}  // namespace zt
