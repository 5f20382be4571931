/*
 * Checks free helper functions that turn numbers into text and back, score similarity, replace
 * text, number items and take URLs and paths apart. Each test calls the functions directly with
 * fixed input and compares the result with a literal, so the tests share no objects and can run in
 * any order. Larger groups of inputs sit in local tables that one loop walks through. The
 * process-wide locale is the one piece of global state that is changed, and the same test puts it
 * back.
 */
#include "foundation/zt_helpers.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "platform/rtl/exceptions.h"

namespace zt {
namespace {

using namespace std::string_literals;

// ---- Numbers

struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

// The decimal sign must not follow the global locale, so text and value are computed while a comma
// locale is active. Both inputs, 1.5 and 2.25, are exact in binary, so plain equality is enough.
TEST(ZTNumberText, FloatTextUsesPointWhateverTheLocale) {
  // The new locale owns the facet and deletes it with its last reference, so the bare new needs no
  // matching delete.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const std::string text = ZTFloatToStr(1.5L);
  const long double parsed = ZTStrToFloat("2.25");
  // Restored before the checks, so that failure messages and later tests run under the former
  // locale.
  std::locale::global(previous);
  EXPECT_EQ(text, "1.5");
  EXPECT_EQ(parsed, 2.25L);
}

// Fifteen significant digits are kept, and a whole number is written without point or trailing
// zeros.
TEST(ZTNumberText, FloatTextKeepsFifteenDigits) {
  EXPECT_EQ(ZTFloatToStr(1.0L / 3.0L), "0.333333333333333");
  EXPECT_EQ(ZTFloatToStr(-12.0L), "-12");
}

TEST(ZTNumberText, BadFloatTextRaisesConversionError) {
  try {
    ZTStrToFloat("1,5");
    // Reached only when no exception was thrown; a different exception type would pass the handler
    // below and fail the test as well.
    FAIL() << "no exception";
  } catch (const platform::EConvertError& e) {
    EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
  }
}

TEST(ZTNumberText, Integers) {
  EXPECT_EQ(ZTIntToStr(-42), "-42");
  // The second argument is a minimum width: 255 is padded to four digits, while -1 with width 2
  // still gives all eight digits of its 32-bit pattern.
  EXPECT_EQ(ZTIntToHex(255, 4), "00FF");
  EXPECT_EQ(ZTIntToHex(255, 33), "FF");  // more than 32 digits count as none
  EXPECT_EQ(ZTIntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(ZTStrToInt(" 17 "), 17);
  EXPECT_THROW(ZTStrToInt("x"), platform::EConvertError);
  EXPECT_EQ(ZTStrToIntDef("x", -3), -3);
}

// Positions count from 1, and 0 means not found, which is also the answer for an empty search
// text. Both texts end at their first zero byte, so "bc\0x" searches for "bc" and finds it at 2.
// The s suffix matters: without it the literals themselves would be cut at that byte.
TEST(ZTNumberText, PosStopsAtZeroByte) {
  struct Case {
    std::string sub, s;
    int expected;
  } cases[] = {
      {"b", "abc", 2},       {"x", "abc", 0},        {"", "abc", 0},
      {"c", "ab\0c"s, 0},    // beyond the first zero byte
      {"\0"s, "ab\0c"s, 3},  // a single zero byte finds the first one
      {"\0"s, "abc", 0},     {"bc\0x"s, "abc", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ZTPos(c.sub, c.s), c.expected) << c.sub << " in " << c.s;
}

// ---- Similarity

TEST(Similarity, IntSimilarity) {
  EXPECT_EQ(GetIntSimilarity(10, 10, 100), 100);
  // The expected values follow weight - |a - b| * weight / |a|: here 100 - 5 * 100 / 10 = 50, and
  // for -10 and 5 it is 100 - 15 * 100 / 10 = -50. The result is not limited to zero from below.
  EXPECT_EQ(GetIntSimilarity(10, 5, 100), 50);
  EXPECT_EQ(GetIntSimilarity(-10, 5, 100), -50);
  EXPECT_EQ(GetIntSimilarity(0, 0, 100), 100);
  EXPECT_EQ(GetIntSimilarity(0, -1, 100), 0);
  // A zero first value is divided by as if it were 1: 100 - 3 * 100 / 1 = -200.
  EXPECT_EQ(GetIntSimilarity(0, 3, 100), -200);
  EXPECT_EQ(GetIntSimilarity(4, 1, 2), 0);  // 0.5 rounds to even
  EXPECT_EQ(GetIntSimilarity(4, 3, 2), 2);  // 1.5 rounds to even
  // Written as a difference because 2147483648 does not fit an int, so its negation would have a
  // wider type.
  EXPECT_EQ(GetIntSimilarity(1, 2147483647, 1000), -2147483647 - 1);  // clamped, no overflow
}

TEST(Similarity, ColorSimilarity) {
  using namespace platform;
  EXPECT_EQ(GetColorSimilarity(clRed, clRed, 100, 7), 7);
  // Each of the three channels differs by 255, which costs 255 * 100 div 255 = 100, and the bonus
  // of 7 is not added for this pair.
  EXPECT_EQ(GetColorSimilarity(clBlack, clWhite, 100, 7), -300);
  // Two missing colours score three full weights plus the bonus, 3 * 100 + 7; one missing colour
  // against a real one scores 0.
  EXPECT_EQ(GetColorSimilarity(clNone, clNone, 100, 7), 307);
  EXPECT_EQ(GetColorSimilarity(clNone, clBlack, 100, 7), 0);
  // Both dark: only the distance of red counts (20 * 100 div 255 = 7), plus the bonus.
  EXPECT_EQ(GetColorSimilarity(RGB(10, 0, 0), RGB(30, 0, 0), 100, 5), -2);
  // System colours are resolved first: window text is black.
  EXPECT_EQ(GetColorSimilarity(clWindowText, clBlack, 100, 5), 5);
}

TEST(Similarity, SubSuperScriptFontSize) {
  EXPECT_EQ(GetSubSuperScriptFontSize(9), 6);
  EXPECT_EQ(GetSubSuperScriptFontSize(10), 7);
  EXPECT_EQ(GetSubSuperScriptFontSize(11), 7);
  EXPECT_EQ(GetSubSuperScriptFontSize(12), 8);
  EXPECT_EQ(GetSubSuperScriptFontSize(1), 1);
}

// ---- Replacement

TEST(Replace, Tabs) {
  // Every tab becomes the same number of spaces, whatever its column; a count of 0 removes the
  // tabs.
  EXPECT_EQ(ReplaceTabsA("a\tb\t", 2), "a  b  ");
  EXPECT_EQ(ReplaceTabsA("a\tb", 0), "ab");
  // U+0009 only at code-unit boundaries; "\t" as a high byte and an odd last byte stay.
  EXPECT_EQ(ReplaceTabsRaw("\t\0a\0\0\t\t"s, 2), " \0 \0a\0\0\t\t"s);
}

// ReplaceAllA starts again on its own result, ReplaceAllForwardA goes through the text once.
// Removing "ab" from "aabb" leaves "ab", which the first function removes too and the second
// keeps.
TEST(Replace, AllRepeatsUntilNoneIsLeft) {
  std::string s = "aabb";
  ReplaceAllA(s, "ab", "");
  EXPECT_EQ(s, "");  // the removal forms a new "ab"
  s = "aabb";
  ReplaceAllForwardA(s, "ab", "");
  EXPECT_EQ(s, "ab");
  s = "1 > 2 > 3";
  ReplaceAllA(s, ">", "&gt;");
  EXPECT_EQ(s, "1 &gt; 2 &gt; 3");
  std::u16string w = u"x--y";
  ReplaceAllW(w, u"--", u"-");
  EXPECT_EQ(w, u"x-y");
}

// Repeating until no "&" is left could never end here, since "&amp;" contains it. Both variants
// therefore replace each "&" of the input once, and a second call escapes the existing "&amp;"
// again.
TEST(Replace, NewTextHoldingOldTextEnds) {
  std::string s = "a&b&";
  ReplaceAllA(s, "&", "&amp;");
  EXPECT_EQ(s, "a&amp;b&amp;");
  ReplaceAllForwardA(s, "&", "&amp;");
  EXPECT_EQ(s, "a&amp;amp;b&amp;amp;");
  std::u16string w = u"&&";
  ReplaceAllForwardW(w, u"&", u"&amp;");
  EXPECT_EQ(w, u"&amp;&amp;");
}

TEST(Replace, ExplodingCascadeFallsBackToOnePass) {
  // Replaced again and again, "a" x 40 + "b" would grow to 2^40 "b".
  std::string s = std::string(40, 'a') + "b";
  // The only "ab" in the input is the last "a" with the "b", so a single pass leaves 39 times "a"
  // followed by "bba".
  ReplaceAllA(s, "ab", "bba");
  EXPECT_EQ(s, std::string(39, 'a') + "bba");
  // A cascade that stays linear is followed to its end.
  s = std::string(40, 'b') + "a";
  // The "a" moves left past one "b" per step and doubles it, so 40 steps end with 80 times "b".
  ReplaceAllA(s, "ba", "abb");
  EXPECT_EQ(s, "a" + std::string(80, 'b'));
  s = "aab";
  // Two steps: "aab" becomes "abbb", then its leading "ab" becomes "bbb" in front of the remaining
  // "bb".
  ReplaceAllA(s, "ab", "bbb");
  EXPECT_EQ(s, "bbbbb");
}

TEST(Replace, CharsInSet) {
  std::u16string s = u"a/b\\c\u00e9/";
  ReplaceCharsInSet(s, u'_', "/\\");
  EXPECT_EQ(s, u"a_b_c\u00e9_");
  std::string a = "{x}\\";
  // The inserted backslash is itself in the set. The backslash from the input gets one in front,
  // but inserted ones are not escaped again.
  InsertBeforeCharsInSet(a, '\\', "{}\\");
  EXPECT_EQ(a, "\\{x\\}\\\\");
}

// ---- Numbering

TEST(Numbering, Roman) {
  // There is no sign above M, so 4000 repeats it four times; zero and negative numbers give "?".
  // 944 covers all the subtractive pairs in one number: CM, XL and IV.
  struct {
    int n;
    std::u16string expected;
  } cases[] = {{1, u"I"},      {4, u"IV"},    {9, u"IX"},   {14, u"XIV"},       {40, u"XL"},
               {90, u"XC"},    {400, u"CD"},  {944, u"CMXLIV"}, {1994, u"MCMXCIV"}, {3999, u"MMMCMXCIX"},
               {4000, u"MMMM"}, {0, u"?"},     {-5, u"?"}};
  for (const auto& c : cases) EXPECT_EQ(IntToRoman(c.n), c.expected) << c.n;
}

TEST(Numbering, Letters) {
  // Letters count in base 26 without a zero digit, so Z is followed by AA: 702 = 26 * 26 + 26 is
  // "ZZ" and 703 = 1 * 676 + 1 * 26 + 1 is "AAA". Numbers below 1 give empty text.
  struct {
    int n;
    std::u16string expected;
  } cases[] = {{1, u"A"},   {26, u"Z"},   {27, u"AA"},  {28, u"AB"}, {52, u"AZ"},
               {53, u"BA"}, {702, u"ZZ"}, {703, u"AAA"}, {0, u""},  {-1, u""}};
  for (const auto& c : cases) EXPECT_EQ(IntToLetters(c.n), c.expected) << c.n;
}

TEST(Numbering, Sign) {
  EXPECT_EQ(IntSign(-7), -1);
  EXPECT_EQ(IntSign(0), 0);
  EXPECT_EQ(IntSign(3), 1);
}

// The separator is added only between two non-empty parts, so an empty addition leaves no dangling
// separator.
TEST(Append, WithSeparator) {
  std::string s;
  AppendWithSeparatorA(s, "a", ", ");
  EXPECT_EQ(s, "a");
  AppendWithSeparatorA(s, "", ", ");
  EXPECT_EQ(s, "a");
  AppendWithSeparatorA(s, "b", ", ");
  EXPECT_EQ(s, "a, b");
  std::u16string w = u"x";
  AppendWithSpaceW(w, u"y");
  EXPECT_EQ(w, u"x y");
  std::string e;
  AppendWithSpaceA(e, "");
  EXPECT_EQ(e, "");
}

TEST(TextHelpers, SlashesAndAlphaNumeric) {
  EXPECT_EQ(BackslashesToSlashes("C:\\a\\b.png"), "C:/a/b.png");
  // One "_" per code point; letters of any script and supplementary letters stay.
  EXPECT_EQ(ReplaceNonAlphaNumeric(u"Ab 1-\u00e9\u4e2d\U0001F600\U0001D400"), u"Ab_1_\u00e9\u4e2d_\U0001D400");
  EXPECT_EQ(ReplaceNonAlphaNumeric(u"\xD800x"), u"_x");  // lone surrogate
}

TEST(TextHelpers, HexDigits) {
  EXPECT_EQ(HexDigitValue(u'0'), 0);
  EXPECT_EQ(HexDigitValue(u'9'), 9);
  EXPECT_EQ(HexDigitValue(u'A'), 10);
  EXPECT_EQ(HexDigitValue(u'f'), 15);
  // The ASCII characters here border the valid ranges, where an off-by-one comparison would show;
  // the last two are digits of other scripts, which must not count.
  for (char16_t c : {u'g', u'G', u'/', u':', u'@', u'`', u'\u0660', u'\uff10'}) {
    EXPECT_EQ(HexDigitValue(c), -1) << int(c);
    EXPECT_FALSE(IsHexDigitW(c));
  }
  EXPECT_TRUE(IsHexDigitW(u'c'));
}

TEST(TextHelpers, DecodePercentEscapes) {
  // Each escape gives one UTF-16 code unit with that value, with no UTF-8 decoding, so "%C3" is
  // U+00C3. Escaped line breaks stay as written unless the flag allows them, and incomplete or
  // invalid escapes are copied unchanged.
  struct {
    std::u16string in;
    bool allowLineBreaks;
    std::u16string expected;
  } cases[] = {
      {u"%41%0D", false, u"A%0D"},
      {u"%41%0D", true, u"A\r"},
      {u"a%0a", true, u"a\n"},
      {u"a%0A", false, u"a%0A"},
      {u"%2541", false, u"%41"},  // decoded characters are not decoded again
      {u"%zz%4", false, u"%zz%4"},
      {u"%4", false, u"%4"},
      {u"%", false, u"%"},
      {u"ab%", false, u"ab%"},
      {u"%e9t%C3", false, u"\u00e9t\u00c3"},
      {u"", false, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodePercentEscapes(c.in, c.allowLineBreaks), c.expected);
}

// ---- URLs, e-mail addresses and paths

TEST(URLs, Detection) {
  struct {
    std::u16string text;
    bool expected;
  } cases[] = {
      {u"http://x", true},  {u"HTTPS://X.ORG", true}, {u"ftp://h", true},   {u"file://c/", true},
      {u"gopher://g", true}, {u"mailto:a@b", true},  {u"news:comp", true}, {u"telnet:h", true},
      {u"wais:w", true},    {u"WWW.EXAMPLE.COM", true}, {u"ftp.host", true},
      {u"www.", false},     {u"http://", false},     {u"mailto:", false},  {u"xhttp://a", false},
      {u"example.com", false}, {u"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsURL(c.text), c.expected);
  EXPECT_TRUE(IsURL(std::string_view("Www.x")));
}

TEST(URLs, Email) {
  EXPECT_TRUE(IsEmail(u"john@example.com"));
  EXPECT_FALSE(IsEmail(u"john.doe@example"));  // the only "." is before "@"
  EXPECT_FALSE(IsEmail(u"john.example.com"));
  EXPECT_TRUE(IsEmail(std::string_view("a@b.c")));
}

TEST(URLs, ExtractServer) {
  EXPECT_EQ(ExtractURLServer(u"http://host.org/dir/page.htm?q=1"), u"http://host.org");
  // The server ends at the first slash, backslash or "?" after the scheme, so the slash inside the
  // query plays no part.
  EXPECT_EQ(ExtractURLServer(u"http://host.org?q=/x"), u"http://host.org");
  EXPECT_EQ(ExtractURLServer(u"file://srv\\share\\f"), u"file://srv");
  EXPECT_EQ(ExtractURLServer(u"plaintext"), u"plaintext");
  EXPECT_EQ(ExtractURLServer(u"www.x.org/a"), u"www.x.org");
  EXPECT_EQ(ExtractURLServer(std::string_view("https://h")), "https://h");
}

TEST(Paths, RootAndDirectory) {
  struct {
    std::string name, root, dir;
  } cases[] = {
      {"C:\\a\\b\\page.htm", "C:", "\\a\\b\\"},
      {"\\\\srv\\share\\d\\f.png", "\\\\srv\\share", "\\d\\"},
      {"\\\\srv", "\\\\srv", ""},
      {"http://host/dir/page.htm", "http://host", "/dir/"},
      {"/home/u/x.htm", "", "/home/u/"},
      {"page.htm", "", ""},
      {"", "", ""},
  };
  // The directory excludes the root but keeps its closing separator, and a network root spans both
  // server and share.
  for (const auto& c : cases) {
    EXPECT_EQ(GetPathRoot(c.name), c.root) << c.name;
    EXPECT_EQ(GetPathDirectory(c.name), c.dir) << c.name;
  }
}

TEST(Paths, MakeRelativePath) {
  // The last component of the base is a file name and adds no level, so three directories give
  // three "../". Relative results use "/" throughout. When the roots differ or the target contains
  // "?", the target comes back unchanged, backslashes included.
  struct {
    std::string base, target, expected;
  } cases[] = {
      {"C:\\a\\b\\page.htm", "C:\\a\\b\\img.png", "img.png"},               // same directory
      {"C:\\a\\b\\page.htm", "C:\\a\\c\\img.png", "../c/img.png"},          // sibling
      {"C:\\a\\page.htm", "C:\\a\\b\\c\\img.png", "b/c/img.png"},           // deeper
      {"C:\\a\\b\\c\\page.htm", "C:\\img.png", "../../../img.png"},         // up to the root
      {"C:\\a\\page.htm", "D:\\a\\img.png", "D:\\a\\img.png"},              // other drive
      {"C:\\a\\page.htm", "c:\\a\\img.png", "c:\\a\\img.png"},              // roots compare exactly
      {"C:\\a\\page.htm", "C:\\a\\img?.png", "C:\\a\\img?.png"},            // "?" in the name
      {"C:\\A\\page.htm", "C:\\a\\img.png", "../a/img.png"},                // case-sensitive components
      {"\\\\srv\\sh\\d\\p.htm", "\\\\srv\\sh\\e\\i.png", "../e/i.png"},     // network path
      {"\\\\srv\\sh\\p.htm", "\\\\srv\\other\\i.png", "\\\\srv\\other\\i.png"},
      {"http://h.org/a/p.htm", "http://h.org/b/i.png", "../b/i.png"},       // URL with host
      {"http://h.org/a/p.htm", "http://g.org/a/i.png", "http://g.org/a/i.png"},
      {"/home/u/doc/p.htm", "/home/u/pics/i.png", "../pics/i.png"},
      {"p.htm", "img/i.png", "img/i.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeRelativePath(c.base, c.target), c.expected) << c.base << " -> " << c.target;
}

}  // namespace
}  // namespace zt
