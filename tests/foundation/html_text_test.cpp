/*
 * Checks the pieces of HTML and CSS that are written for colours, fonts, text styles, Symbol text,
 * hints and attributes. Most font and style tests start from Arial10 and change a few fields, so
 * that the expected string shows just what those fields cause. The opening and closing tag
 * functions are called with the same styles, because their results must nest around the same text.
 * Option bits are passed along to choose between HTML and XHTML notation. The expected strings are
 * exact, so order and spacing count too.
 */
#include "foundation/text/html_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/zt_error.h"
#include "platform/rtl/charset.h"

namespace zt {
namespace {

using namespace std::string_literals;
using platform::RGB;

// The second argument adds the quotes. A colour value holds red in its lowest byte, so the bytes
// are written in reverse: RGB(0x12, 0xAB, 0xCD) gives 12abcd. For clNone the HTML form is empty,
// without even quotes, while CSS has the word "transparent".
TEST(HTMLColors, Notation) {
  EXPECT_EQ(ColorToHTMLA(platform::clRed, false), "#ff0000");
  EXPECT_EQ(ColorToHTMLA(RGB(0x12, 0xAB, 0xCD), true), "\"#12abcd\"");
  EXPECT_EQ(ColorToHTMLA(platform::clNone, true), "");
  EXPECT_EQ(ColorToHTMLA(platform::clWindowText, false), "#000000");
  EXPECT_EQ(ColorToHTMLA(platform::clWindow, false), "#ffffff");  // system colours resolved
  EXPECT_EQ(ColorToHTML(platform::clBlue, true), u"\"#0000ff\"");
  EXPECT_EQ(ColorToCSSA(platform::clNone), "transparent");
  EXPECT_EQ(ColorToCSSA(platform::clLime), "#00ff00");
}

// The common base style: 10 points, which is HTML size 2, and a system colour that resolves to
// #000000.
TZTHTMLFontAttrs Arial10() {
  TZTHTMLFontAttrs f;
  f.name = "Arial";
  f.sizeInPoints = 10;
  f.color = platform::clWindowText;
  return f;
}

TEST(FontCSS, Declarations) {
  TZTHTMLFontAttrs f = Arial10();
  f.bold = f.italic = f.underline = f.strikeOut = true;
  f.sizeInPoints = 12;
  f.color = platform::clRed;
  // Underline and strikeout share one text-decoration, since a second declaration would override
  // the first. The second argument decides whether the family is written.
  EXPECT_EQ(FontToCSS(f, true),
            "font-weight: bold; font-style: italic; font-size: 12pt; font-family: 'Arial', sans-serif; "
            "text-decoration: underline line-through; color: #ff0000;");
  EXPECT_EQ(FontToCSS(Arial10(), false), "font-size: 10pt; color: #000000;");

  // Symbol is recognised without regard to case and replaced by a list of Unicode fonts. With no
  // size in points the pixel height is used without its sign: -16 gives 16px.
  TZTHTMLFontAttrs symbol = Arial10();
  symbol.name = "SYMBOL";
  symbol.sizeInPoints = 0;
  symbol.heightInPixels = -16;
  symbol.strikeOut = true;
  EXPECT_EQ(FontToCSS(symbol, true),
            "font-size: 16px; font-family: 'Arial Unicode MS', 'Lucida Sans Unicode', 'Arial', sans-serif; "
            "text-decoration: line-through; color: #000000;");
}

// Every family name is a quoted string in CSS: a bare name must be a run of identifiers, and a
// browser drops the whole declaration of one that is not ("Univers 55 Roman": an identifier
// cannot begin with a digit). The face attribute, which browsers read as a family list too but
// other readers take as it stands, quotes only such names.
TEST(FontCSS, FamilyNamesAreQuoted) {
  struct Case {
    const char* name;
    const char* css;
    const char* face;
  };
  // The space after an escape ends it and is not part of the name. Without it "\22 Co" would be
  // read as the hex number 22C followed by "o". That is why "Fish & Chips" has two spaces after
  // \26: one ends the escape, the other belongs to the name.
  const Case cases[] = {
      {"Arial", "'Arial'", "Arial"},
      {"Times New Roman", "'Times New Roman'", "Times New Roman"},
      {"Univers 55 Roman", "'Univers 55 Roman'", "'Univers 55 Roman'"},
      {"Wingdings 2", "'Wingdings 2'", "'Wingdings 2'"},
      {"3of9 Barcode", "'3of9 Barcode'", "'3of9 Barcode'"},
      {"Fish & Chips", "'Fish \\26  Chips'", "'Fish \\26  Chips'"},
      {"O'Brien \\ \"Co\"", "'O\\27 Brien \\5C  \\22 Co\\22 '", "'O\\27 Brien \\5C  \\22 Co\\22 '"},
      {"a, b", "'a, b'", "'a, b'"},
      {"serif", "'serif'", "'serif'"},  // a font of that name, not the generic family
      {"-dash_face", "'-dash_face'", "-dash_face"},
      {"\xC3\x84rial", "'\xC3\x84rial'", "\xC3\x84rial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CSSFontFamilyName(c.name), c.css);
    TZTHTMLFontAttrs f = Arial10();
    f.name = c.name;
    const std::string css = FontToCSS(f, true);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The final comma shows that a fallback family follows, without fixing which.
    EXPECT_EQ(css.rfind("font-size: 10pt; font-family: " + std::string(c.css) + ", ", 0), 0u) << css;
    TZTHTMLFontAttrs other = Arial10();
    // The two styles differ in nothing but the name, so the relative tag holds the face attribute
    // alone.
    other.name = "Other";
    EXPECT_EQ(GetTextStyleHTMLOpenTags(f, other, true, 0), "<font face=\"" + MakeHTMLAttrValue(c.face) + "\">");
  }
  // For markup in a code page that may lack them, characters beyond ASCII as escapes too.
  EXPECT_EQ(CSSFontFamilyName("\xC3\x84rial 2", true), "'\\C4 rial 2'");
  // Escapes are made per code point, not per byte: the four UTF-8 bytes at the end become the
  // single \1F600.
  EXPECT_EQ(CSSFontFamilyName("\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91 \xF0\x9F\x98\x80", true),
            "'\\5FAE \\8F6F \\96C5 \\9ED1  \\1F600 '");
  EXPECT_EQ(CSSFontFamilyName("O'Brien", true), "'O\\27 Brien'");
}

// The cases sit on both sides of each step: 8 and 9, 10 and 11, 12 and 13, 14 and 15, 18 and 19,
// 24 and 25. Zero and very large sizes fall into the end classes 1 and 7.
TEST(FontCSS, HTMLFontSize) {
  struct {
    int points, size;
  } cases[] = {{0, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 3}, {12, 3}, {13, 4}, {14, 4},
               {15, 5}, {18, 5}, {19, 6}, {24, 6}, {25, 7}, {72, 7}};
  for (const auto& c : cases) EXPECT_EQ(GetHTMLFontSize(c.points), c.size) << c.points;
}

// With the third argument false, size, colour and face are written although they equal those of
// the other style. The closing tags come in the reverse order of the opening ones. XHTML changes
// only the size here, as the other values are quoted anyway.
TEST(StyleTags, Absolute) {
  TZTHTMLFontAttrs s = Arial10();
  s.bold = s.strikeOut = true;
  s.subSuperScriptType = 2;
  EXPECT_EQ(GetTextStyleHTMLOpenTags(s, Arial10(), false, 0),
            "<font size=2 color=\"#000000\" face=\"Arial\"><b><s><sup>");
  EXPECT_EQ(GetTextStyleHTMLCloseTags(s, Arial10(), false), "</sup></s></b></font>");
  EXPECT_EQ(GetTextStyleHTMLOpenTags(s, Arial10(), false, ztsoXHTML),
            "<font size=\"2\" color=\"#000000\" face=\"Arial\"><b><s><sup>");
}

TEST(StyleTags, RelativeToIdenticalStyleIsEmpty) {
  TZTHTMLFontAttrs s = Arial10();
  s.bold = true;
  EXPECT_EQ(GetTextStyleHTMLOpenTags(s, s, true, 0), "");
  EXPECT_EQ(GetTextStyleHTMLCloseTags(s, s, true), "");
}

// The markup is meant to stand inside the tags of the normal style. A property that only the
// normal style has is therefore closed first and opened again afterwards: "</u>" before the text,
// "<u>" behind it. Bold is common to both and writes nothing.
TEST(StyleTags, RelativeWritesOnlyDifferences) {
  TZTHTMLFontAttrs normal = Arial10();
  normal.bold = normal.underline = true;
  TZTHTMLFontAttrs s = normal;
  s.name = "arial";  // same face without case
  s.color = platform::clRed;
  s.underline = false;
  s.italic = true;
  s.vShift = -3;  // no script type: the sign of the shift decides
  EXPECT_EQ(GetTextStyleHTMLOpenTags(s, normal, true, 0), "<font color=\"#ff0000\"></u><i><sub>");
  EXPECT_EQ(GetTextStyleHTMLCloseTags(s, normal, true), "</sub></i><u></font>");
}

// The third argument decides whether the face is written. It must be the same for the closing
// call: at 10 points the size doesn't differ, so a font element exists only if there is a face,
// and "</font>" must appear in just that case.
TEST(StyleTags, ListMarkerFont) {
  TZTHTMLFontAttrs style = Arial10();
  style.italic = true;
  TZTHTMLFontAttrs font = Arial10();
  font.name = "Symbol";
  font.sizeInPoints = 14;
  font.bold = true;
  EXPECT_EQ(GetFontHTMLOpenTags(font, style, false, 0), "<font size=4></i><b>");
  EXPECT_EQ(GetFontHTMLCloseTags(font, style, false), "</b><i></font>");
  EXPECT_EQ(GetFontHTMLOpenTags(font, style, true, ztsoXHTML), "<font size=\"4\" face=\"Symbol\"></i><b>");
  font.sizeInPoints = 10;
  EXPECT_EQ(GetFontHTMLCloseTags(font, style, false), "</b><i>");
  EXPECT_EQ(GetFontHTMLCloseTags(font, style, true), "</b><i></font>");
}

// Codes are positions in the Symbol font, not Latin letters: 0x61 is alpha. Codes just outside the
// table, 0x1F and 0xFF, and those in its gap, such as 0x80, give an empty string.
TEST(SymbolText, Entries) {
  struct {
    unsigned char code;
    std::string html;
  } cases[] = {
      {0x61, "&alpha;"}, {0x41, "&Alpha;"}, {0x4A, "&#977;"}, {0xB7, "&#9679;"}, {0xF0, "&euro;"},
      {0x22, "&forall;"}, {0x26, "&"},      {0x3C, "<"},      {0x20, " "},       {0xB0, "\xB0"},
      {0x27, "?"},        {0xE8, "\\"},     {0xFD, "}"},      {0x7F, ""},        {0x80, ""},
      {0xA0, ""},         {0x1F, ""},       {0xFF, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SymbolTextToHTMLA(std::string(1, char(c.code))), c.html) << int(c.code);
}

// The gap runs from 0x7F to 0xA0, both included. An entry lost from the table, or one added in the
// gap, fails here with its code.
TEST(SymbolText, EveryCodeOutsideTheGapHasAnEntry) {
  for (int code = 0x20; code <= 0xFE; ++code) {
    const bool gap = code >= 0x7F && code <= 0xA0;
    EXPECT_EQ(SymbolTextToHTMLA(std::string(1, char(code))).empty(), gap) << code;
  }
}

TEST(SymbolText, RawFoldsPrivateUseRange) {
  // U+F061 and U+0061 are both alpha; U+0161 is outside the table.
  EXPECT_EQ(SymbolTextToHTMLRaw("\x61\xF0\x61\x00\x61\x01"s), "&alpha;&alpha;");
  EXPECT_EQ(SymbolStringToHTML(u"\uF0B4a"), "&times;&alpha;");
  // Three bytes cannot be two-byte characters. The exception is caught by hand, not with
  // EXPECT_THROW, so that its message can be checked.
  try {
    SymbolTextToHTMLRaw("\x61\xF0\x61"s);
    FAIL() << "no exception";
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "Can't perform Unicode operation");
  }
}

// Within a run each space but the last becomes &nbsp;, so the last one still allows a line break;
// lastSpace turns a space at the end of the text as well. This differs from
// RawUnicodeToHTMLEntities, which alternates. Entities in the input are not recognised: "&amp;" is
// escaped again. Text marked as code passes unchanged, whatever lastSpace says.
TEST(HTMLEscaping, Text) {
  struct {
    std::string in;
    bool isCode, lastSpace;
    std::string out;
  } cases[] = {
      {"   ", false, false, "&nbsp;&nbsp; "},
      {"a&b", false, false, "a&amp;b"},
      {"&amp;", false, false, "&amp;amp;"},
      {"<p> x", false, false, "&lt;p&gt; x"},
      {"a b", false, true, "a b"},
      {"a ", false, true, "a&nbsp;"},
      {"a  ", false, true, "a&nbsp;&nbsp;"},
      {"a  b ", false, false, "a&nbsp; b "},
      {"<b>  ", true, true, "<b>  "},
      {"", false, true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeHTMLTextA(c.in, c.isCode, c.lastSpace), c.out) << c.in;
  EXPECT_EQ(MakeHTMLAttrValue("say \"hi\"  <&>"), "say &quot;hi&quot;&nbsp; &lt;&amp;&gt;");
  EXPECT_EQ(MakeHTMLAttrValue(u"\u00e9\"x"), u"\u00e9&quot;x");
}

// Kind 1 gives a title attribute with escaped quotes, kind 2 a \o switch in which double quotes
// become single ones, and kind 0 the bare text. An empty hint gives no empty attribute.
TEST(HTMLEscaping, Hints) {
  EXPECT_EQ(MakeHintString(1, u"a \"b\" & c"), u"title=\"a &quot;b&quot; &amp; c\"");
  EXPECT_EQ(MakeHintString(2, u"say \"hi\""), u"\\o \"say 'hi'\"");
  EXPECT_EQ(MakeHintString(0, u"plain"), u"plain");
  EXPECT_EQ(MakeHintString(1, u""), u"");
}

// Charsets 1, 2 and 77 (default, symbol and Mac) have no name and give an empty string.
TEST(HTMLNames, Charsets) {
  struct {
    int charset;
    const char* name;
  } cases[] = {{0, "Windows-1252"},   {128, "shift_jis"},    {129, "EUC-KR"},       {130, "CP1361"},
               {134, "gb2312"},       {136, "big5"},         {161, "Windows-1253"}, {162, "Windows-1254"},
               {163, "Windows-1258"}, {177, "Windows-1255"}, {178, "Windows-1256"}, {186, "Windows-1257"},
               {204, "Windows-1251"}, {222, "Windows-874"},  {238, "Windows-1250"}, {255, "ascii"},
               {1, ""},               {2, ""},               {77, ""}};
  for (const auto& c : cases) EXPECT_EQ(CharsetToHTMLName(platform::Byte(c.charset)), c.name) << c.charset;
}

// The options are a bit set: other bits next to ztsoXHTML don't matter, and 0x1FFF shows that its
// bit lies above the low thirteen. A value that already has quotes is not quoted twice.
TEST(HTMLAttributes, XHTMLForms) {
  EXPECT_EQ(GetXHTMLEmptyTagEnd(ztsoXHTML), " /");
  EXPECT_EQ(GetXHTMLEmptyTagEnd(0), "");
  EXPECT_EQ(GetHTMLBooleanAttr("nowrap", ztsoXHTML | 1), "nowrap=\"nowrap\"");
  EXPECT_EQ(GetHTMLBooleanAttr("nowrap", 0x1FFF), "nowrap");
  EXPECT_EQ(GetHTMLIntAttrValue(-5, ztsoXHTML), "\"-5\"");
  EXPECT_EQ(GetHTMLIntAttrValue(7, 0), "7");
  EXPECT_EQ(GetHTMLIntAttrValueW(7, ztsoXHTML), u"\"7\"");
  EXPECT_EQ(GetHTMLStrAttrValue("left", ztsoXHTML), "\"left\"");
  EXPECT_EQ(GetHTMLStrAttrValue("\"left\"", ztsoXHTML), "\"left\"");
  EXPECT_EQ(GetHTMLStrAttrValue("left", 0), "left");
}

}  // namespace
}  // namespace zt
