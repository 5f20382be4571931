// The page-format table: every named format converted to every unit and recognised back, the
// exact sizes of a few, the formats that share a size, and the page a user gets for a format in
// either orientation.
#include <gtest/gtest.h>

#include <string>

#include "pageeditor/page_formats.h"
#include "tests/pageeditor/nimbara_fixture.h"

namespace nmb {
namespace {

using zt::TZTUnits;

constexpr TZTUnits AllUnits[] = {zt::ztuInches, zt::ztuCentimeters, zt::ztuMillimeters,
                                 zt::ztuPicas,  zt::ztuPixels,      zt::ztuPoints};

// Formats whose size an earlier format has: they are recognised as that one.
TNMBPageFormat RecognisedAs(TNMBPageFormat f) {
  switch (f) {
    case nmbfmTabloid: return nmbfmLedger;
    case nmbfmFolio: return nmbfmFoolscap;
    case nmbfmMonarch: return nmbfmExecutive;
    case nmbfmHalfPost: return nmbfmSheet;
    case nmbfmANSI_A: return nmbfmLetter;
    case nmbfmANSI_B: return nmbfmLedger;
    default: return f;
  }
}

TEST(PageFormats, EveryFormatInEveryUnitIsRecognisedBackAsAPortraitPair) {
  for (Integer i = nmbfmCustom + 1; i < NMBPageFormatCount; ++i) {
    const auto f = static_cast<TNMBPageFormat>(i);
    for (TZTUnits u : AllUnits) {
      TZTLength w = 0, h = 0;
      ASSERT_TRUE(PageFormatSize(f, u, w, h)) << PageFormatName(f);
      EXPECT_LE(w, h) << PageFormatName(f) << " is not portrait";
      EXPECT_EQ(ConvertPageSizeToPageFormat(u, w, h), RecognisedAs(f)) << PageFormatName(f) << " in unit " << u;
    }
  }
}

struct SizeCase {
  TNMBPageFormat format;
  TZTUnits units;
  double width, height;
};

TEST(PageFormats, SizesConvertWithTheUnitsPerInch) {
  const SizeCase cases[] = {
      {nmbfmA4, zt::ztuMillimeters, 210, 297},
      {nmbfmA4, zt::ztuInches, 210 / 25.4, 297 / 25.4},
      {nmbfmA4, zt::ztuPixels, 210 * 96 / 25.4, 297 * 96 / 25.4},
      {nmbfmA4, zt::ztuPoints, 210 * 72 / 25.4, 297 * 72 / 25.4},
      {nmbfmLetter, zt::ztuCentimeters, 21.6, 27.9},
      {nmbfmLegal, zt::ztuPicas, 216 * 6 / 25.4, 356 * 6 / 25.4},
      {nmbfmQuadDemy, zt::ztuMillimeters, 889, 1143},
      {nmbfmANSI_C, zt::ztuMillimeters, 432, 559},
      {nmbfmArch_E1, zt::ztuMillimeters, 762, 1067},
      {nmbfmInternationalBusinessCard, zt::ztuMillimeters, 53.98, 85.6},
      {nmbfmJISB12, zt::ztuMillimeters, 16, 22},
  };
  for (const SizeCase& c : cases) {
    TZTLength w = 0, h = 0;
    ASSERT_TRUE(PageFormatSize(c.format, c.units, w, h));
    EXPECT_NEAR(static_cast<double>(w), c.width, 1e-9) << PageFormatName(c.format);
    EXPECT_NEAR(static_cast<double>(h), c.height, 1e-9) << PageFormatName(c.format);
  }
}

TEST(PageFormats, SizesNearAFormatAndUnknownSizes) {
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 215.4L, 355.4L), nmbfmLegal);
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 54, 86), nmbfmInternationalBusinessCard);
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 210.4L, 296.6L), nmbfmA4);
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 297, 210), nmbfmCustom);
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 100, 100), nmbfmCustom);
  TZTLength w = -1, h = -1;
  EXPECT_FALSE(PageFormatSize(nmbfmCustom, zt::ztuMillimeters, w, h));
  EXPECT_EQ(w, -1);
  EXPECT_EQ(PageFormatName(nmbfmArch_E1), "nmbfmArch_E1");
}

struct OrientedPageCase {
  TNMBPageFormat format;
  zt::TPrinterOrientation orientation;
  double width, height;  // millimetres
};

using test::NimbaraTest;

// The table keeps every size as a portrait pair, so a portrait page is never wider than high and
// a landscape page is the same sheet turned. Quad Demy is 35 x 45 inches.
TEST_F(NimbaraTest, AFormatGivesAPortraitOrALandscapePageAsTheOrientationSays) {
  const OrientedPageCase cases[] = {
      {nmbfmANSI_A, zt::poPortrait, 216, 279},     {nmbfmANSI_A, zt::poLandscape, 279, 216},
      {nmbfmArch_A, zt::poPortrait, 229, 305},     {nmbfmArch_A, zt::poLandscape, 305, 229},
      {nmbfmQuadDemy, zt::poPortrait, 889, 1143},  {nmbfmQuadDemy, zt::poLandscape, 1143, 889},
  };
  TNMBPageProperty& page = edit->PageProperty();
  for (const OrientedPageCase& c : cases) {
    SCOPED_TRACE(std::string(PageFormatName(c.format)) + (c.orientation == zt::poPortrait ? " portrait" : " landscape"));
    page.SetOrientation(c.orientation);
    page.SetPageFormat(c.format);
    EXPECT_EQ(page.PageWidth(), c.width);
    EXPECT_EQ(page.PageHeight(), c.height);
    EXPECT_EQ(page.PageFormat(), c.format);
  }
}

}  // namespace
}  // namespace nmb
