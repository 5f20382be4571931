/*
 * Translates between integer constants and their identifiers by scanning small constant tables
 * from front to back. A caller picks a table through ColorIdents, CursorIdents or CharsetIdents
 * and passes it to IdentToInt or IntToIdent. The tables have static storage, so the returned spans
 * stay valid for the whole run.
 */
#include "platform/classes/ident_maps.h"

#include "platform/rtl/charset.h"
#include "platform/rtl/sysutils.h"

namespace platform {

// Compares entry by entry with SameText and stops at the first match. value is written only on a
// match, so a caller may preload it with a fallback.
bool IdentToInt(std::string_view ident, Integer& value, TIdentMap map) {
  for (const TIdentMapEntry& e : map) {
    if (SameText(ident, e.name)) {
      value = e.value;
      return true;
    }
  }
  return false;
}

// Table order decides the answer when two names share a value, so a preferred name must come
// first. ident keeps its old content when nothing matches.
bool IntToIdent(Integer value, std::string& ident, TIdentMap map) {
  for (const TIdentMapEntry& e : map) {
    if (e.value == value) {
      ident = e.name;
      return true;
    }
  }
  return false;
}

namespace {

// Puts the index under a top byte of 0xFF, so Sys(15) is 0xFF00000F. The OR is done unsigned
// because 0xFF000000 does not fit a signed 32-bit integer.
constexpr Integer Sys(int index) { return static_cast<Integer>(0xFF000000u | static_cast<unsigned>(index)); }

// A colour outside the table, such as Sys(25), makes IntToIdent return false, which leaves the
// caller to deal with the bare number.
constexpr TIdentMapEntry kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {Sys(10), "clActiveBorder"},
    {Sys(2), "clActiveCaption"},
    {Sys(12), "clAppWorkSpace"},
    {Sys(1), "clBackground"},
    {Sys(15), "clBtnFace"},
    {Sys(20), "clBtnHighlight"},
    {Sys(16), "clBtnShadow"},
    {Sys(18), "clBtnText"},
    {Sys(9), "clCaptionText"},
    {clDefault, "clDefault"},
    {Sys(27), "clGradientActiveCaption"},
    {Sys(28), "clGradientInactiveCaption"},
    {Sys(17), "clGrayText"},
    {Sys(13), "clHighlight"},
    {Sys(14), "clHighlightText"},
    {Sys(26), "clHotLight"},
    {Sys(11), "clInactiveBorder"},
    {Sys(3), "clInactiveCaption"},
    {Sys(19), "clInactiveCaptionText"},
    {Sys(24), "clInfoBk"},
    {Sys(23), "clInfoText"},
    {Sys(4), "clMenu"},
    {Sys(30), "clMenuBar"},
    {Sys(29), "clMenuHighlight"},
    {Sys(7), "clMenuText"},
    {clNone, "clNone"},
    {Sys(0), "clScrollBar"},
    {Sys(21), "cl3DDkShadow"},
    {Sys(22), "cl3DLight"},
    {Sys(5), "clWindow"},
    {Sys(6), "clWindowFrame"},
    {Sys(8), "clWindowText"},
};

// The values run from 0 down to -22 with -5 left out, so IntToIdent returns false for -5.
constexpr TIdentMapEntry kCursors[] = {
    {0, "crDefault"},     {-2, "crArrow"},      {-3, "crCross"},     {-4, "crIBeam"},
    {-6, "crSizeNESW"},   {-7, "crSizeNS"},     {-8, "crSizeNWSE"},  {-9, "crSizeWE"},
    {-10, "crUpArrow"},   {-11, "crHourGlass"}, {-12, "crDrag"},     {-13, "crNoDrop"},
    {-14, "crHSplit"},    {-15, "crVSplit"},    {-16, "crMultiDrag"}, {-17, "crSQLWait"},
    {-18, "crNo"},        {-19, "crAppStart"},  {-20, "crHelp"},     {-21, "crHandPoint"},
    {-22, "crSizeAll"},   {-1, "crNone"},
};

constexpr TIdentMapEntry kCharsetIdents[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

}  // namespace

TIdentMap ColorIdents() { return kColors; }
TIdentMap CursorIdents() { return kCursors; }
TIdentMap CharsetIdents() { return kCharsetIdents; }

}  // namespace platform
