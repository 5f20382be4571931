#include "pageeditor/page_formats.h"

#include "platform/rtl/sysutils.h"

namespace nmb {

namespace {

struct TPageFormatRow {
  const char* name;
  TZTLength width, height;  // millimetres, portrait
};

// In enumeration order. Quad Demy is 35 x 45 inches; the ANSI and Arch sizes are portrait
// pairs like every other row.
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
    {"nmbfmLetter", 216, 279},
    {"nmbfmLegal", 216, 356},
    {"nmbfmLedger", 279, 432},
    {"nmbfmTabloid", 279, 432},
    {"nmbfmStatement", 140, 216},
    {"nmbfmQuarto", 203, 254},
    {"nmbfmFoolscap", 203, 330},
    {"nmbfmFolio", 203, 330},
    {"nmbfmExecutive", 184, 267},
    {"nmbfmMonarch", 184, 267},
    {"nmbfmGovernmentLetter", 203, 267},
    {"nmbfmPost", 394, 489},
    {"nmbfmCrown", 381, 508},
    {"nmbfmLargePost", 419, 533},
    {"nmbfmDemy", 445, 572},
    {"nmbfmMedium", 457, 584},
    {"nmbfmRoyal", 508, 635},
    {"nmbfmElephant", 584, 711},
    {"nmbfmDoubleDemy", 572, 889},
    {"nmbfmQuadDemy", 889, 1143},
    {"nmbfmIndexCard3_5", 76, 127},
    {"nmbfmIndexCard4_6", 102, 152},
    {"nmbfmIndexCard5_8", 127, 203},
    {"nmbfmInternationalBusinessCard", 53.98L, 85.6L},
    {"nmbfmUSBusinessCard", 51, 89},
    {"nmbfmEmperor", 1219, 1829},
    {"nmbfmAntiquarian", 787, 1346},
    {"nmbfmGrandEagle", 730, 1067},
    {"nmbfmDoubleElephant", 678, 1016},
    {"nmbfmAtlas", 660, 864},
    {"nmbfmColombier", 597, 876},
    {"nmbfmImperial", 559, 762},
    {"nmbfmDoubleLargePost", 533, 838},
    {"nmbfmPrincess", 546, 711},
    {"nmbfmCartridge", 533, 660},
    {"nmbfmSheet", 495, 597},
    {"nmbfmHalfPost", 495, 597},
    {"nmbfmDoublePost", 483, 762},
    {"nmbfmSuperRoyal", 483, 686},
    {"nmbfmCopyDraught", 406, 508},
    {"nmbfmPinchedPost", 375, 470},
    {"nmbfmSmallFoolscap", 337, 419},
    {"nmbfmBrief", 343, 406},
    {"nmbfmPott", 318, 381},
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
    {"nmbfmANSI_A", 216, 279},
    {"nmbfmANSI_B", 279, 432},
    {"nmbfmANSI_C", 432, 559},
    {"nmbfmANSI_D", 559, 864},
    {"nmbfmANSI_E", 864, 1118},
    {"nmbfmArch_A", 229, 305},
    {"nmbfmArch_B", 305, 457},
    {"nmbfmArch_C", 457, 610},
    {"nmbfmArch_D", 610, 914},
    {"nmbfmArch_E", 914, 1219},
    {"nmbfmArch_E1", 762, 1067},
};

}  // namespace

Extended UnitsPerInchH(TZTUnits units) {
  switch (units) {
    case zt::ztuInches: return 1;
    case zt::ztuCentimeters: return 2.54L;
    case zt::ztuMillimeters: return 25.4L;
    case zt::ztuPicas: return 6;
    case zt::ztuPixels: return 96;
    case zt::ztuPoints: return 72;
  }
  return 1;
}

Extended UnitsPerInchV(TZTUnits units) { return UnitsPerInchH(units); }

TZTLength ConvertLength(TZTLength value, TZTUnits from, TZTUnits to) {
  if (from == to) return value;
  return value * UnitsPerInchH(to) / UnitsPerInchH(from);
}

std::string_view PageFormatName(TNMBPageFormat format) {
  if (format < 0 || format >= NMBPageFormatCount) return {};
  return PageFormats[format].name;
}

bool PageFormatSizeMM(TNMBPageFormat format, TZTLength& width, TZTLength& height) {
  if (format <= nmbfmCustom || format >= NMBPageFormatCount) return false;
  width = PageFormats[format].width;
  height = PageFormats[format].height;
  return true;
}

bool PageFormatSize(TNMBPageFormat format, TZTUnits units, TZTLength& width, TZTLength& height) {
  TZTLength w = 0, h = 0;
  if (!PageFormatSizeMM(format, w, h)) return false;
  width = w * UnitsPerInchH(units) / UnitsPerInchH(zt::ztuMillimeters);
  height = h * UnitsPerInchV(units) / UnitsPerInchV(zt::ztuMillimeters);
  return true;
}

TNMBPageFormat ConvertPageSizeToPageFormat(TZTUnits unitsPaper, TZTLength paperWidth, TZTLength paperHeight) {
  const auto w = static_cast<Extended>(platform::Round(ConvertLength(paperWidth, unitsPaper, zt::ztuMillimeters)));
  const auto h = static_cast<Extended>(platform::Round(ConvertLength(paperHeight, unitsPaper, zt::ztuMillimeters)));
  for (Integer f = nmbfmCustom + 1; f < NMBPageFormatCount; ++f) {
    const TPageFormatRow& row = PageFormats[f];
    if (row.width == w && row.height == h) return static_cast<TNMBPageFormat>(f);
    if (f == nmbfmLegal && w == 215 && h == 355) return nmbfmLegal;
    if (f == nmbfmInternationalBusinessCard && w == 54 && h == 86) return nmbfmInternationalBusinessCard;
  }
  return nmbfmCustom;
}

}  // namespace nmb
