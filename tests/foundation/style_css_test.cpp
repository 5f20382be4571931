// The style sheet's CSS: lengths, the declarations of text and paragraph styles against a
// base, the whole block, and names that try to break out of comments, strings or the element.
#include <gtest/gtest.h>

#include <string>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/style_css.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

// Runs one text style through its CSS writer into memory. With a null base there is nothing to
// compare with, so the style comes out whole; with a base only the differences and the
// declarations that undo the base are expected.
std::string TextCSS(const TCustomZTFontInfo& s, const TCustomZTFontInfo* base, bool multiline = false) {
  platform::TStringStream out;
  s.SaveCSSToStream(out, base, multiline, true);
  return out.DataString();
}

std::string ParaCSS(const TCustomZTParaInfo& s, const TParaInfo* base, bool ignoreLeftAlignment = false,
                    bool ignoreLeftIndents = false) {
  platform::TStringStream out;
  s.SaveCSSToStream(out, base, false, ignoreLeftAlignment, ignoreLeftIndents);
  return out.DataString();
}

std::string SheetCSS(const TZTStyle& sheet, TZTSaveCSSOptions options) {
  platform::TStringStream out;
  sheet.SaveCSSToStream(out, options);
  return out.DataString();
}

// gtest builds a new fixture for each test, so a test may change styles in the sheet freely. The
// resolution is process-wide, which is why the destructor has to put the old value back.
class StyleCSS : public ::testing::Test {
 protected:
  // The initializer list saves the old resolution before the body overwrites it with 96. Lengths
  // in pixels and points depend on it, so the expected strings hold at this value only.
  StyleCSS() : savedPpi_(ZTPixelsPerInch) { ZTPixelsPerInch = 96; }
  ~StyleCSS() override { ZTPixelsPerInch = savedPpi_; }
  TFontInfo& Text(Integer i) { return *sheet.TextStyles()->Items(i); }
  TParaInfo& Para(Integer i) { return *sheet.ParaStyles()->Items(i); }

  // As a member, the sheet is constructed before the constructor body runs, so the 96 applies only
  // to what is done with the sheet afterwards.
  TZTStyle sheet;

 private:
  Integer savedPpi_;
};

TEST_F(StyleCSS, Lengths) {
  struct Case {
    TZTStyleUnits units;
    TZTStyleLength value;
    const char* css;
  };
  // Twips are twentieths of a point, written with at most one decimal: 219 / 20 = 10.95 gives
  // "11pt" with no ".0". The exact halves go to the even digit, 0.75 to 0.8 but 1.25 to 1.2. Zero
  // still carries its unit.
  for (const Case& c : {Case{ztstuTwips, 200, "10pt"}, Case{ztstuTwips, 210, "10.5pt"}, Case{ztstuTwips, 219, "11pt"},
                        Case{ztstuTwips, 15, "0.8pt"}, Case{ztstuTwips, 25, "1.2pt"}, Case{ztstuTwips, 0, "0pt"},
                        Case{ztstuPixels, 0, "0px"}, Case{ztstuPixels, 13, "13px"}}) {
    sheet.SetUnits(c.units);
    EXPECT_EQ(sheet.GetCSSSize(c.value), c.css) << c.value;
  }
}

TEST_F(StyleCSS, TextStyleZeroWrittenWhole) {
  EXPECT_EQ(TextCSS(Text(0), nullptr),
            " font-size: 10pt; font-family: 'Arial', 'Helvetica', sans-serif; font-style: normal;"
            " font-weight: normal; color: #000000; background-color: transparent; text-decoration: none;");
  // Multi-line output leaves a clNone background out.
  EXPECT_EQ(TextCSS(Text(0), nullptr, true),
            " font-size: 10pt;\r\n font-family: 'Arial', 'Helvetica', sans-serif;\r\n font-style: normal;\r\n"
            " font-weight: normal;\r\n color: #000000;\r\n text-decoration: none;\r\n");
}

TEST_F(StyleCSS, TextStyleAgainstABase) {
  // Identical: nothing, except the decoration of a hyperlink without one.
  EXPECT_EQ(TextCSS(Text(1), &Text(1)), "");
  // Style 4 is a hyperlink style, and clearing its font style takes the underline away. Browsers
  // underline links by themselves, so "none" has to be written even though the style equals its
  // base.
  Text(4).SetStyle({});
  EXPECT_EQ(TextCSS(Text(4), &Text(4)), " text-decoration: none;");

  TFontInfo& s = Text(3);  // italic, 0x000080
  // Superscript shows up twice in the CSS: as "vertical-align: super" and as a smaller font, 7pt
  // where the style itself is 10pt.
  s.SetSubSuperScriptType(ztsssSuperScript);
  // The name "Symbol" itself never reaches the CSS here; a list of fonts with Unicode coverage
  // takes its place.
  s.SetFontName("Symbol");
  s.SetStyleEx({ztfsAllCaps});
  s.SetBiDiMode(ztbdRightToLeft);
  s.SetCharSpacing(2);
  // Colours are stored as blue, green, red from the high byte down, so 0x000080 becomes #800000.
  // Weight is the same in both styles and is left out.
  EXPECT_EQ(TextCSS(s, &Text(0)),
            " font-size: 7pt; direction: rtl;"
            " font-family: 'Arial Unicode MS', 'Lucida Sans Unicode', 'Arial', 'Helvetica', sans-serif;"
            " font-style: italic; color: #800000; letter-spacing: 2px; text-transform: uppercase;"
            " vertical-align: super;");
  // The opposite direction: style 0 has none of these effects, but the base does, so each must be
  // cancelled by name: direction with "inherit", spacing with 0px, the capitals with "none" and
  // the raised position with "baseline".
  EXPECT_EQ(TextCSS(Text(0), &s), " font-size: 10pt; direction: inherit; font-family: 'Arial', 'Helvetica', sans-serif;"
                                  " font-style: normal; color: #000000; letter-spacing: 0px; text-transform: none;"
                                  " vertical-align: baseline;");
}

TEST_F(StyleCSS, ShiftsUnderlinesAndHiddenText) {
  TFontInfo& s = Text(0);
  // Only the sign of the shift matters to the CSS: 50 gives "super" and -1 gives "sub", with no
  // amount written.
  s.SetVShift(50);
  EXPECT_NE(TextCSS(s, nullptr).find(" vertical-align: super;"), std::string::npos);
  s.SetVShift(-1);
  EXPECT_NE(TextCSS(s, nullptr).find(" vertical-align: sub;"), std::string::npos);

  struct Case {
    TZTUnderlineType type;
    const char* border;
  };
  s.SetStyle({platform::fsUnderline, platform::fsStrikeOut});
  // With a colour of its own even the normal underline type becomes a border. The value 0x0000FF
  // is red, since the low byte holds red, hence #ff0000 in the table below.
  s.SetUnderlineColor(0x0000FF);
  // The thick types differ from the thin ones by 2px against 1px, the dash variants all fall back
  // to "dashed", and the double type is written without a width.
  for (const Case& c : {Case{ztutNormal, "solid 1px #ff0000"}, Case{ztutThick, "solid 2px #ff0000"},
                        Case{ztutDouble, "double #ff0000"}, Case{ztutDotted, "dotted 1px #ff0000"},
                        Case{ztutLongDashed, "dashed 1px #ff0000"}, Case{ztutThickDashDotted, "dashed 2px #ff0000"}}) {
    s.SetUnderlineType(c.type);
    const std::string css = TextCSS(s, &Text(2));
    // A custom underline is a bottom border, not a text decoration.
    EXPECT_NE(css.find(" text-decoration: line-through;"), std::string::npos) << css;
    EXPECT_NE(css.find(std::string(" border-bottom: ") + c.border + ";"), std::string::npos) << css;
  }
  s.SetOptions({ztteoHidden});
  EXPECT_NE(TextCSS(s, nullptr).find(" display: none;"), std::string::npos);
}

TEST_F(StyleCSS, ParagraphStyles) {
  EXPECT_EQ(ParaCSS(Para(0), nullptr), " text-align: left; text-indent: 0px; padding: 0px 0px 0px 0px;"
                                       " margin: 0px 0px 0px 0px;");
  // Ignoring left alignment drops "text-align" for a left-aligned style. Ignoring left indents
  // drops "text-indent" and the left margin, so the margin shorthand, which would set all four
  // sides, has to be split into the other three.
  EXPECT_EQ(ParaCSS(Para(0), nullptr, true, true), " padding: 0px 0px 0px 0px; margin-top: 0px; margin-right: 0px;"
                                                   " margin-bottom: 0px;");
  EXPECT_EQ(ParaCSS(Para(1), &Para(0)), " text-align: center;");

  TParaInfo& p = Para(1);
  p.SetLineSpacing(150);
  p.SetOptions({ztpaoNoWrap, ztpaoKeepWithNext});
  p.SetSpaceBefore(10);
  p.SetLeftIndent(30);
  p.Border()->SetStyle(ztbDouble);
  p.Border()->SetColor(0x00FF00);
  p.Border()->SetWidth(1);
  // A double border is two lines of the given width and the gap between them: 1 + 1 + 1 = 3px, the
  // "border-width" expected below.
  p.Border()->SetInternalWidth(1);
  p.Border()->BorderOffsets()->SetAll(4);
  // The second argument is the top side. Hiding it adds "border-top: none", but the top margin
  // below is still reduced by the border's 3px.
  p.Border()->VisibleBorders()->SetValues(true, false, true, true);
  p.Background()->SetColor(0xEEEEEE);
  p.Background()->BorderOffsets()->SetLeft(6);
  // Padding takes the larger of the border and background offsets on each side, so left is max(4,
  // 6) = 6 and the rest 4. Margins are what remains of the spacing after padding and border: top
  // 10 - 4 - 3 = 3, left 30 - 6 - 3 = 21. The right side would be 0 - 4 - 3, and is held at 0.
  EXPECT_EQ(ParaCSS(p, &Para(0)),
            " text-align: center; line-height: 1.50; white-space: nowrap; page-break-after: avoid;"
            " border-color: #00ff00; border-style: double; border-width: 3px; border-top: none;"
            " background: #eeeeee; padding: 4px 4px 4px 6px; margin: 3px 0px 0px 21px;");
  // Back to the plain style: what the base set is undone.
  EXPECT_EQ(ParaCSS(Para(0), &p),
            " text-align: left; line-height: 1.00; white-space: normal; page-break-after: auto; border: none;"
            " background: transparent; padding: 0px 0px 0px 0px; margin: 0px 0px 0px 0px;");
}

TEST_F(StyleCSS, TheWholeBlock) {
  Text(4).SetHoverColor(0x0000FF);
  Text(4).SetHoverEffects({ztheUnderline});
  Para(1).SetOutlineLevel(2);
  const std::string css = SheetCSS(sheet, {});
  // Calling rfind with position 0 can match at the very start only, so this checks that the
  // sheet's CSS begins with the text.
  EXPECT_EQ(css.rfind("/* ========== Text Styles ========== */\r\nhr { color: #000000}\r\n"
                      "body, table, span.ztts0 /* Normal text */\r\n{\r\n font-size: 10pt;\r\n",
                      0),
            0u);
  // Style 1 is compared with style 0, which already gives the font and size, so only weight and
  // colour are left to write.
  EXPECT_NE(css.find("span.ztts1 /* Heading */\r\n{\r\n font-weight: bold;\r\n color: #0000ff;\r\n}\r\n"),
            std::string::npos);
  EXPECT_NE(css.find("a.ztts4, span.ztts4 /* Jump 1 */\r\n{\r\n color: #008000;\r\n text-decoration: underline;\r\n}\r\n"
                     "a.ztts4:hover { color: #ff0000; text-decoration: underline; }\r\n"),
            std::string::npos);
  // The heading paragraph style is written whole even though style 0 is the default base.
  EXPECT_NE(css.find("/* ========== Para Styles ========== */\r\np,ul,ol /* Paragraph Style */\r\n{\r\n text-align: left;"),
            std::string::npos);
  EXPECT_NE(css.find(".ztps1 /* Centered */\r\n{\r\n text-align: center;\r\n text-indent: 0px;\r\n"), std::string::npos);

  // Without default style: no body selector, every style whole; style 0 left out on request.
  const std::string plain = SheetCSS(sheet, {ztcssNoDefCSSStyle, ztcssDefault0Style});
  EXPECT_EQ(plain.find("ztts0"), std::string::npos);
  // With no default style there is nothing to inherit from, so the heading repeats the font size
  // it shares with style 0.
  EXPECT_NE(plain.find("span.ztts1 /* Heading */\r\n{\r\n font-size: 10pt;"), std::string::npos);
  // Only text style 0 goes away with this option set; paragraph style 0 stays, under its class
  // instead of the "p,ul,ol" selector.
  EXPECT_NE(plain.find(".ztps0 /* Paragraph Style */"), std::string::npos);
}

TEST_F(StyleCSS, OnlyDifferenceUsesTheBaseStyle) {
  // The base is now style 2, which is bold. That is what makes "font-weight: normal" appear below:
  // against style 0, also of normal weight, it would be left out.
  Text(3).SetBaseStyleNo(2);
  Text(3).SetStandard(false);
  const std::string css = SheetCSS(sheet, {ztcssOnlyDifference});
  // Non-standard styles carry no comment; against "Subheading": bold and colour differ.
  EXPECT_NE(css.find("span.ztts3\r\n{\r\n font-style: italic;\r\n font-weight: normal;\r\n color: #800000;\r\n}\r\n"),
            std::string::npos)
      << css;
}

TEST_F(StyleCSS, HostileNamesStayInert) {
  Text(0).SetStyleName("*/</style><script>alert(1)</script>/*");
  // The name holds a quote, angle brackets, a backslash and a line break, each of which could end
  // the string or the style element early.
  Text(0).SetFontName("x'; } body { color: red } </style><script>\\\n");
  Para(0).SetStyleName("a */ b & c");
  for (bool utf8 : {false, true}) {
    const std::string css = SheetCSS(sheet, utf8 ? TZTSaveCSSOptions{ztcssUTF8} : TZTSaveCSSOptions{});
    EXPECT_EQ(css.find('<'), std::string::npos) << css;
    EXPECT_EQ(css.find('&'), std::string::npos) << css;  // XHTML style elements are XML
    EXPECT_NE(css.find("body, table, span.ztts0 /* * /\\3C/style\\3E\\3Cscript\\3Ealert(1)\\3C/script\\3E/* */\r\n"),
              std::string::npos)
        << css;
    // In a string each escape is followed by a space. CSS reads up to six hex digits after a
    // backslash and takes one space as the end, so without it a following letter such as "b" could
    // be read as part of the code.
    EXPECT_NE(css.find(" font-family: 'x\\27 ; } body { color: red } \\3C /style\\3E \\3C script\\3E \\5C \\A ', sans-serif;"),
              std::string::npos)
        << css;
    EXPECT_NE(css.find("p,ul,ol /* a * / b \\26 c */"), std::string::npos) << css;
  }
}

// A name that is no run of identifiers ("Univers 55 Roman": one cannot begin with a digit) is a
// quoted string like every other, whatever its case, so that browsers keep the declaration.
TEST_F(StyleCSS, FontNamesAreQuotedStrings) {
  Text(1).SetFontName("Univers 55 Roman");
  // The new size puts "font-size" directly before "font-family" in this style's block, which ties
  // the search below to style 1.
  Text(1).SetSize(18);
  Text(2).SetFontName("Wingdings 2");
  Text(3).SetFontName("ARIAL");
  for (bool utf8 : {false, true}) {
    const std::string css = SheetCSS(sheet, utf8 ? TZTSaveCSSOptions{ztcssUTF8} : TZTSaveCSSOptions{});
    EXPECT_NE(css.find(" font-size: 18pt;\r\n font-family: 'Univers 55 Roman', "), std::string::npos) << css;
    EXPECT_NE(css.find(" font-family: 'Wingdings 2', "), std::string::npos) << css;
    EXPECT_NE(css.find(" font-family: 'Arial', 'Helvetica', sans-serif;"), std::string::npos) << css;
  }
  EXPECT_NE(TextCSS(Text(1), nullptr).find(" font-family: 'Univers 55 Roman', "), std::string::npos)
      << TextCSS(Text(1), nullptr);
}

TEST_F(StyleCSS, NamesInTheSheetsCodePage) {
  Text(0).SetStyleName("Überschrift");
  Text(0).SetFontName("Schrift ä");
  sheet.SetDefCodePage(1252);
  // In code page 1252 the first letter is the single byte DC. The literal is cut in two because a
  // hex escape takes in every hex digit that follows, and "b" and "e" are hex digits.
  EXPECT_NE(SheetCSS(sheet, {}).find("/* \xDC" "berschrift */"), std::string::npos);
  EXPECT_NE(SheetCSS(sheet, {}).find("'Schrift \xE4'"), std::string::npos);
  // The UTF-8 option wins over the sheet's code page: the same letter is now the two bytes C3 9C.
  EXPECT_NE(SheetCSS(sheet, {ztcssUTF8}).find("/* \xC3\x9C" "berschrift */"), std::string::npos);
  // Font names follow the sheet's code page too, not the system's.
  Text(0).SetFontName("\xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82");  // Cyrillic "Shrift"
  sheet.SetDefCodePage(1251);
  EXPECT_NE(SheetCSS(sheet, {}).find("'\xD8\xF0\xE8\xF4\xF2'"), std::string::npos) << SheetCSS(sheet, {});
}

}  // namespace
}  // namespace zt
