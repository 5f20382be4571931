// The HTML markup of page items: text with escaping, links and character references, clipped and
// rotated text, paragraphs, lines, rectangles and rasterised figures.
#include <clocale>

#include "export/formats/html/html_markup.h"
#include "tests/export/formats/html_fixture.h"
#include "tests/support/utf8.h"

namespace ox_test {
namespace {

using HtmlItemsTest = HtmlFixture<ToxHTMLEngine>;

using zt_test::Utf8;

TEST_F(HtmlItemsTest, TextIsEscapedAndKeepsItsSpaces) {
  // Taken before the run from the font the text will be drawn with, so the expected markup follows
  // whatever font the fixture sets up.
  const std::string css = Utf8(FontToCSS(engine.Font()));
  platform::TSize size;
  // The width in the markup is that of the nine characters as drawn; the longer escapes they turn
  // into do not count.
  engine.TextExtent(UnicodeString(u"a < b & c"), engine.Font(), size);
  const std::vector<std::string> body = Body(RunOne([&] { engine.TextOut(10, 20, u"a < b & c"); }));
  EXPECT_EQ(body, std::vector<std::string>{
                      "<div style=\"position: absolute; top: 22px; left: 10px; white-space: nowrap; width:" +
                      std::to_string(size.cx) + "px; font:" + css + "\">a&nbsp;&lt;&nbsp;b&nbsp;&amp;&nbsp;c</div>"});
}

// A text that reads right to left is laid out so by the browser, from the right end of its box;
// so is a paragraph of the paragraph calls begun while the engine reads right to left.
TEST_F(HtmlItemsTest, RightToLeftTextSaysItsDirection) {
  // TextOut without coordinates adds to the paragraph that BeginPara opened. Each such paragraph
  // gives three body lines: the opening div, the p and the closing div.
  const auto paragraph = [&](const char16_t* text) {
    engine.BeginPara();
    engine.TextOut(UnicodeString(text));
    engine.EndPara();
  };
  const std::vector<std::string> body = Body(RunOne([&] {
    engine.TextOut(10, 20, u"abc");
    paragraph(u"abc");
    // Changes the direction for what follows, so one document holds a text and a paragraph of each
    // kind.
    engine.SetBiDiMode(bdRightToLeft);
    engine.TextOut(10, 40, u"\u05D0\u05D1 12.");
    paragraph(u"\u05D0\u05D1 12.");
  }));
  ASSERT_EQ(body.size(), 8u);
  EXPECT_TRUE(body[0].starts_with("<div style=\"")) << body[0];
  EXPECT_TRUE(body[1].starts_with("<div style=\"")) << body[1];
  EXPECT_NE(body[2].find(">abc</p>"), std::string::npos) << body[2];
  EXPECT_TRUE(body[4].starts_with("<div dir=\"rtl\" style=\"")) << body[4];
  EXPECT_TRUE(body[5].starts_with("<div dir=\"rtl\" style=\"")) << body[5];
  // The letters keep the order in which they were given, U+05D0 (1488) before U+05D1 (1489).
  // Turning them round is left to the dir attribute.
  EXPECT_NE(body[6].find(">&#1488;&#1489; 12.</p>"), std::string::npos) << body[6];
}

TEST_F(HtmlItemsTest, HostileTextStaysInert) {
  const std::string page = RunOne([&] {
    engine.TextOut(0, 0, u"<script>alert(1)</script>");
    engine.TextOut(0, 20, u"javascript:alert('x')");
    engine.TextOut(0, 40, u"see http://a.com/\"onmouseover=\"alert(1) now");
    // A font name ends up inside a style, where HTML entities are not enough. Special characters
    // become CSS escapes: a backslash, the hex code and a space that ends it, so the quote is "\22
    // ". The name's own spaces remain, which is why two follow "\3B" and "\7D".
    engine.Font().SetName("Arial\"; } </style><script>x</script>");
    engine.TextOut(0, 60, u"font");
  });
  // Searches the whole page, so it covers the drawn text and the font name together.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("href=\"javascript"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"http://a.com/\" style=\"font: "), std::string::npos);
  EXPECT_NE(page.find("'Arial\\22 \\3B  \\7D  \\3C \\2F style\\3E \\3C script\\3E x\\3C \\2F script\\3E '"),
            std::string::npos);
}

TEST_F(HtmlItemsTest, EachTextItemDeclaresItsOwnFontAfterAnother) {
  // Cuts from the first "font:" to the quote that closes the attribute. The div comes before the
  // link inside it, so this is the item's own font; an item without one gives an empty string and
  // fails the comparison.
  const auto fontOf = [](const std::string& div) {
    const std::size_t at = div.find("font:");
    return at == std::string::npos ? std::string() : div.substr(at, div.find('"', at) - at);
  };
  std::vector<std::string> expected;
  const std::vector<std::string> body = Body(RunOne([&] {
    platform::TFont& font = engine.Font();
    font.SetName("Arial");
    // Records the declaration for the font as it is at this moment, then draws. The text is a
    // link, so each item has two places where the font must appear.
    const auto write = [&](Integer y) {
      expected.push_back("font:" + Utf8(FontToCSS(font)));
      engine.TextOut(10, y, u"www.example.com");
    };
    write(0);
    // From here each step changes one property: colour, size, style, then name. An item that left
    // out a property because the last item had it would be caught.
    font.SetColor(platform::clRed);
    write(20);
    font.SetSize(font.Size() + 2);
    write(40);
    font.SetStyle({platform::fsBold});
    write(60);
    font.SetName("Courier New");
    write(80);
    // The last step undoes all the changes at once, and the item must still declare its font in
    // full.
    font.SetName("Arial");
    font.SetColor(platform::clBlack);
    font.SetStyle({});
    font.SetSize(font.Size() - 2);
    write(100);
  }));
  ASSERT_EQ(body.size(), expected.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    // For the link, substr(5) drops "font:" from the expected text, since the link writes the same
    // value after "font: " with a space.
    EXPECT_EQ(fontOf(body[i]), expected[i]) << body[i];
    // The link inside the item takes the item's font too.
    EXPECT_NE(body[i].find("style=\"font: " + expected[i].substr(5) + "\""), std::string::npos) << body[i];
  }
}

TEST_F(HtmlItemsTest, LinksBecomeAnchorsWithSafeTargets) {
  struct Case {
    const char16_t* text;
    const char* anchor;
  };
  const Case cases[] = {
      {u"go to www.example.com now", "<a href=\"http://www.example.com\" style=\"font: "},
      {u"mail me@example.com", "<a href=\"mailto:me@example.com\" style=\"font: "},
      {u"open C:\\dir\\f.txt", "<a href=\"file:///C:/dir/f.txt\" style=\"font: "},
  };
  for (const Case& c : cases) {
    const std::string page = RunOne([&] { engine.TextOut(0, 0, c.text); });
    EXPECT_NE(page.find(c.anchor), std::string::npos) << c.anchor;
  }
  // Left until last because the setting stays with the engine and would take the anchors out of
  // the cases above.
  engine.Preferences().ActiveHyperLinks = false;
  const std::string page = RunOne([&] { engine.TextOut(0, 0, u"www.example.com"); });
  EXPECT_EQ(page.find("<a "), std::string::npos);
}

// Builds a paragraph item directly, without the engine's paragraph calls, so that a test can
// change its font and settings before adding it. Each argument becomes one entry in Lines, and the
// clear brush keeps a background out of the markup.
std::shared_ptr<ToxParagraphItem> Paragraph(std::initializer_list<const char16_t*> lines) {
  auto item = std::make_shared<ToxParagraphItem>();
  item->X = 10;
  item->Y = 40;
  item->Width = 200;
  item->Height = 60;
  item->Brush.SetStyle(platform::bsClear);
  for (const char16_t* line : lines) item->Lines.Add(line);
  return item;
}

TEST_F(HtmlItemsTest, FontsOfOtherCharacterSetsWriteReferences) {
  const std::string page = RunOne([&] {
    // With this character set even plain letters of a text item are written as references: A as 65
    // and B as 66.
    engine.Font().SetCharset(204);  // RUSSIAN_CHARSET
    engine.TextOut(0, 0, u"AB");
    auto paragraph = Paragraph({u"A\u00E9<\u0416"});
    // The item has a font of its own, so the character set given to the engine's font has to be
    // set here as well.
    paragraph->Font.SetCharset(204);
    engine.AddDocumentItem(paragraph);
  });
  EXPECT_NE(page.find("\">&#65;&#66;</div>"), std::string::npos);
  // A paragraph keeps the characters up to U+0100.
  EXPECT_NE(page.find("\">A\xE9&lt;&#1046;</p>"), std::string::npos);
}

TEST_F(HtmlItemsTest, ParagraphsAreBoxesWithTheirIndentsAndLineHeight) {
  platform::TSize w;
  // Both entries must end up in one p, and the line end in the second must not reach the markup:
  // it would split the p and give more than the three body lines asserted below.
  auto paragraph = Paragraph({u"First line & ", u"www.example.com\r\n"});
  // The height of this text is the basis of the line height; with a LineSpacing of 2 the p must
  // declare twice w.cy.
  engine.TextExtent(UnicodeString(u"W"), paragraph->Font, w);
  // The left indent becomes a margin of the box, whose width stays at 200, while the first line's
  // indent becomes text-indent on the p.
  paragraph->Settings.SetLeftIndent(5);
  paragraph->Settings.SetFirstLineIndent(12);
  paragraph->Settings.LineSpacing = 2;
  paragraph->Settings.Alignment = haCenter;
  const std::vector<std::string> body = Body(RunOne([&] { engine.AddDocumentItem(paragraph); }));
  ASSERT_EQ(body.size(), 3u);
  EXPECT_EQ(
      body[0],
      "<div style=\"position: absolute; top: 42px; left: 10px; margin-left: 5px; margin-right: 0px; width: 200px; "
      "height: 60px\">");
  // Stops before the font, which other tests cover, so that this compares just the layout
  // properties.
  EXPECT_EQ(body[1].substr(0, body[1].find("; font:")),
            "<p style=\"position: relative; text-indent: 12px; line-height: " + std::to_string(2 * w.cy) +
                "px; text-align: center");
  EXPECT_NE(body[1].find("\">First line &amp; <a href=\"http://www.example.com\""), std::string::npos);
  EXPECT_EQ(body[2], "</div>");
}

TEST_F(HtmlItemsTest, ClippedTextKeepsTheCharactersUpToTheClipWidth) {
  // Twenty letters are more than the clip width has room for, so the cut must show.
  const UnicodeString text = u"WWWWWWWWWWWWWWWWWWWW";
  platform::TSize one;
  engine.TextExtent(UnicodeString(u"W"), engine.Font(), one);
  // The rectangle runs from 10 to 60, which gives the clip width of 50 pixels.
  const std::string page = RunOne([&] { engine.TextRect(ToxRect{10, 10, 60, 40}, 10, 10, text); });
  EXPECT_NE(page.find("width:50px; "), std::string::npos);
  // Characters are added while the text so far is no wider than 50 pixels.
  const std::size_t kept = static_cast<std::size_t>(50 / one.cx) + 1;
  // If a W were 9 pixels wide, 50 / 9 gives 5 and kept is 6: five take 45 pixels, which still lets
  // a sixth in, and at 54 the adding stops. The last letter may thus stick out, and the declared
  // width cuts it off.
  EXPECT_NE(page.find(">" + std::string(kept, 'W') + "</div>"), std::string::npos) << page;
}

TEST_F(HtmlItemsTest, ClipWidthsUseAPointWhateverTheLocale) {
  // setlocale returns null for a locale that is not installed. German writes a decimal comma, so a
  // number formatted by the C locale would come out as "50,5", which CSS does not accept.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
  const std::string page = RunOne([&] { engine.TextRect(ToxRect{10, 10, 60.5, 40}, 10, 10, u"x"); });
  // The locale belongs to the whole process, so it is put back before the check and does not reach
  // other tests.
  std::setlocale(LC_ALL, "C");
  EXPECT_NE(page.find("width:50.5px; "), std::string::npos);
}

TEST_F(HtmlItemsTest, RotatedTextIsASideImageOnly) {
  const std::string page = RunOne([&] {
    engine.SetTextRotation(90);
    engine.TextOut(50, 50, u"up");
  });
  // The picture's name is made from that of the document and a running number.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"out.htm", "out_1_S.png"}));
  const std::vector<std::string> body = Body(page);
  ASSERT_EQ(body.size(), 1u);
  EXPECT_NE(body[0].find("<img src=\"out_1_S.png\" alt=\"\" width=\""), std::string::npos);
  // The text itself must be absent, or the browser would show it a second time beside the picture.
  EXPECT_EQ(body[0].find("up"), std::string::npos);
}

TEST_F(HtmlItemsTest, LinesAlongAnAxisAreBorderedBoxes) {
  const std::vector<std::string> body = Body(RunOne([&] {
    engine.Pen().SetWidth(1);
    engine.Line(10, 20, 110, 20);
    // Drawn upwards, from 50 to 10. The box still starts at the smaller value, 10 plus the page's
    // 2, and is 40 high, so the order of the two ends does not matter.
    engine.Line(5, 50, 5, 10);
  }));
  // A pen of width 0 draws one pixel wide, as the first line's pen of width 1.
  const std::vector<std::string> thin = Body(RunOne([&] {
    engine.Pen().SetWidth(0);
    engine.Line(10, 20, 110, 20);
  }));
  ASSERT_EQ(thin.size(), 1u);
  // Nothing has checked the size of body yet, so at() is used: it throws on an empty list, where
  // an index would read past the end.
  EXPECT_EQ(thin[0], body.at(0));
  EXPECT_EQ(body, (std::vector<std::string>{
                      "<div style=\"font: 0pt; position: absolute; top: 22px; left: 10px; width: 100px; height: 1px; "
                      "border-top: 1px solid #000000\"></div>",
                      "<div style=\"font: 0pt; position: absolute; top: 12px; left: 5px; width: 1px; height: 40px; "
                      "border-left: 1px solid #000000\"></div>"}));
}

TEST_F(HtmlItemsTest, BordersShowThePenAsThePageDrawsIt) {
  // Table and frame borders come with inside-frame pens, which draw solid lines.
  const std::pair<platform::TPenStyle, const char*> cases[] = {
      {platform::psSolid, "solid"},       {platform::psInsideFrame, "solid"}, {platform::psDash, "dashed"},
      {platform::psDot, "dotted"},        {platform::psDashDot, "dashed"},    {platform::psDashDotDot, "dashed"},
      {platform::psAlternate, "dotted"},  {platform::psUserStyle, "solid"},
  };
  // CSS has no border made of dashes and dots in turn, so both of those pens come out as "dashed".
  // Each style is drawn in a document of its own, which keeps one style's borders from satisfying
  // the search for another.
  for (const auto& [penStyle, name] : cases) {
    const platform::TPenStyle style = penStyle;  // a lambda cannot capture a structured binding in clang 14
    const std::string page = RunOne([&] {
      engine.Pen().SetStyle(style);
      // The line is drawn as a top border and the rectangle as a border on all sides, so the two
      // searches below tell the shapes apart.
      engine.Line(10, 20, 110, 20);
      engine.Rectangle(10, 30, 50, 60, false);
    });
    EXPECT_NE(page.find(std::string("border-top: 1px ") + name + " #000000\""), std::string::npos) << style << page;
    EXPECT_NE(page.find(std::string("border: 1px ") + name + " #000000\""), std::string::npos) << style << page;
  }
}

TEST_F(HtmlItemsTest, RectanglesFillAndBorder) {
  const std::vector<std::string> body = Body(RunOne([&] {
    engine.Pen().SetWidth(2);
    engine.Brush().SetColor(platform::clRed);
    engine.Brush().SetStyle(platform::bsSolid);
    // CSS adds the border outside width and height, so both sides of the pen come off: 50 - 10 - 2
    // * 2 = 36 across and 30 - 10 - 2 * 2 = 16 down.
    engine.Rectangle(10, 10, 50, 30, true);
    engine.Rectangle(10, 10, 11, 50, false);
    // Two pixels wide with a pen of 2 would leave 2 - 4 = -2, which is no valid width; the box is
    // held at 1.
    engine.Rectangle(20, 10, 22, 50, false);
  }));
  ASSERT_EQ(body.size(), 3u);
  // The box with its border covers the rectangle's pixels, 10 to 49 across and 10 to 29 down
  // (below the page's top offset of 2).
  EXPECT_EQ(body[0],
            "<div style=\"position: absolute; font: 0pt; top: 12px; left: 10px; width: 36px; height: 16px; "
            "background-color: #FF0000; border: 2px solid #000000\"></div>");
  // One pixel wide: the border is one pixel thinner, and the box keeps a width of 1.
  EXPECT_NE(body[1].find("width: 1px; "), std::string::npos);
  EXPECT_NE(body[1].find("border: 1px solid #000000"), std::string::npos);
  EXPECT_NE(body[2].find("width: 1px; "), std::string::npos);
}

TEST_F(HtmlItemsTest, FiguresArriveAsTransparentPngSideImages) {
  const std::string page = RunOne([&] {
    engine.Ellipse(10, 10, 50, 40, false);
    // A slanted line cannot be a bordered box as one along an axis can, so it becomes a picture
    // like the ellipse. The numbers in the file names follow the order of drawing.
    engine.Line(0, 0, 30, 30);
  });
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"out.htm", "out_1_S.png", "out_2_S.png"}));
  // A PNG file starts with a byte that is not text, so the three letters are read from position 1.
  EXPECT_EQ(ReadFile(folder.File("out_1_S.png")).substr(1, 3), "PNG");
  EXPECT_NE(page.find("<img src=\"out_2_S.png\""), std::string::npos);
  // The list names the side files with their full paths and leaves out the page itself, while the
  // markup refers to them by bare name.
  EXPECT_EQ(engine.RelatedFileNames(),
            (std::vector<std::string>{folder.File("out_1_S.png"), folder.File("out_2_S.png")}));
}

}  // namespace
}  // namespace ox_test
