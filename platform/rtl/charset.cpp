/*
 * Translates between charset bytes and code page numbers by searching two small constant tables,
 * one for the Windows charsets and one for the Mac range. A table search that finds nothing gives
 * a neutral answer instead of an error, so callers have to test for it. TextCodePageOfCharset and
 * SystemAnsiCharset also ask for the system's ANSI code page, so their results can differ between
 * machines.
 */
#include "platform/rtl/charset.h"

#include "platform/rtl/codepage.h"

namespace platform {

namespace {

struct CharsetCodePage {
  Byte charset;
  Cardinal codePage;
};

// Each charset and each code page stands here once, so a search by either column has one answer. A
// second row for a code page would never be found by CodePageToCharset.
constexpr CharsetCodePage kCharsetCodePages[] = {
    {ANSI_CHARSET, 1252},        {SYMBOL_CHARSET, 42},       {MAC_CHARSET, 10000},
    {SHIFTJIS_CHARSET, 932},     {HANGEUL_CHARSET, 949},     {JOHAB_CHARSET, 1361},
    {GB2312_CHARSET, 936},       {CHINESEBIG5_CHARSET, 950}, {GREEK_CHARSET, 1253},
    {TURKISH_CHARSET, 1254},     {VIETNAMESE_CHARSET, 1258}, {HEBREW_CHARSET, 1255},
    {ARABIC_CHARSET, 1256},      {BALTIC_CHARSET, 1257},     {RUSSIAN_CHARSET, 1251},
    {THAI_CHARSET, 874},         {EASTEUROPE_CHARSET, 1250}, {OEM_CHARSET, 437},
};

struct MacCharset {
  Byte charset;
  Cardinal codePage;
  Byte windowsCharset;
};

constexpr MacCharset kMacCharsets[] = {
    {MAC_CHARSET, 10000, ANSI_CHARSET},         {78, 10001, SHIFTJIS_CHARSET},
    {79, 10003, HANGEUL_CHARSET},               {80, 10008, GB2312_CHARSET},
    {81, 10002, CHINESEBIG5_CHARSET},           {83, 10005, HEBREW_CHARSET},
    {84, 10004, ARABIC_CHARSET},                {85, 10006, GREEK_CHARSET},
    {86, 10081, TURKISH_CHARSET},               {87, 10021, THAI_CHARSET},
    {88, 10029, EASTEUROPE_CHARSET},            {89, 10007, RUSSIAN_CHARSET},
};

const MacCharset* FindMacCharset(Byte charset) {
  for (const MacCharset& entry : kMacCharsets) {
    if (entry.charset == charset) return &entry;
  }
  return nullptr;
}

}  // namespace

Cardinal CharsetToCodePageTCI(Byte charset) {
  for (const CharsetCodePage& entry : kCharsetCodePages) {
    if (entry.charset == charset) return entry.codePage;
  }
  return 0;
}

Cardinal TextCodePageOfCharset(Byte charset) {
  const Cardinal cp = CharsetToCodePageTCI(charset);
  // DEFAULT_CHARSET and unknown values give 0 above and so end at the ANSI code page, as does a
  // known code page that is not installed.
  return cp != 0 && IsValidCodePage(cp) ? cp : GetACP();
}

Byte CodePageToCharset(Cardinal codePage) {
  for (const CharsetCodePage& entry : kCharsetCodePages) {
    if (entry.codePage == codePage) return entry.charset;
  }
  return DEFAULT_CHARSET;
}

// With an ANSI code page outside the table, such as 65001, this gives DEFAULT_CHARSET.
Byte SystemAnsiCharset() { return CodePageToCharset(GetACP()); }

Cardinal MacCharsetToCodePage(Byte charset) {
  const MacCharset* entry = FindMacCharset(charset);
  return entry != nullptr ? entry->codePage : 0;
}

Byte CodePageToMacCharset(Cardinal codePage) {
  for (const MacCharset& entry : kMacCharsets) {
    if (entry.codePage == codePage) return entry.charset;
  }
  return DEFAULT_CHARSET;
}

Byte WindowsCharsetOfMacCharset(Byte charset) {
  const MacCharset* entry = FindMacCharset(charset);
  // A Windows charset passes through: 204 stays 204, while 89 becomes 204.
  return entry != nullptr ? entry->windowsCharset : charset;
}

}  // namespace platform
