// The named page formats of the page-layout editor and their sizes, and the units of its page
// settings.
//
// The table gives every named format as a portrait pair (width <= height) in millimetres, exactly
// as its standard gives it (Letter is 215.9 x 279.4, 8.5 x 11 inches); a landscape page swaps the
// two. Conversions to other units multiply by the ratio of the units'
// counts per inch (96 pixels per inch, whatever the screen).
#pragma once

#include <string_view>

#include "foundation/device_units.h"
#include "model/doc_parameters.h"

namespace nmb {

using platform::Extended;
using platform::Integer;
using zt::TZTLength;
using zt::TZTUnits;

enum TNMBPageFormat {
  nmbfmCustom, nmbfm4A0, nmbfm2A0, nmbfmA0, nmbfmA1, nmbfmA2,
  nmbfmA3, nmbfmA4, nmbfmA5, nmbfmA6, nmbfmA7, nmbfmA8,
  nmbfmA9, nmbfmA10, nmbfmB0, nmbfmB1, nmbfmB2, nmbfmB3,
  nmbfmB4, nmbfmB5, nmbfmB6, nmbfmB7, nmbfmB8, nmbfmB9,
  nmbfmB10, nmbfmC0, nmbfmC1, nmbfmC2, nmbfmC3, nmbfmC4,
  nmbfmC5, nmbfmC6, nmbfmC7, nmbfmC8, nmbfmC9, nmbfmC10,
  nmbfmLetter, nmbfmLegal, nmbfmLedger, nmbfmTabloid, nmbfmStatement, nmbfmQuarto,
  nmbfmFoolscap, nmbfmFolio, nmbfmExecutive, nmbfmMonarch, nmbfmGovernmentLetter, nmbfmPost,
  nmbfmCrown, nmbfmLargePost, nmbfmDemy, nmbfmMedium, nmbfmRoyal, nmbfmElephant,
  nmbfmDoubleDemy, nmbfmQuadDemy, nmbfmIndexCard3_5, nmbfmIndexCard4_6, nmbfmIndexCard5_8, nmbfmInternationalBusinessCard,
  nmbfmUSBusinessCard, nmbfmEmperor, nmbfmAntiquarian, nmbfmGrandEagle, nmbfmDoubleElephant, nmbfmAtlas,
  nmbfmColombier, nmbfmImperial, nmbfmDoubleLargePost, nmbfmPrincess, nmbfmCartridge, nmbfmSheet,
  nmbfmHalfPost, nmbfmDoublePost, nmbfmSuperRoyal, nmbfmCopyDraught, nmbfmPinchedPost, nmbfmSmallFoolscap,
  nmbfmBrief, nmbfmPott, nmbfmPA0, nmbfmPA1, nmbfmPA2, nmbfmPA3,
  nmbfmPA4, nmbfmPA5, nmbfmPA6, nmbfmPA7, nmbfmPA8, nmbfmPA9,
  nmbfmPA10, nmbfmF4, nmbfmA0a, nmbfmJISB0, nmbfmJISB1, nmbfmJISB2,
  nmbfmJISB3, nmbfmJISB4, nmbfmJISB5, nmbfmJISB6, nmbfmJISB7, nmbfmJISB8,
  nmbfmJISB9, nmbfmJISB10, nmbfmJISB11, nmbfmJISB12, nmbfmANSI_A, nmbfmANSI_B,
  nmbfmANSI_C, nmbfmANSI_D, nmbfmANSI_E, nmbfmArch_A, nmbfmArch_B, nmbfmArch_C,
  nmbfmArch_D, nmbfmArch_E, nmbfmArch_E1
};
inline constexpr Integer NMBPageFormatCount = 117;

// Units per inch: inches 1, centimetres 2.54, millimetres 25.4, picas 6, pixels 96, points 72
// (the same horizontally and vertically).
Extended UnitsPerInchH(TZTUnits units);
Extended UnitsPerInchV(TZTUnits units);
// A length converted between two units.
TZTLength ConvertLength(TZTLength value, TZTUnits from, TZTUnits to);

// The enumeration name ("nmbfmA4").
std::string_view PageFormatName(TNMBPageFormat format);
// The portrait size of a named format in millimetres; false for nmbfmCustom.
bool PageFormatSizeMM(TNMBPageFormat format, TZTLength& width, TZTLength& height);
// The portrait size of a named format in `units`; false (and nothing written) for nmbfmCustom.
bool PageFormatSize(TNMBPageFormat format, TZTUnits units, TZTLength& width, TZTLength& height);
// The first format (in enumeration order) whose size the portrait pair has, each side within
// half a millimetre of it; 215 x 355 (rounded) is also Legal. No match: nmbfmCustom.
TNMBPageFormat ConvertPageSizeToPageFormat(TZTUnits unitsPaper, TZTLength paperWidth, TZTLength paperHeight);

}  // namespace nmb
