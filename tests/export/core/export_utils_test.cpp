// Numbers, colours, hexadecimal text, UTF-16 text helpers and PDF string escaping.
#include <gtest/gtest.h>

#include <clocale>

#include "export/core/support/export_utils.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

// Compares the helpers for numbers, colours, hexadecimal digits and UTF-16 text with fixed
// results, mostly from tables of input and expected output. The tests share no fixture and can run
// in any order. Only this first one touches process-wide state: it switches the C locale to one
// with a decimal comma and has to put the old one back, since later tests in the same process
// would see it.
TEST(Numbers, ThePointIsTheSeparatorWhateverTheLocale) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
  // Makes sure the comma is really in force; with a point here the checks below would prove
  // nothing.
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(FloatToStrDot(1.5), "1.5");
  EXPECT_EQ(FloatToStrFDot(-3.25, ffFixed, 18, 4), "-3.2500");
  // The lowest byte is red: 0xFF gives 1.0000, green 0x80 is 128 / 255 = 0.5020, and blue is 0.
  EXPECT_EQ(ColorToRGBText(0x0080FF), "1.0000 0.5020 0.0000");
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");  // the locale is left alone
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Numbers, GeneralAndFixedForms) {
  // The third argument is the precision. A fixed number of 10^precision or more changes to
  // exponent form: with precision 3, 999.5 stays as it is and 1000 becomes "1E3".
  const std::pair<std::string, std::string> cases[] = {
      {FloatToStrDot(0.1), "0.1"},
      {FloatToStrDot(1e20), "1E20"},
      {FloatToStrDot(-2), "-2"},
      {FloatToStrFDot(0.75, ffFixed, 18, 4), "0.7500"},
      {FloatToStrFDot(612, ffFixed, 18, 4), "612.0000"},
      {FloatToStrFDot(123456, ffFixed, 3, 2), "1.23E5"},  // wider than the precision
      {FloatToStrFDot(999.5, ffFixed, 3, 1), "999.5"},    // just inside the precision
      {FloatToStrFDot(1000, ffFixed, 3, 1), "1E3"},       // 10^3 itself is wider
      {FloatToStrFDot(-1e18, ffFixed, 18, 4), "-1E18"},
      {FloatToStrFDot(1e24, ffFixed, 24, 1), "9.99999999999999983E23"},  // beyond the table of powers
      {FloatToStrFDot(2.0 / 3, ffGeneral, 4, 0), "0.6667"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  // One inch is 96 pixels or 72 points.
  EXPECT_DOUBLE_EQ(PixelsToPoints(96), 72);
  EXPECT_DOUBLE_EQ(PointsToPixels(72), 96);
  EXPECT_DOUBLE_EQ(RadiansToDegrees(DegreesToRadians(30)), 30);
  EXPECT_EQ(ScaleRect(MakeRect(1, 2, 3, 4), 2), (ToxRect{2, 4, 6, 8}));
}

TEST(Colours, HexAndRgbText) {
  EXPECT_EQ(ColorToHex(platform::clRed), "FF0000");
  // The value holds blue, green and red from the top byte down, while the text begins with red, so
  // 0080FF is turned round to "FF8000".
  EXPECT_EQ(ColorToHex(0x0080FF), "FF8000");
  EXPECT_EQ(ColorToRGBText(platform::clRed), "1.0000 0.0000 0.0000");
  // A system colour gives its current RGB value.
  const auto rgb = static_cast<TColor>(platform::ColorToRGB(platform::clWindowText));
  EXPECT_EQ(ColorToHex(platform::clWindowText), ColorToHex(rgb));
  TColor system = platform::clHighlight;
  ResolveSysColor(system);
  EXPECT_EQ(system, static_cast<TColor>(platform::ColorToRGB(platform::clHighlight)));
  // The length is given because the first byte is zero and would otherwise end the string.
  EXPECT_EQ(BinToHexStr(std::string("\x00\x1F\xFF", 3)), "001FFF");
}

TEST(HexText, DigitsAndBytes) {
  struct Case {
    std::u16string text;
    int result;
    Byte value;
  };
  // Longer text keeps its last two digits: "12345" gives 0x45. Empty text succeeds with 0, whereas
  // a bad digit returns -1 and also sets the value to 0.
  const Case cases[] = {{u"1F", 0, 31}, {u"G1", -1, 0}, {u"1ff", 0, 255}, {u"", 0, 0}, {u"a0", 0, 160}, {u"12345", 0, 0x45}};
  for (const Case& c : cases) {
    // Starts at a value no case expects, so an expected 0 must have been written by the call.
    Byte value = 99;
    EXPECT_EQ(HexToByte(c.text, value), c.result) << Narrow(c.text);
    EXPECT_EQ(value, c.value) << Narrow(c.text);
  }
  EXPECT_TRUE(IsHexText(u"09afAF"));
  EXPECT_FALSE(IsHexText(u"0x"));
  EXPECT_FALSE(IsHexText(u"@"));
  // An Arabic-Indic digit one: a digit in Unicode, but not a hexadecimal one here.
  EXPECT_FALSE(IsHexText(u"\u0661"));
}

TEST(WideText, PiecesPositionsAndReplacement) {
  EXPECT_EQ(WideLeftStr(u"abcdef", 2), u"ab");
  EXPECT_EQ(WideLeftStr(u"abc", 9), u"abc");
  EXPECT_EQ(WideLeftStr(u"abc", -1), u"");
  EXPECT_EQ(WideRightStr(u"abcdef", 2), u"ef");
  EXPECT_EQ(WideRightStr(u"abc", 9), u"abc");
  // Positions count from 1, so 2 is the "b".
  EXPECT_EQ(WideMidStr(u"abcdef", 2, 3), u"bcd");
  EXPECT_EQ(WideMidStr(u"abc", 3, 9), u"c");
  EXPECT_EQ(WideMidStr(u"abc", 4, 1), u"");

  // The result is a position in the whole text, not from the starting point. A start of 0 or past
  // the end finds nothing.
  EXPECT_EQ(WidePosEx(u"b", u"abab", 3), 4);
  EXPECT_EQ(WidePosEx(u"b", u"abab", 5), 0);
  EXPECT_EQ(WidePosEx(u"b", u"abab"), 2);
  EXPECT_EQ(WidePosEx(u"", u"abab"), 0);
  EXPECT_EQ(WidePosEx(u"b", u"abab", 0), 0);

  EXPECT_EQ(WideReplaceText(u"aAa", u"a", u"xa"), u"xaxaxa");  // replaced text is not searched again
  // Case is ignored letter by letter, so "ß" does not match "SS".
  EXPECT_EQ(WideReplaceText(u"Straße STRASSE", u"straße", u"-"), u"- STRASSE");
  EXPECT_EQ(WideReplaceText(u"abc", u"", u"x"), u"abc");
  EXPECT_TRUE(ContainsText(u"Hello World", u"WORLD"));
  EXPECT_FALSE(ContainsText(u"Hello", u""));
}

TEST(WideText, EscapingForPdfLiteralStrings) {
  // A tab fills up to the next multiple of eight columns: after "a" it becomes seven spaces, after
  // "ab" six, and after eight letters a full eight.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a\tb", u"a       b"},
      {u"\t", u"        "},
      {u"(x)", u"\\(x\\)"},
      {u"back\\slash", u"back\\\\slash"},
      {u"\r\n\b\f", u"\\r\\n\\b\\f"},
      {u"abcdefgh\t!", u"abcdefgh        !"},
      {u"\b\bab\tc", u"\\b\\bab      c"},  // backspace and form feed take no column
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapePDFText(text), escaped) << Narrow(text);
}

}  // namespace
}  // namespace ox_test
