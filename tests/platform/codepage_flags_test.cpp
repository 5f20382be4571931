// The flag forms of the code-page conversions and the DOS and Mac translations to Windows-1252.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/codepage.h"
#include "platform/rtl/legacy_charsets.h"

namespace platform {
namespace {

UnicodeString ToWide(Cardinal cp, Cardinal flags, const std::string& bytes) {
  UnicodeString out;
  EXPECT_TRUE(MultiByteToWideEx(cp, flags, bytes, out));
  return out;
}

std::string ToBytes(Cardinal cp, Cardinal flags, const UnicodeString& text, bool* usedDefault = nullptr) {
  std::string out;
  EXPECT_TRUE(WideToMultiByteEx(cp, flags, text, out, usedDefault));
  return out;
}

TEST(CodePageFlags, GlyphsForControlCodesOnlyWhereTheTableHasThem) {
  const std::string controls = "\x01\x09\x1F\x7F";
  EXPECT_EQ(ToWide(437, MB_USEGLYPHCHARS, controls), u"\u263A\u25CB\u25BC\u2302");
  EXPECT_EQ(ToWide(CP_OEMCP, MB_USEGLYPHCHARS, controls), u"\u263A\u25CB\u25BC\u2302");
  EXPECT_EQ(ToWide(437, 0, controls), u"\x01\x09\x1F\x7F");
  EXPECT_EQ(ToWide(1252, MB_USEGLYPHCHARS, controls), u"\x01\x09\x1F\x7F");
  EXPECT_EQ(ToWide(437, MB_USEGLYPHCHARS, std::string("\0a", 2)), std::u16string(u"\0a", 2));
}

TEST(CodePageFlags, PrecomposedJoinsMarksThatHaveAPrecomposedForm) {
  // Windows-1258 writes Vietnamese with combining marks: 0xCC is the combining grave accent.
  EXPECT_EQ(ToWide(1258, MB_PRECOMPOSED, "a\xCC"), u"\u00E0");
  EXPECT_EQ(ToWide(1258, 0, "a\xCC"), u"a\u0300");
  EXPECT_EQ(ToWide(1258, MB_PRECOMPOSED, "\xCCx"), u"\u0300x");  // a mark with nothing before it
  EXPECT_EQ(ToWide(1258, MB_PRECOMPOSED, "q\xCC"), u"q\u0300");  // no precomposed q with grave
}

TEST(CodePageFlags, CompositeCheckAndWhatHappensToMarksTheCodePageLacks) {
  const Cardinal check = WC_COMPOSITECHECK;
  bool usedDefault = true;
  EXPECT_EQ(ToBytes(1252, check, u"e\u0301t\u00E9", &usedDefault), "\xE9t\xE9");
  EXPECT_FALSE(usedDefault);
  // Windows-1251 has neither the composed e-acute nor the mark.
  EXPECT_EQ(ToBytes(1251, check | WC_DISCARDNS, u"e\u0301x", &usedDefault), "ex");
  EXPECT_FALSE(usedDefault);
  EXPECT_EQ(ToBytes(1251, check | WC_SEPCHARS, u"e\u0301x", &usedDefault), "e?x");
  EXPECT_TRUE(usedDefault);
  EXPECT_EQ(ToBytes(1251, check | WC_DEFAULTCHAR, u"e\u0301x"), "?x");
  EXPECT_EQ(ToBytes(1251, check | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR, u"e\u0301\u0308x"), "ex");
  // Without the check the marks go one by one.
  EXPECT_EQ(ToBytes(1252, WC_DISCARDNS, u"e\u0301"), "e?");
  // Characters without marks keep the plain conversion.
  EXPECT_EQ(ToBytes(1251, check | WC_DISCARDNS, u"\u0416\u20AC\u4E00"), "\xC6\x88?");
  std::string out;
  EXPECT_FALSE(WideToMultiByteEx(12345, check, u"x", out));
  UnicodeString wide;
  EXPECT_FALSE(MultiByteToWideEx(12345, MB_PRECOMPOSED, "x", wide));
}

TEST(LegacyCharsets, DosAndMacBytesBecomeWindows1252) {
  struct Case {
    Byte in;
    Byte pc437;
    Byte mac;
  };
  const Case cases[] = {
      {0x41, 0x41, 0x41}, {0x80, 0xC7, 0xC4}, {0x82, 0xE9, 0xC7}, {0xB3, '|', '?'},   {0xC4, '-', 0x83},
      {0xC5, '+', '?'},   {0xCD, '-', 0xD5},  {0xDA, '+', '/'},   {0xDB, '?', 0x80},  {0xE0, '?', 0x87},
      {0xE1, 0xDF, 0xB7}, {0xF5, '?', 'I'},   {0xF9, 0xB7, '?'},  {0xFA, 0xB7, 0xB7}, {0xFC, 'n', 0xB8},
      {0xFF, 0xA0, '?'},  {0xF0, '?', '?'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PC437ToWindows1252(c.in), c.pc437) << std::hex << int(c.in);
    EXPECT_EQ(MacRomanToWindows1252(c.in), c.mac) << std::hex << int(c.in);
  }
  std::string text = "a\x80\xB3";
  PC437ToWindows1252(text);
  EXPECT_EQ(text, "a\xC7|");
  text = "a\x80\xDA";
  MacRomanToWindows1252(text);
  EXPECT_EQ(text, "a\xC4/");
}

}  // namespace
}  // namespace platform
