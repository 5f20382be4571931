// The page-format table: every named format converted to every unit and recognised back, the
// sizes of the formats defined in inches exactly as their standards give them, the formats that
// share a size, and the page a user gets for a format in either orientation.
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
      {nmbfmLetter, zt::ztuCentimeters, 21.59, 27.94},
      {nmbfmLetter, zt::ztuPoints, 612, 792},
      {nmbfmLegal, zt::ztuPicas, 51, 84},
      {nmbfmQuadDemy, zt::ztuMillimeters, 889, 1143},
      {nmbfmANSI_C, zt::ztuMillimeters, 431.8, 558.8},
      {nmbfmArch_E1, zt::ztuMillimeters, 762, 1066.8},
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

// The formats their standards define in inches, with those inches: a whole-millimetre size would
// put a Letter page 1.5 points short of 11 inches.
TEST(PageFormats, FormatsDefinedInInchesAreExact) {
  struct InchCase {
    TNMBPageFormat format;
    double width, height;  // inches
  };
  const InchCase cases[] = {
      {nmbfmLetter, 8.5, 11},          {nmbfmLegal, 8.5, 14},          {nmbfmLedger, 11, 17},
      {nmbfmTabloid, 11, 17},          {nmbfmStatement, 5.5, 8.5},     {nmbfmQuarto, 8, 10},
      {nmbfmFoolscap, 8, 13},          {nmbfmFolio, 8, 13},            {nmbfmExecutive, 7.25, 10.5},
      {nmbfmMonarch, 7.25, 10.5},      {nmbfmGovernmentLetter, 8, 10.5}, {nmbfmPost, 15.5, 19.25},
      {nmbfmCrown, 15, 20},            {nmbfmLargePost, 16.5, 21},     {nmbfmDemy, 17.5, 22.5},
      {nmbfmMedium, 18, 23},           {nmbfmRoyal, 20, 25},           {nmbfmElephant, 23, 28},
      {nmbfmDoubleDemy, 22.5, 35},     {nmbfmQuadDemy, 35, 45},        {nmbfmIndexCard3_5, 3, 5},
      {nmbfmIndexCard4_6, 4, 6},       {nmbfmIndexCard5_8, 5, 8},      {nmbfmUSBusinessCard, 2, 3.5},
      {nmbfmEmperor, 48, 72},          {nmbfmAntiquarian, 31, 53},     {nmbfmGrandEagle, 28.75, 42},
      {nmbfmDoubleElephant, 26.75, 40}, {nmbfmAtlas, 26, 34},          {nmbfmColombier, 23.5, 34.5},
      {nmbfmImperial, 22, 30},         {nmbfmDoubleLargePost, 21, 33}, {nmbfmPrincess, 21.5, 28},
      {nmbfmCartridge, 21, 26},        {nmbfmSheet, 19.5, 23.5},       {nmbfmHalfPost, 19.5, 23.5},
      {nmbfmDoublePost, 19, 30},       {nmbfmSuperRoyal, 19, 27},      {nmbfmCopyDraught, 16, 20},
      {nmbfmPinchedPost, 14.75, 18.5}, {nmbfmSmallFoolscap, 13.25, 16.5}, {nmbfmBrief, 13.5, 16},
      {nmbfmPott, 12.5, 15},           {nmbfmANSI_A, 8.5, 11},         {nmbfmANSI_B, 11, 17},
      {nmbfmANSI_C, 17, 22},           {nmbfmANSI_D, 22, 34},          {nmbfmANSI_E, 34, 44},
      {nmbfmArch_A, 9, 12},            {nmbfmArch_B, 12, 18},          {nmbfmArch_C, 18, 24},
      {nmbfmArch_D, 24, 36},           {nmbfmArch_E, 36, 48},          {nmbfmArch_E1, 30, 42},
  };
  for (const InchCase& c : cases) {
    TZTLength w = 0, h = 0;
    ASSERT_TRUE(PageFormatSize(c.format, zt::ztuInches, w, h));
    EXPECT_NEAR(static_cast<double>(w), c.width, 1e-9) << PageFormatName(c.format);
    EXPECT_NEAR(static_cast<double>(h), c.height, 1e-9) << PageFormatName(c.format);
  }
}

TEST(PageFormats, SizesNearAFormatAndUnknownSizes) {
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 215.4L, 355.4L), nmbfmLegal);
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 54, 86), nmbfmInternationalBusinessCard);
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 210.4L, 296.6L), nmbfmA4);
  // Within half a millimetre of a size of fractions of a millimetre: RTF's Letter in twips, and
  // Demy's 444.5 x 571.5 from either side.
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuInches, 12240.0L / 1440, 15840.0L / 1440), nmbfmLetter);
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 216, 279), nmbfmLetter);
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 444, 572), nmbfmDemy);
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 445, 571), nmbfmDemy);
  EXPECT_EQ(ConvertPageSizeToPageFormat(zt::ztuMillimeters, 215.9L, 280), nmbfmCustom);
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
      {nmbfmANSI_A, zt::poPortrait, 215.9, 279.4},  {nmbfmANSI_A, zt::poLandscape, 279.4, 215.9},
      {nmbfmArch_A, zt::poPortrait, 228.6, 304.8},  {nmbfmArch_A, zt::poLandscape, 304.8, 228.6},
      {nmbfmQuadDemy, zt::poPortrait, 889, 1143},  {nmbfmQuadDemy, zt::poLandscape, 1143, 889},
  };
  TNMBPageProperty& page = edit->PageProperty();
  for (const OrientedPageCase& c : cases) {
    SCOPED_TRACE(std::string(PageFormatName(c.format)) + (c.orientation == zt::poPortrait ? " portrait" : " landscape"));
    page.SetOrientation(c.orientation);
    page.SetPageFormat(c.format);
    EXPECT_NEAR(static_cast<double>(page.PageWidth()), c.width, 1e-9);
    EXPECT_NEAR(static_cast<double>(page.PageHeight()), c.height, 1e-9);
    EXPECT_EQ(page.PageFormat(), c.format);
  }
}

}  // namespace
}  // namespace nmb
