/*
 * Holds the paper sizes as one table in millimetres, indexed directly by the format enumeration,
 * and answers lookups in both directions. Going from a format to its name or size is a range check
 * and an array access, followed by a unit conversion when asked for. Going from a size to a format
 * converts both sides to millimetres and scans the table for the first row close enough. All
 * conversions go through the count of units in an inch. The rows must stay in step with the
 * enumeration, because a misplaced row compiles and simply gives the wrong name and size.
 */
#include "pageeditor/page_formats.h"

#include <cmath>

#include "platform/rtl/sysutils.h"

namespace nmb {

namespace {

struct TPageFormatRow {
  // PageFormatName returns a view of this text without copying it, which stays valid because the
  // rows point to string literals.
  const char* name;
  TZTLength width, height;  // millimetres, portrait
};

// A side its standard gives in inches, in millimetres.
constexpr TZTLength Inches(long double inches) { return inches * 25.4L; }

// In enumeration order; every size as its standard gives it, in millimetres (the ISO, JIS and
// PA series, F4, A0a, the ID-1 business card) or in inches (the North American and traditional
// British sizes). Quad Demy is 35 x 45 inches; the ANSI and Arch sizes are portrait pairs like
// every other row.
constexpr TPageFormatRow PageFormats[NMBPageFormatCount] = {
    {"nmbfmCustom", 0, 0},
    {"nmbfm4A0", 1682, 2378},
    {"nmbfm2A0", 1189, 1682},
    {"nmbfmA0", 841, 1189},
    {"nmbfmA1", 594, 841},
    {"nmbfmA2", 420, 594},
    {"nmbfmA3", 297, 420},
    {"nmbfmA4", 210, 297},
    {"nmbfmA5", 148, 210},
    {"nmbfmA6", 105, 148},
    {"nmbfmA7", 74, 105},
    {"nmbfmA8", 52, 74},
    {"nmbfmA9", 37, 52},
    {"nmbfmA10", 26, 37},
    {"nmbfmB0", 1000, 1414},
    {"nmbfmB1", 707, 1000},
    {"nmbfmB2", 500, 707},
    {"nmbfmB3", 353, 500},
    {"nmbfmB4", 250, 353},
    {"nmbfmB5", 176, 250},
    {"nmbfmB6", 125, 176},
    {"nmbfmB7", 88, 125},
    {"nmbfmB8", 62, 88},
    {"nmbfmB9", 44, 62},
    {"nmbfmB10", 31, 44},
    {"nmbfmC0", 917, 1297},
    {"nmbfmC1", 648, 917},
    {"nmbfmC2", 458, 648},
    {"nmbfmC3", 324, 458},
    {"nmbfmC4", 229, 324},
    {"nmbfmC5", 162, 229},
    {"nmbfmC6", 114, 162},
    {"nmbfmC7", 81, 114},
    {"nmbfmC8", 57, 81},
    {"nmbfmC9", 40, 57},
    {"nmbfmC10", 28, 40},
    {"nmbfmLetter", Inches(8.5), Inches(11)},
    {"nmbfmLegal", Inches(8.5), Inches(14)},
    {"nmbfmLedger", Inches(11), Inches(17)},
    {"nmbfmTabloid", Inches(11), Inches(17)},
    {"nmbfmStatement", Inches(5.5), Inches(8.5)},
    {"nmbfmQuarto", Inches(8), Inches(10)},
    {"nmbfmFoolscap", Inches(8), Inches(13)},
    {"nmbfmFolio", Inches(8), Inches(13)},
    {"nmbfmExecutive", Inches(7.25), Inches(10.5)},
    {"nmbfmMonarch", Inches(7.25), Inches(10.5)},
    {"nmbfmGovernmentLetter", Inches(8), Inches(10.5)},
    {"nmbfmPost", Inches(15.5), Inches(19.25)},
    {"nmbfmCrown", Inches(15), Inches(20)},
    {"nmbfmLargePost", Inches(16.5), Inches(21)},
    {"nmbfmDemy", Inches(17.5), Inches(22.5)},
    {"nmbfmMedium", Inches(18), Inches(23)},
    {"nmbfmRoyal", Inches(20), Inches(25)},
    {"nmbfmElephant", Inches(23), Inches(28)},
    {"nmbfmDoubleDemy", Inches(22.5), Inches(35)},
    {"nmbfmQuadDemy", Inches(35), Inches(45)},
    {"nmbfmIndexCard3_5", Inches(3), Inches(5)},
    {"nmbfmIndexCard4_6", Inches(4), Inches(6)},
    {"nmbfmIndexCard5_8", Inches(5), Inches(8)},
    {"nmbfmInternationalBusinessCard", 53.98L, 85.6L},
    {"nmbfmUSBusinessCard", Inches(2), Inches(3.5)},
    {"nmbfmEmperor", Inches(48), Inches(72)},
    {"nmbfmAntiquarian", Inches(31), Inches(53)},
    {"nmbfmGrandEagle", Inches(28.75), Inches(42)},
    {"nmbfmDoubleElephant", Inches(26.75), Inches(40)},
    {"nmbfmAtlas", Inches(26), Inches(34)},
    {"nmbfmColombier", Inches(23.5), Inches(34.5)},
    {"nmbfmImperial", Inches(22), Inches(30)},
    {"nmbfmDoubleLargePost", Inches(21), Inches(33)},
    {"nmbfmPrincess", Inches(21.5), Inches(28)},
    {"nmbfmCartridge", Inches(21), Inches(26)},
    {"nmbfmSheet", Inches(19.5), Inches(23.5)},
    {"nmbfmHalfPost", Inches(19.5), Inches(23.5)},
    {"nmbfmDoublePost", Inches(19), Inches(30)},
    {"nmbfmSuperRoyal", Inches(19), Inches(27)},
    {"nmbfmCopyDraught", Inches(16), Inches(20)},
    {"nmbfmPinchedPost", Inches(14.75), Inches(18.5)},
    {"nmbfmSmallFoolscap", Inches(13.25), Inches(16.5)},
    {"nmbfmBrief", Inches(13.5), Inches(16)},
    {"nmbfmPott", Inches(12.5), Inches(15)},
    {"nmbfmPA0", 840, 1120},
    {"nmbfmPA1", 560, 840},
    {"nmbfmPA2", 420, 560},
    {"nmbfmPA3", 280, 420},
    {"nmbfmPA4", 210, 280},
    {"nmbfmPA5", 140, 210},
    {"nmbfmPA6", 105, 140},
    {"nmbfmPA7", 70, 105},
    {"nmbfmPA8", 52, 70},
    {"nmbfmPA9", 35, 52},
    {"nmbfmPA10", 26, 35},
    {"nmbfmF4", 210, 330},
    {"nmbfmA0a", 1000, 1370},
    {"nmbfmJISB0", 1030, 1456},
    {"nmbfmJISB1", 728, 1030},
    {"nmbfmJISB2", 515, 728},
    {"nmbfmJISB3", 364, 515},
    {"nmbfmJISB4", 257, 364},
    {"nmbfmJISB5", 182, 257},
    {"nmbfmJISB6", 128, 182},
    {"nmbfmJISB7", 91, 128},
    {"nmbfmJISB8", 64, 91},
    {"nmbfmJISB9", 45, 64},
    {"nmbfmJISB10", 32, 45},
    {"nmbfmJISB11", 22, 32},
    {"nmbfmJISB12", 16, 22},
    {"nmbfmANSI_A", Inches(8.5), Inches(11)},
    {"nmbfmANSI_B", Inches(11), Inches(17)},
    {"nmbfmANSI_C", Inches(17), Inches(22)},
    {"nmbfmANSI_D", Inches(22), Inches(34)},
    {"nmbfmANSI_E", Inches(34), Inches(44)},
    {"nmbfmArch_A", Inches(9), Inches(12)},
    {"nmbfmArch_B", Inches(12), Inches(18)},
    {"nmbfmArch_C", Inches(18), Inches(24)},
    {"nmbfmArch_D", Inches(24), Inches(36)},
    {"nmbfmArch_E", Inches(36), Inches(48)},
    {"nmbfmArch_E1", Inches(30), Inches(42)},
};

}  // namespace

// The long double literals keep the ratios at the precision of Extended; plain double ones would
// bring in a rounding error before the conversion starts.
Extended UnitsPerInchH(TZTUnits units) {
  switch (units) {
    case zt::ztuInches: return 1;
    case zt::ztuCentimeters: return 2.54L;
    case zt::ztuMillimeters: return 25.4L;
    case zt::ztuPicas: return 6;
    case zt::ztuPixels: return 96;
    case zt::ztuPoints: return 72;
  }
  // Reached when `units` holds none of the values above; such a length is treated as inches.
  return 1;
}

// ConvertLength uses the horizontal count for heights as well, so giving this a value of its own
// would make PageFormatSize and ConvertPageSizeToPageFormat disagree on heights.
Extended UnitsPerInchV(TZTUnits units) { return UnitsPerInchH(units); }

TZTLength ConvertLength(TZTLength value, TZTUnits from, TZTUnits to) {
  // Equal units return the value untouched, free of the rounding that a multiplication and a
  // division could add.
  if (from == to) return value;
  // For 36 points to millimetres this is 36 * 25.4 / 72 = 12.7. The result is not rounded to whole
  // units.
  return value * UnitsPerInchH(to) / UnitsPerInchH(from);
}

std::string_view PageFormatName(TNMBPageFormat format) {
  // nmbfmCustom passes this check and has a name, unlike in the size lookups. A value outside the
  // table gives an empty view whose data() is null, so it must not be used as a C string.
  if (format < 0 || format >= NMBPageFormatCount) return {};
  return PageFormats[format].name;
}

bool PageFormatSizeMM(TNMBPageFormat format, TZTLength& width, TZTLength& height) {
  // The comparison with nmbfmCustom also turns away negative values, which would index before the
  // table. The custom row holds 0 x 0, so it is refused instead of being reported as a size.
  if (format <= nmbfmCustom || format >= NMBPageFormatCount) return false;
  width = PageFormats[format].width;
  height = PageFormats[format].height;
  return true;
}

bool PageFormatSize(TNMBPageFormat format, TZTUnits units, TZTLength& width, TZTLength& height) {
  TZTLength w = 0, h = 0;
  // The size goes into locals first, leaving the caller's width and height as they were on
  // failure.
  if (!PageFormatSizeMM(format, w, h)) return false;
  // Letter in points gives 215.9 * 72 / 25.4 = 612 wide and 792 high. A4 in pixels is about 793.7
  // wide, and any rounding is left to the caller.
  width = w * UnitsPerInchH(units) / UnitsPerInchH(zt::ztuMillimeters);
  height = h * UnitsPerInchV(units) / UnitsPerInchV(zt::ztuMillimeters);
  return true;
}

TNMBPageFormat ConvertPageSizeToPageFormat(TZTUnits unitsPaper, TZTLength paperWidth, TZTLength paperHeight) {
  const TZTLength w = ConvertLength(paperWidth, unitsPaper, zt::ztuMillimeters);
  const TZTLength h = ConvertLength(paperHeight, unitsPaper, zt::ztuMillimeters);
  // Half a millimetre, and what converting a side from another unit may lose.
  constexpr TZTLength kNear = 0.5L + 1e-9L;
  // The first match wins, so formats of equal size come back as the earlier one: 11 x 17 inches
  // gives nmbfmLedger, not nmbfmTabloid or nmbfmANSI_B. A name turned into a size and back may
  // therefore change.
  for (Integer f = nmbfmCustom + 1; f < NMBPageFormatCount; ++f) {
    const TPageFormatRow& row = PageFormats[f];
    // The tolerance absorbs sizes kept in whole units: A4 stored as 794 x 1123 pixels converts to
    // about 210.08 x 297.13 and still matches. Sides are not swapped, so a landscape 297 x 210
    // ends as nmbfmCustom.
    if (std::fabs(row.width - w) <= kNear && std::fabs(row.height - h) <= kNear) return static_cast<TNMBPageFormat>(f);
    // Legal is 215.9 x 355.6, so a size cut down to 215 x 355 is 0.9 off in width and fails the
    // test above.
    if (f == nmbfmLegal && platform::Round(w) == 215 && platform::Round(h) == 355) return nmbfmLegal;
  }
  return nmbfmCustom;
}

}  // namespace nmb
