// Length conversions of the style sheet and the search for the next tab stop.
#include <gtest/gtest.h>

#include <string>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"

namespace zt {
namespace {

// Conversions read the process-wide resolution; each test fixes it and puts it back.
class ZTStyleUnits : public ::testing::Test {
 protected:
  // The old values are read before the body sets 96. The sheet is constructed before that too, so
  // these tests count on conversions reading the resolution at the time of each call.
  ZTStyleUnits() : savedPpi_(ZTPixelsPerInch), savedFactor_(CanvasScaleFactor) { ZTPixelsPerInch = 96; }
  // The globals outlive the test, so they are put back here, where it happens even after a failed
  // assertion; otherwise later tests would run at the wrong resolution.
  ~ZTStyleUnits() override {
    ZTPixelsPerInch = savedPpi_;
    CanvasScaleFactor = savedFactor_;
  }
  TZTStyle sheet;

 private:
  Integer savedPpi_, savedFactor_;
};

// At 96 pixels per inch a pixel is 1440 / 96 = 15 twips. So 22 twips are 1.47 pixels and give 1,
// and 23 are 1.53 and give 2. 7 twips would round to 0 but are raised to 1, with the sign kept for
// negative lengths, so a thin line or gap does not vanish. Zero stays zero.
TEST_F(ZTStyleUnits, TwipsToPixelsNeverGiveZeroForALength) {
  sheet.SetUnits(ztstuTwips);
  struct Case {
    Integer twips, pixels;
  };
  const Case cases[] = {{1, 1}, {-1, -1}, {0, 0}, {1440, 96}, {15, 1}, {22, 1}, {23, 2}, {-23, -2}, {7, 1},
                        {2160, 144}};
  for (const Case& c : cases) {
    EXPECT_EQ(sheet.GetAsPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(TZTStyle::TwipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(TZTStyle::GetAsPixelsEx(c.twips, ztstuTwips), c.pixels) << c.twips;
  }
  EXPECT_EQ(sheet.GetAsTwips(37), 37);
  // A point is 20 twips, so 30 twips are 1.5 points.
  EXPECT_DOUBLE_EQ(static_cast<double>(sheet.GetAsPoints(30)), 1.5);
}

// The factor is 1440 / ppi: 15 at 96, 12 at 120 and 20 at 72. Changing the global between rows
// takes effect on the same sheet at once.
TEST_F(ZTStyleUnits, PixelsToTwipsAtTwoResolutions) {
  struct Case {
    Integer ppi, pixels, twips;
  };
  const Case cases[] = {{96, 1, 15}, {120, 1, 12}, {96, 48, 720}, {96, -3, -45}, {120, 5, 60}, {72, 1, 20}};
  for (const Case& c : cases) {
    ZTPixelsPerInch = c.ppi;
    EXPECT_EQ(sheet.GetAsTwips(c.pixels), c.twips) << c.ppi << " " << c.pixels;
    EXPECT_EQ(TZTStyle::PixelsToTwips(c.pixels), c.twips) << c.ppi << " " << c.pixels;
  }
  ZTPixelsPerInch = 96;
  EXPECT_EQ(sheet.GetAsPixels(17), 17);
  // Pixels go to points by 72 / 96, so 4 pixels are 3 points.
  EXPECT_DOUBLE_EQ(static_cast<double>(sheet.GetAsPoints(4)), 3.0);
}

TEST_F(ZTStyleUnits, DevicePixels) {
  // The two device resolutions differ, so mixing up X and Y would show.
  const TZTScreenAndDevice sad{96, 96, 600, 300, 0, 0};
  struct Case {
    TZTStyleUnits units;
    Integer value, x, y;
  };
  // Pixels scale by device over screen: 1 * 600 / 96 = 6.25 gives 6 and 1 * 300 / 96 = 3.125 gives
  // 3. Twips scale by device over 1440: 4 * 600 / 1440 = 1.67 gives 2, while 1 * 600 / 1440 = 0.42
  // is raised to 1.
  const Case cases[] = {
      {ztstuPixels, 0, 0, 0},   {ztstuPixels, 1, 6, 3},   {ztstuPixels, 16, 100, 50},
      {ztstuTwips, 1, 1, 1},    {ztstuTwips, -1, -1, -1}, {ztstuTwips, 1440, 600, 300},
      {ztstuTwips, 0, 0, 0},    {ztstuTwips, 3, 1, 1},    {ztstuTwips, 4, 2, 1},
  };
  for (const Case& c : cases) {
    sheet.SetUnits(c.units);
    EXPECT_EQ(sheet.GetAsDevicePixelsX(c.value, &sad), c.x) << c.units << " " << c.value;
    EXPECT_EQ(sheet.GetAsDevicePixelsY(c.value, &sad), c.y) << c.units << " " << c.value;
  }
  // In pixels a small length may vanish on a coarse device; without a record it is screen pixels.
  const TZTScreenAndDevice coarse{96, 96, 30, 30, 0, 0};
  sheet.SetUnits(ztstuPixels);
  // 1 * 30 / 96 is 0.31 and becomes 0; the minimum of one pixel holds for twips, not for pixels.
  EXPECT_EQ(sheet.GetAsDevicePixelsX(1, &coarse), 0);
  EXPECT_EQ(sheet.GetAsDevicePixelsX(7, nullptr), 7);
  sheet.SetUnits(ztstuTwips);
  EXPECT_EQ(sheet.GetAsDevicePixelsX(1, nullptr), 1);
  // A record without screen resolution is no valid input; it must not crash.
  const TZTScreenAndDevice broken{0, 0, 600, 600, 0, 0};
  sheet.SetUnits(ztstuPixels);
  // The length comes back unscaled, since scaling would divide by the screen resolution of 0.
  EXPECT_EQ(sheet.GetAsDevicePixelsX(5, &broken), 5);
}

TEST_F(ZTStyleUnits, UnitsOfTheSheetAndOtherUnits) {
  struct Case {
    TZTStyleUnits sheetUnits;
    Integer value;
    TZTStyleUnits other;
    // The same number is read in two ways: asOther takes it in the sheet's unit, fromOther in the
    // other unit. With a sheet in twips, 720 twips are 48 pixels, and 720 pixels are 10800 twips.
    Integer asOther, fromOther;
  };
  const Case cases[] = {
      {ztstuPixels, 48, ztstuTwips, 720, 3},  // 48 twips are 3.2 pixels
      {ztstuPixels, 48, ztstuPixels, 48, 48},
      {ztstuTwips, 720, ztstuPixels, 48, 10800},
      {ztstuTwips, 10, ztstuPixels, 1, 150},
      {ztstuTwips, 10, ztstuTwips, 10, 10},
  };
  for (const Case& c : cases) {
    sheet.SetUnits(c.sheetUnits);
    EXPECT_EQ(sheet.GetAsDifferentUnits(c.value, c.other), c.asOther) << c.sheetUnits << " " << c.value;
    EXPECT_EQ(sheet.DifferentUnitsToUnits(c.value, c.other), c.fromOther) << c.sheetUnits << " " << c.value;
  }
  sheet.SetUnits(ztstuTwips);
  EXPECT_EQ(sheet.TwipsToUnits(5), 5);
  EXPECT_EQ(sheet.PixelsToUnits(2), 30);
  sheet.SetUnits(ztstuPixels);
  EXPECT_EQ(sheet.TwipsToUnits(5), 1);  // never 0
  EXPECT_EQ(sheet.PixelsToUnits(2), 2);
  EXPECT_EQ(TZTStyle::TwipsToUnitsEx(-5, ztstuPixels), -1);
  EXPECT_EQ(TZTStyle::PixelsToUnitsEx(2, ztstuTwips), 30);
  // Without a sheet a value is taken to be in the other unit.
  EXPECT_EQ(ZTGetAsDifferentUnits(nullptr, 48, ztstuTwips), 720);
  EXPECT_EQ(ZTGetAsDifferentUnits(nullptr, 720, ztstuPixels), 48);
  EXPECT_EQ(ZTGetAsDifferentUnits(&sheet, 48, ztstuTwips), 720);
}

// Fractions are kept on the way to page units and rounded on the way back to whole numbers.
TEST_F(ZTStyleUnits, PageLevelUnits) {
  // Pixels to pixels keeps the number; everything else goes through twips.
  sheet.SetUnits(ztstuPixels);
  EXPECT_DOUBLE_EQ(static_cast<double>(sheet.GetAsZTUnits(37, ztuPixels)), 37.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(sheet.GetAsZTUnits(96, ztuInches)), 1.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(sheet.GetAsZTUnits(96, ztuPoints)), 72.0);
  EXPECT_EQ(sheet.ZTUnitsToUnits(36.5L, ztuPixels), 36);  // half to even
  EXPECT_EQ(sheet.ZTUnitsToUnits(1.0L, ztuInches), 96);
  sheet.SetUnits(ztstuTwips);
  EXPECT_DOUBLE_EQ(static_cast<double>(sheet.GetAsZTUnits(1440, ztuPixels)), 96.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(sheet.GetAsZTUnits(720, ztuInches)), 0.5);
  // 2.54 centimetres are one inch, hence 1440 twips.
  EXPECT_EQ(sheet.ZTUnitsToUnits(2.54L, ztuCentimeters), 1440);
  EXPECT_EQ(sheet.ZTUnitsToUnits(10, ztuPixels), 150);
  // Again half to even: 2.5 becomes 2, where rounding halves up would give 3.
  EXPECT_EQ(TZTStyle::ZTUnitsToPixels(2.5L, ztuPixels), 2);
  EXPECT_EQ(TZTStyle::ZTUnitsToPixels(0.5L, ztuInches), 48);
  EXPECT_DOUBLE_EQ(static_cast<double>(TZTStyle::PixelsToZTUnits(48, ztuInches)), 0.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(TZTStyle::PixelsToZTUnits(48, ztuPixels)), 48.0);
}

// Halves go to the even neighbour: 1.5 and 2.5 both give 2, and 3.5 gives 4. With the flag off the
// value passes unchanged in both functions.
TEST_F(ZTStyleUnits, CanvasScale) {
  CanvasScaleFactor = 100;
  struct Case {
    Integer value, divided;
  };
  const Case cases[] = {{150, 2}, {250, 2}, {350, 4}, {149, 1}, {-150, -2}, {0, 0}, {1234, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(DivideByCanvasScale(c.value, true), c.divided) << c.value;
    EXPECT_EQ(DivideByCanvasScale(c.value, false), c.value) << c.value;
  }
  // The product does not fit in 32 bits, so the multiplication has to be done in 64.
  EXPECT_EQ(MultiplyByCanvasScale(30000000, true), 3000000000LL);
  EXPECT_EQ(MultiplyByCanvasScale(7, false), 7);
}

// Lengths in the styles carry no unit of their own, so the sheet's unit and all its styles must
// change together. At 15 twips per pixel 48 becomes 720, 16 becomes 240 and 96 becomes 1440.
TEST_F(ZTStyleUnits, ConvertingTheSheetConvertsItsStyles) {
  sheet.TextStyles()->Items(1)->SetCharSpacing(2);
  TParaInfo* para = sheet.ParaStyles()->Items(1);
  para->SetLeftIndent(48);
  para->SetSpaceBefore(16);
  para->SetLineSpacingType(ztlsPercent);
  // A percentage is not a length, so the conversion must leave 150 as it is.
  para->SetLineSpacing(150);
  para->Tabs()->Add()->SetPosition(96);
  TZTListLevel* level = sheet.ListStyles()->Add()->Levels().Add();
  level->SetLeftIndent(24);
  // Error styles made before the conversion convert with it.
  TParaInfo* errPara = sheet.ParaStyles()->Items(-1);
  const Integer errIndent = errPara->LeftIndent();  // 3 pixels

  sheet.ConvertToTwips();
  EXPECT_EQ(sheet.Units(), ztstuTwips);
  EXPECT_EQ(sheet.DefTabWidth(), 720);
  EXPECT_EQ(sheet.TextStyles()->Items(1)->CharSpacing(), 30);
  EXPECT_EQ(para->LeftIndent(), 720);
  EXPECT_EQ(para->SpaceBefore(), 240);
  EXPECT_EQ(para->LineSpacing(), 150);
  EXPECT_EQ(para->Tabs()->Items(0)->Position(), 1440);
  EXPECT_EQ(level->LeftIndent(), 360);
  EXPECT_EQ(errPara->LeftIndent(), errIndent * 15);

  // A second conversion without a check of the current unit would turn 720 into 10800.
  sheet.ConvertToTwips();  // already twips: nothing changes
  EXPECT_EQ(sheet.DefTabWidth(), 720);

  // The twips are whole multiples of 15, so the way back gives the first values exactly; other
  // values could lose a fraction in rounding.
  sheet.ConvertToPixels();
  EXPECT_EQ(sheet.Units(), ztstuPixels);
  EXPECT_EQ(sheet.DefTabWidth(), 48);
  EXPECT_EQ(para->LeftIndent(), 48);
  EXPECT_EQ(para->Tabs()->Items(0)->Position(), 96);
  EXPECT_EQ(level->LeftIndent(), 24);
  EXPECT_EQ(errPara->LeftIndent(), errIndent);
}

// ---- GetNextTab

struct TabCase {
  const char* what;
  std::vector<Integer> stops;  // positions in pixels (the last gets leader "." and right alignment)
  TZTBiDiMode direction;
  // x and the margin are device pixels; the tests run at equal resolutions, so they can be read as
  // screen pixels.
  Integer x, leftIndent, rightIndent, leftMargin;
  Integer position;
  TZTTabAlign align;
  bool leader;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base next to the one from ZTStyleUnits.
class ZTStyleNextTab : public ZTStyleUnits, public ::testing::WithParamInterface<TabCase> {};

// A stop must lie beyond x to count, so with stops at 20 and 100 an x of 20 gives 100. While x is
// before the indent, the indent acts as a stop without leader. After the last own stop the default
// ones follow, at multiples of DefTabWidth: from 100 the next is 144.
TEST_P(ZTStyleNextTab, FindsTheStop) {
  const TabCase& c = GetParam();
  TParaInfo* para = sheet.ParaStyles()->Items(0);
  for (std::size_t i = 0; i < c.stops.size(); ++i) {
    TZTTabInfo* tab = para->Tabs()->Add();
    tab->SetPosition(c.stops[i]);
    if (i + 1 == c.stops.size()) {
      tab->SetAlign(zttaRight);
      tab->SetLeader(".");
    }
  }
  const TZTScreenAndDevice sad{96, 96, 96, 96, c.leftMargin, 0};
  // The outputs start with values that no case expects, so one that GetNextTab fails to set is
  // noticed.
  Integer position = -999;
  std::string leader = "x";
  TZTTabAlign align = zttaCenter;
  sheet.GetNextTab(0, c.x, sad, position, leader, align, c.direction, c.leftIndent, c.rightIndent);
  EXPECT_EQ(position, c.position);
  EXPECT_EQ(align, c.align);
  EXPECT_EQ(leader, c.leader ? "." : "");
}

// The margin moves the stops: 20 with margin 10 is at 30, and the default stops are at 58 and 106.
// Right to left, x is shifted by the right indent less the left and the result is shifted back.
// For x 40 with indents 10 and 20 the search starts at 50, finds 96 and returns 86.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZTStyleNextTab,
    ::testing::Values(
        TabCase{"default stops, on a stop", {}, ztbdUnspecified, 48, 0, 0, 0, 96, zttaLeft, false},
        TabCase{"default stops, before a stop", {}, ztbdUnspecified, 47, 0, 0, 0, 48, zttaLeft, false},
        TabCase{"default stops, at 0", {}, ztbdUnspecified, 0, 0, 0, 0, 48, zttaLeft, false},
        TabCase{"hanging indent, no stops", {}, ztbdUnspecified, 10, 30, 0, 0, 30, zttaLeft, false},
        TabCase{"hanging indent before the first stop", {100}, ztbdUnspecified, 10, 30, 0, 0, 30, zttaLeft, false},
        TabCase{"indent passed, next stop", {100}, ztbdUnspecified, 40, 30, 0, 0, 100, zttaRight, true},
        TabCase{"first stop", {20, 100}, ztbdUnspecified, 5, 0, 0, 0, 20, zttaLeft, false},
        TabCase{"second stop", {20, 100}, ztbdUnspecified, 20, 0, 0, 0, 100, zttaRight, true},
        TabCase{"past the stops", {20, 100}, ztbdUnspecified, 100, 0, 0, 0, 144, zttaLeft, false},
        TabCase{"margin", {20}, ztbdUnspecified, 15, 0, 0, 10, 30, zttaRight, true},
        TabCase{"margin, default stops", {}, ztbdUnspecified, 60, 0, 0, 10, 106, zttaLeft, false},
        TabCase{"stop left of the indent", {10}, ztbdUnspecified, 12, 30, 0, 0, 30, zttaLeft, false},
        // Right to left: x is measured from the right indent's side.
        TabCase{"rtl default stops", {}, ztbdRightToLeft, 48, 0, 0, 0, 96, zttaLeft, false},
        TabCase{"rtl indents shift x and the result", {}, ztbdRightToLeft, 40, 10, 20, 0, 86, zttaLeft, false},
        TabCase{"rtl implicit stop at the right indent", {100}, ztbdRightToLeft, 5, 10, 30, 0, 10, zttaLeft, false},
        TabCase{"rtl stop", {100}, ztbdRightToLeft, 50, 10, 30, 0, 80, zttaRight, true},
        TabCase{"left to right given", {}, ztbdLeftToRight, 47, 10, 20, 0, 48, zttaLeft, false}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(ZTStyleUnits, NextTabTakesTheParagraphDirectionWhenNoneIsGiven) {
  TParaInfo* para = sheet.ParaStyles()->Items(0);
  para->SetBiDiMode(ztbdRightToLeft);
  const TZTScreenAndDevice sad{96, 96, 96, 96, 0, 0};
  Integer position = 0;
  std::string leader;
  TZTTabAlign align = zttaLeft;
  sheet.GetNextTab(0, 40, sad, position, leader, align, ztbdUnspecified, 10, 20);
  EXPECT_EQ(position, 86);  // as the right-to-left case above
  // A direction given by the caller wins over the paragraph's: there is no shift, x 40 is past the
  // indent of 10, and the next default stop is 48.
  sheet.GetNextTab(0, 40, sad, position, leader, align, ztbdLeftToRight, 10, 20);
  EXPECT_EQ(position, 48);
}

// The default width is converted from the sheet's unit to device pixels: 720 * 600 / 1440 = 300.
// As x is exactly on that stop, the next one, 600, is taken.
TEST_F(ZTStyleUnits, NextTabOnADeviceAndInTwips) {
  sheet.ConvertToTwips();  // DefTabWidth 720
  const TZTScreenAndDevice sad{96, 96, 600, 600, 0, 0};
  Integer position = 0;
  std::string leader;
  TZTTabAlign align = zttaLeft;
  sheet.GetNextTab(0, 300, sad, position, leader, align, ztbdUnspecified, 0, 0);
  EXPECT_EQ(position, 600);  // 720 twips are 300 device pixels
  // A default tab width that converts to nothing counts as one pixel.
  sheet.SetDefTabWidth(0);
  sheet.GetNextTab(0, 300, sad, position, leader, align, ztbdUnspecified, 0, 0);
  // With a width of 0 no stop would lie beyond x; steps of one pixel give 301, so a tab still
  // moves forward.
  EXPECT_EQ(position, 301);
}

}  // namespace
}  // namespace zt
