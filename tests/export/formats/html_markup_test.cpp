// The markup pieces of the HTML engines: font declarations, escaping, link targets, side-file
// references, charset names and the bytes of the output encodings.
#include "export/formats/html/html_markup.h"

#include <gtest/gtest.h>

#include <limits>

#include "export/formats/svg/svg_markup.h"
#include "platform/rtl/codepage.h"
#include "tests/support/utf8.h"

namespace ox_test {
namespace {

using namespace ox;

using zt_test::Utf8;

TEST(HtmlMarkup, FontDeclarations) {
  platform::TFont font;
  font.SetName("Arial");
  font.SetSize(10);
  font.SetStyle(platform::TFontStyles{platform::fsBold, platform::fsItalic});
  font.SetColor(platform::clBlack);
  EXPECT_EQ(Utf8(FontToCSS(font)), "italic bold 10pt 'Arial', 'Liberation Sans', sans-serif; color: #000000");
  font.SetName("Tahoma");
  font.SetSize(8);
  font.SetStyle(platform::TFontStyles{platform::fsUnderline});
  font.SetColor(platform::clRed);
  EXPECT_EQ(Utf8(FontToCSS(font)), "8pt 'Tahoma', sans-serif; text-decoration: underline; color: #FF0000");
  // A name that could end the declaration or the element is a CSS string of escapes.
  font.SetStyle({});
  font.SetName("A;B\"</style>");
  EXPECT_EQ(Utf8(FontToCSS(font)), "8pt 'A\\3B B\\22 \\3C \\2F style\\3E ', 'Liberation Sans', sans-serif; color: #FF0000");
  // The generic family of the face the page draws with, for readers that lack the named one.
  font.SetName("Georgia");
  EXPECT_EQ(Utf8(FontToCSS(font)), "8pt 'Georgia', 'DejaVu Serif', serif; color: #FF0000");
  font.SetName("Courier New");
  EXPECT_EQ(Utf8(FontToCSS(font)), "8pt 'Courier New', 'Liberation Mono', monospace; color: #FF0000");
  // Every name is a string, in its own case: bare, "univers 55 roman" would be no family at all
  // (an identifier cannot begin with a digit) and a browser would drop the whole declaration.
  font.SetName("Univers 55 Roman");
  font.SetSize(18);
  EXPECT_EQ(Utf8(FontToCSS(font)).rfind("18pt 'Univers 55 Roman', ", 0), 0u) << Utf8(FontToCSS(font));
  font.SetName("wingdings 2");
  EXPECT_EQ(Utf8(FontToCSS(font)).rfind("18pt 'wingdings 2', ", 0), 0u) << Utf8(FontToCSS(font));
}

TEST(HtmlMarkup, TextKeepsItsLookAndNeverItsMarkup) {
  EXPECT_EQ(Utf8(EscapeHTMLText(u"a < b & c\r\nd\te", u"<br>", u"&nbsp;")),
            "a&nbsp;&lt;&nbsp;b&nbsp;&amp;&nbsp;c<br>\r\nd&#9;e");
  EXPECT_EQ(Utf8(EscapeMarkupAttribute(u"x\"'<>&")), "x&quot;&#39;&lt;&gt;&amp;");
  EXPECT_EQ(Utf8(CharacterReferences(u"A\u00E9\u0416<", 256)), "A\xC3\xA9&#1046;&lt;");
  EXPECT_EQ(Utf8(CharacterReferences(u"AB", -1)), "&#65;&#66;");
}

// A character beyond U+FFFF is one reference (its surrogate pair is no character); a surrogate
// without its partner is the replacement character.
TEST(HtmlMarkup, CharacterReferencesAreWholeCharacters) {
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"\U0001F5F9", "&#128505;"},
      {u"a\U0001F600b", "&#97;&#128512;&#98;"},
      {u"A\xD800" u"B", "&#65;&#65533;&#66;"},
      {u"\xDC00\xD800", "&#65533;&#65533;"},
      {u"\xD83D", "&#65533;"},
  };
  for (const auto& [text, references] : cases) EXPECT_EQ(Utf8(CharacterReferences(text, -1)), references);
  EXPECT_EQ(Utf8(CharacterReferences(u"\u00E9\U0001F5F9\xDE00<", 256)), "\xC3\xA9&#128505;&#65533;&lt;");
}

TEST(HtmlMarkup, LinkTargetsKeepOnlySafeSchemes) {
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"www.example.com", "http://www.example.com"},         {u"http://a.com/x?y=1&z=2", "http://a.com/x?y=1&z=2"},
      {u"me@example.com", "mailto:me@example.com"},           {u"C:\\My Files\\a.txt", "file:///C:/My%20Files/a.txt"},
      {u"javascript:alert(1)", "http://javascript:alert(1)"}, {u"a.com/\"><x", "http://a.com/%22%3E%3Cx"},
  };
  for (const auto& [link, target] : cases) EXPECT_EQ(Utf8(LinkTarget(link)), target);
}

TEST(HtmlMarkup, SideFilesAreReferencedRelativeToThePage) {
  EXPECT_EQ(Utf8(SideFileReference("/tmp/out dir/report_1_I.jpg", "/tmp/out dir/report")), "report_1_I.jpg");
  EXPECT_EQ(Utf8(SideFileReference("/tmp/out dir/img/my \"pic\".png", "/tmp/out dir/report")),
            "img/my%20%22pic%22.png");
  EXPECT_EQ(Utf8(SideFileReference("/tmp/other/logo.jpg", "/tmp/out/report")), "../other/logo.jpg");
}

TEST(HtmlMarkup, CharsetNamesAreTheRegisteredOnes) {
  const std::pair<platform::Cardinal, const char*> cases[] = {
      {1250, "windows-1250"}, {1251, "windows-1251"}, {1252, "windows-1252"}, {1257, "windows-1257"},
      {874, "windows-874"},   {932, "Windows-31J"},   {936, "GBK"},           {949, "EUC-KR"},
      {950, "Big5"},          {28592, "ISO-8859-2"},  {65001, "UTF-8"},       {12345, ""},
  };
  for (const auto& [page, name] : cases) EXPECT_EQ(CodePageToCharsetName(page), name) << page;
}

TEST(HtmlMarkup, NumbersRoundHalvesToEvenAndStayInRange) {
  EXPECT_EQ(Utf8(IntText(2.5)), "2");
  EXPECT_EQ(Utf8(IntText(3.5)), "4");
  EXPECT_EQ(Utf8(IntText(-2.5)), "-2");
  EXPECT_EQ(Utf8(IntText(0.49999999999999994)), "0");
  EXPECT_EQ(Utf8(PxText(-0.4)), "0px");
  EXPECT_EQ(Utf8(IntText(4503599627370497.0)), "4503599627370497");
  EXPECT_EQ(Utf8(IntText(1e300)), "9223372036854775807");
  EXPECT_EQ(Utf8(IntText(-1e300)), "-9223372036854775808");
  EXPECT_EQ(Utf8(IntText(std::numeric_limits<double>::quiet_NaN())), "0");
  EXPECT_EQ(Utf8(IntText(std::numeric_limits<double>::infinity())), "0");
}

TEST(HtmlMarkup, OutputBytesHoldEveryCharacter) {
  EXPECT_EQ(EncodeXML(u"\u00E9\u0416\U0001F600\u0001x"), "\xE9&#1046;&#128512;x");
  EXPECT_EQ(EncodeXML(u"\u00E9\u0416\u0001x", platform::CP_UTF8), "\xC3\xA9\xD0\x96x");
}

}  // namespace
}  // namespace ox_test
