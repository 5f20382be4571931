// The SVG engine's page files: their head and end, text with its background and links, shapes
// with strokes, fills and patterns, pictures and rasterised figures as side images, and what a
// file that cannot be made does.
#include <functional>

#include "export/core/support/base_component.h"
#include "export/core/support/doc_utils.h"
#include "export/core/support/font_services.h"
#include "export/formats/svg/svg_engine.h"
#include "export/formats/svg/svg_markup.h"
#include "platform/rtl/codepage.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "tests/export/formats/engine_fixture.h"

namespace ox_test {
namespace {

// Each test draws on a page of 250 by 120 into a temporary folder and then compares the written
// files as text. The engine's settings stay in force between documents of one test, so a test that
// runs several must reset what it changed.
class SvgEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareEngine(engine, 250, 120);
    // The name has no page number or extension: the engine adds both, so page 1 becomes out1.svg
    // and page 2 out2.svg.
    engine.SetFileName(folder.File("out"));
    RecordOutputFiles(engine, files);
  }

  // One document of `pages` pages, `draw` called on each with its number; the text of each
  // page file.
  std::vector<std::string> Run(const std::function<void(Integer)>& draw, Integer pages = 1) {
    // Every run starts again at out1.svg, so a second run in the same test replaces the first
    // one's file. The texts are therefore read and returned here, before another document can be
    // made.
    RunPages(engine, pages, draw);
    EXPECT_EQ(engine.EngineStatus(), esFinished);
    std::vector<std::string> texts;
    for (Integer page = 1; page <= pages; ++page) texts.push_back(ReadFile(folder.File("out" + std::to_string(page) + ".svg")));
    return texts;
  }
  std::string RunOne(const std::function<void()>& draw) {
    return Run([&](Integer) { draw(); }).at(0);
  }

  // The page's lines between its head and its end.
  static std::vector<std::string> Body(const std::string& page) {
    std::vector<std::string> lines;
    // The description is the last element of the head, so the drawing starts right after it. A
    // page without it gives no lines, which the callers' checks on the line count or content then
    // report.
    std::size_t start = page.find("</desc>\r\n");
    if (start == std::string::npos) return lines;
    // Steps over the marker just found: seven characters of the closing tag and two of the line
    // end.
    start += 9;
    // Only text closed by a line end counts as a line. The final svg end tag has none after it and
    // so drops out, while pattern definitions, when a page has them, would be included.
    for (std::size_t end; (end = page.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(page.substr(start, end - start));
    return lines;
  }

  // Declared before the engine, so it is destroyed after it and the folder object outlives
  // whatever the engine still holds.
  zt_test::TempDir folder;
  ToxSVGEngine engine;
  std::vector<std::string> files;
};

TEST_F(SvgEngineTest, EveryPageIsAFileWithItsHeadNamespacesAndEnd) {
  // The title has characters that XML reserves and the subject a Cyrillic letter that windows-1252
  // lacks. The first become entities, the second a decimal reference: U+0416 is 1046.
  engine.DocInfo().SetTitle(u"Sales & <Costs>");
  engine.DocInfo().SetSubject(u"Q1 \u0416");
  // The page number serves as the height of the line, so a drawing that landed in the wrong page's
  // file would show.
  const std::vector<std::string> pages = Run([&](Integer page) { engine.Line(0, page, 10, page); }, 2);
  EXPECT_EQ(files, (std::vector<std::string>{folder.File("out1.svg"), folder.File("out2.svg")}));
  for (const std::string& page : pages) {
    // Comparing everything before the first drawn element pins the whole head, including that
    // nothing stands between it and the drawing. Both pages must repeat it in full, since each
    // file is read on its own.
    EXPECT_EQ(page.substr(0, page.find("<line")),
              "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
              "xml:space=\"preserve\" width=\"250.0000\" height=\"120.0000\">\r\n"
              "<title> Sales &amp; &lt;Costs&gt; </title>\r\n"
              "<desc> Q1 &#1046; </desc>\r\n");
    EXPECT_TRUE(page.ends_with("\r\n</svg>")) << page;
  }
  EXPECT_NE(pages[1].find("<line x1=\"0.0000\" y1=\"2.0000\" x2=\"10.0000\" y2=\"2.0000\""), std::string::npos);
}

TEST_F(SvgEngineTest, ShapesBecomeTheirElements) {
  // Pen and brush are set before the document begins and must still hold inside it: all nine
  // elements carry the same stroke, and the shapes that are filled take the red brush.
  engine.Pen().SetWidth(2);
  engine.Pen().SetStyle(platform::psDot);
  engine.Brush().SetColor(platform::clRed);
  // The last argument of the closed shapes chooses between the brush colour and no fill; lines,
  // polylines and curves are never filled here. The ellipse in the box 0,0 to 100,50 becomes
  // centre 50,25 with radii 50 and 25. The pie runs from its start point 100,50 counterclockwise
  // to 50,0, then to the centre.
  const auto body = Body(RunOne([&] {
    engine.Line(1, 2, 3, 4);
    engine.Rectangle(30, 20, 10, 5, true);
    engine.RoundRect(10, 5, 30, 20, 4, 6, false);
    engine.Ellipse(0, 0, 100, 50, true);
    engine.Polygon(ToxPoints{{0, 0}, {10, 0}, {5, 8}}, true);
    engine.PolyLine(ToxPoints{{0, 0}, {10, 0}, {5, 8}});
    engine.Pie(0, 0, 100, 100, 100, 50, 50, 0, true);
    engine.PolyBezier(ToxPoints{{0, 0}, {1, 1}, {2, 1}, {3, 0}});
    // A curve takes its start point and then three points for each segment. Six points make one
    // segment and leave two over, which are dropped, so the path equals that of the four points
    // before.
    engine.PolyBezier(ToxPoints{{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 4}, {5, 5}});
  }));
  const std::string dot = "style=\"stroke:#000000; stroke-width:2; stroke-dasharray: 1mm,1mm;\"";
  EXPECT_EQ(body, (std::vector<std::string>{
                      "<line x1=\"1.0000\" y1=\"2.0000\" x2=\"3.0000\" y2=\"4.0000\" fill=\"none\" " + dot + " />",
                      "<rect x=\"30.0000\" y=\"20.0000\" width=\"20.0000\" height=\"15.0000\" fill=\"#FF0000\" " + dot +
                          " />",
                      "<rect x=\"10.0000\" y=\"5.0000\" width=\"20.0000\" height=\"15.0000\" rx=\"4.0000\" "
                      "ry=\"6.0000\" fill=\"none\" " + dot + " />",
                      "<ellipse cx=\"50.0000\" cy=\"25.0000\" rx=\"50.0000\" ry=\"25.0000\" fill=\"#FF0000\" " + dot +
                          " />",
                      "<polygon points=\"0.0000,0.0000 10.0000,0.0000 5.0000,8.0000\" fill=\"#FF0000\" " + dot + " />",
                      "<polyline points=\"0.0000,0.0000 10.0000,0.0000 5.0000,8.0000\" fill=\"none\" " + dot + " />",
                      "<path d=\"M 100.0000 50.0000 A 50.0000 50.0000 0 0 0 50.0000 0.0000 L 50.0000 50.0000 z\" "
                      "fill=\"#FF0000\" " + dot + " />",
                      "<path d=\"M 0.0000,0.0000 C 1.0000,1.0000 2.0000,1.0000 3.0000,0.0000 \" fill=\"none\" " + dot +
                          " />",
                      "<path d=\"M 0.0000,0.0000 C 1.0000,1.0000 2.0000,1.0000 3.0000,0.0000 \" fill=\"none\" " + dot +
                          " />"}));
}

TEST_F(SvgEngineTest, HatchesArePatternsOfTheirPage) {
  const std::vector<std::string> pages = Run(
      [&](Integer page) {
        // Style and colour are set again on each page because page 2 leaves the brush on the other
        // hatch.
        engine.Brush().SetStyle(platform::bsCross);
        engine.Brush().SetColor(platform::clBlue);
        engine.Rectangle(0, 0, 10, 10, true);
        engine.Rectangle(20, 0, 30, 10, true);  // the same hatch in the same colour: one pattern
        if (page == 2) {
          // The colour is still blue, so only the style differs from the cross; that alone makes a
          // second pattern, with the next number.
          engine.Brush().SetStyle(platform::bsBDiagonal);
          engine.Ellipse(0, 20, 10, 30, true);
        }
      },
      2);
  // The view box of 5 units is shown 10 wide, which doubles the drawing: the cross lines at 2.5
  // fall at 5, the middle of the tile.
  const std::string cross =
      "<pattern id=\"oxPattern0\" patternUnits=\"userSpaceOnUse\"\r\n"
      "x=\"0\" y=\"0\" width=\"10\" height=\"10\" viewBox=\"0 0 5 5\">\r\n"
      "<path fill=\"none\" stroke=\"#0000FF\" d=\"M 2.5 0 L 2.5 5 M 0 2.5 L 5 2.5\" />\r\n"
      "</pattern>\r\n";
  const std::string diagonal =
      "<pattern id=\"oxPattern1\" patternUnits=\"userSpaceOnUse\"\r\n"
      "x=\"0\" y=\"0\" width=\"10\" height=\"10\" viewBox=\"0 0 5 5\">\r\n"
      "<path fill=\"none\" stroke=\"#0000FF\" d=\"M 2.5 0 L 5 2.5 M 0 2.5 L 2.5 5\" />\r\n"
      "</pattern>\r\n";
  // Patterns are gathered while the page is drawn and written once at its end. Page 2 numbers from
  // 0 again and repeats the cross, because its shapes can refer only to definitions in their own
  // file.
  EXPECT_TRUE(pages[0].ends_with("<defs>\r\n" + cross + "\r\n</defs>\r\n</svg>")) << pages[0];
  EXPECT_TRUE(pages[1].ends_with("<defs>\r\n" + cross + diagonal + "\r\n</defs>\r\n</svg>")) << pages[1];
  EXPECT_NE(pages[1].find("<ellipse cx=\"5.0000\" cy=\"25.0000\" rx=\"5.0000\" ry=\"5.0000\" fill=\"url(#oxPattern1)\""),
            std::string::npos);
}

TEST_F(SvgEngineTest, TextHasItsBackgroundEscapedContentAndStyle) {
  engine.Font().SetName("Arial");
  engine.Font().SetSize(12);
  engine.Font().SetStyle({platform::fsBold, platform::fsUnderline});
  engine.Font().SetColor(platform::clGreen);
  engine.Brush().SetStyle(platform::bsClear);
  std::string page = RunOne([&] { engine.TextOut(10, 20, u"a<b"); });
  const auto body = Body(page);
  // One text makes two elements, the background rectangle first so that the text lies over it. A
  // clear brush keeps the rectangle but gives it no fill.
  ASSERT_EQ(body.size(), 2u);
  EXPECT_TRUE(body[0].starts_with("<rect x=\"10.0000\" y=\"20.0000\" width=\"")) << body[0];
  EXPECT_TRUE(body[0].ends_with(" fill=\"none\" />")) << body[0];
  // The given point is the top left corner, while SVG places text by its baseline. The y is moved
  // down by the font height: 12pt is 16 pixels, so 20 becomes 36.
  EXPECT_EQ(body[1],
            "<text x=\"10.0000\" y=\"36.0000\" xml:space=\"preserve\" style=\"font-weight: bold; font-family: 'Arial', 'Liberation Sans', "
            "sans-serif; font-size: 12pt; "
            "text-decoration: underline; fill: #008000\">a&lt;b</text>");

  // The engine counts the angle counterclockwise and SVG clockwise, so 90 becomes 360 - 90 = 270.
  // The turn is about the given point 10,20, not the baseline, and the background carries the same
  // transform to stay under its text.
  engine.SetTextRotation(90);
  engine.Font().SetStyle({});
  page = RunOne([&] { engine.TextOut(10, 20, u"up"); });
  const auto turned = Body(page);
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_TRUE(turned[0].starts_with("<rect")) << turned[0];
  EXPECT_TRUE(turned[1].starts_with("<text")) << turned[1];
  for (const std::string& line : turned)
    EXPECT_NE(line.find(" transform=\"rotate(270 10.0000 20.0000)\""), std::string::npos) << line;
}

TEST_F(SvgEngineTest, TextStyleHoldsOnlyTheFontsOwnDeclarations) {
  struct Case {
    const char* name;
    Integer height;  // a positive height is the character height: a negative size
    const char* style;
    // The expected baseline: the top at 20 plus the 16 pixels of the font.
    const char* y;
  };
  // Punctuation in a face name is written as a CSS hex escape, since a quote could close the name
  // or the attribute early. The space after the digits ends the escape and is not part of the
  // name, so a semicolon followed by a space shows two spaces. Names with no known face fall back
  // to the sans-serif one.
  const Case cases[] = {
      {"Arial", -16, "font-family: 'Arial', 'Liberation Sans', sans-serif; font-size: 12pt; fill: #000000", "36.0000"},
      {"Arial", 16, "font-family: 'Arial', 'Liberation Sans', sans-serif; font-size: 12pt; fill: #000000", "36.0000"},
      // The installed face the page draws the name with, and its generic family: a reader
      // lacking the named face measures that face, or one of its kind; an installed name
      // stands alone before its generic family.
      {"Times New Roman", -16, "font-family: 'Times New Roman', 'Liberation Serif', serif; font-size: 12pt; fill: #000000", "36.0000"},
      {"Georgia", -16, "font-family: 'Georgia', 'DejaVu Serif', serif; font-size: 12pt; fill: #000000", "36.0000"},
      {"DejaVu Sans", -16, "font-family: 'DejaVu Sans', sans-serif; font-size: 12pt; fill: #000000", "36.0000"},
      {"Courier New", -16, "font-family: 'Courier New', 'Liberation Mono', monospace; font-size: 12pt; fill: #000000", "36.0000"},
      {"Evil; fill: red", -16, "font-family: 'Evil\\3B  fill\\3A  red', 'Liberation Sans', sans-serif; font-size: 12pt; fill: #000000", "36.0000"},
      {"O'Neil\"<x>", -16, "font-family: 'O\\27 Neil\\22 \\3C x\\3E ', 'Liberation Sans', sans-serif; font-size: 12pt; fill: #000000", "36.0000"},
  };
  engine.Brush().SetStyle(platform::bsClear);
  for (const Case& c : cases) {
    engine.Font().SetName(c.name);
    engine.Font().SetHeight(c.height);
    const std::string page = RunOne([&] { engine.TextOut(10, 20, u"x"); });
    // The whole element is matched, from its position to its end tag, so an extra declaration such
    // as a weight or decoration for this plain font would fail the case.
    EXPECT_NE(page.find(std::string("<text x=\"10.0000\" y=\"") + c.y + "\" xml:space=\"preserve\" style=\"" + c.style +
                        "\">x</text>"),
              std::string::npos)
        << c.name << " " << c.height << "\n" << page;
  }
}

// A text that reads right to left says so, and starts where it begins to be read: at the right
// end of the box the page gave it.
TEST_F(SvgEngineTest, RightToLeftTextStartsAtItsRightEnd) {
  engine.Font().SetName("Arial");
  engine.Font().SetSize(12);
  engine.Brush().SetStyle(platform::bsClear);
  engine.SetBiDiMode(bdRightToLeft);
  const std::u16string text = u"\u05E9\u05DC\u05D5\u05DD 12.";
  // Measured with the engine's own font, because the expected start is the left edge at 10 plus
  // this width. The brush, face and size must therefore be set before this line.
  const double width = GetTextExtent(text, engine.Font()).cx;
  const std::string page = RunOne([&] { engine.TextOut(10, 20, text); });
  const auto body = Body(page);
  ASSERT_EQ(body.size(), 2u);
  EXPECT_TRUE(body[1].starts_with("<text x=\"" + platform::UTF16ToUTF8(FormatSVGNumber(10 + width)) +
                                  "\" y=\"36.0000\" xml:space=\"preserve\" direction=\"rtl\" unicode-bidi=\"embed\" style="))
      << body[1];
}

TEST_F(SvgEngineTest, CharactersTheCodePageLacksAreReferences) {
  // Windows-1252 assigns no character to byte 0x81, so U+0081 must appear as the reference 129 and
  // the raw byte nowhere in the file.
  const std::string page = RunOne([&] { engine.TextOut(0, 0, u"a\u0081b"); });
  EXPECT_EQ(page.find('\x81'), std::string::npos);
  EXPECT_NE(page.find(">a&#129;b</text>"), std::string::npos) << page;
}

TEST_F(SvgEngineTest, LinksInTextAreAnchorsWhenActive) {
  const std::string linked = RunOne([&] { engine.TextOut(0, 0, u"see www.x.org/?a=1&b=2"); });
  // An address starting with www gets a scheme in the link target only; the visible text stays as
  // drawn. The ampersand is escaped in both places.
  EXPECT_NE(linked.find(">see <a xlink:href=\"http://www.x.org/?a=1&amp;b=2\">www.x.org/?a=1&amp;b=2</a></text>"),
            std::string::npos)
      << linked;
  engine.Preferences().ActiveHyperLinks = false;
  const std::string plain = RunOne([&] { engine.TextOut(0, 0, u"see www.x.org"); });
  EXPECT_NE(plain.find(">see www.x.org</text>"), std::string::npos) << plain;
}

TEST_F(SvgEngineTest, PicturesAreSideImagesThatMatchingDrawingsShare) {
  platform::TBitmap picture(8, 6, platform::pf24bit);
  picture.Canvas()->Brush().SetColor(platform::clRed);
  picture.Canvas()->FillRect(platform::TRect{0, 0, 8, 6});
  engine.ImageSettings().SetOutputImageFormat(ifPNG);
  // Four drawings of one stored picture give two files. The third is shown at 16 by 12, twice the
  // picture's size, and still uses the 8 by 6 file, leaving the scaling to the reader.
  const std::string page = RunOne([&] {
    const Integer stored = engine.AddImageAsResource(picture);
    engine.DrawImage(ToxRect{10, 10, 18, 16}, stored);
    engine.DrawImage(ToxRect{40, 10, 48, 16}, stored);  // the same size and settings: shared
    engine.DrawImage(ToxRect{60, 10, 76, 22}, stored);  // shown at its own size: shared too
    // The format is changed in the middle of the page: drawings already made keep their PNG, and
    // only the next one is written as JPEG.
    engine.ImageSettings().SetOutputImageFormat(ifJPEG);
    engine.DrawImage(ToxRect{80, 10, 88, 16}, stored);  // another format: a file of its own
  });
  const std::string first = folder.File("out_1_I.png"), second = folder.File("out_2_I.jpg");
  // The attachments are the side images alone, while the recorded output files also hold the page,
  // which comes first.
  EXPECT_EQ(engine.AttachmentList(), (std::vector<std::string>{first, second}));
  EXPECT_EQ(files, (std::vector<std::string>{folder.File("out1.svg"), first, second}));
  EXPECT_NE(page.find("<image x=\"10.0000\" y=\"10.0000\" width=\"8.0000\" height=\"6.0000\" preserveAspectRatio=\"none\" xlink:href=\"out_1_I.png\" />"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<image x=\"40.0000\" y=\"10.0000\" width=\"8.0000\" height=\"6.0000\" preserveAspectRatio=\"none\" xlink:href=\"out_1_I.png\" />"),
            std::string::npos);
  EXPECT_NE(page.find("xlink:href=\"out_2_I.jpg\""), std::string::npos);
  platform::TPngImage png;
  png.LoadFromFile(first);
  EXPECT_EQ(png.Width(), 8);
  EXPECT_EQ(png.Height(), 6);
}

TEST_F(SvgEngineTest, RasterisedFiguresAreTransparentPngSideImages) {
  const std::string page = RunOne([&] {
    auto shape = std::make_shared<ToxPolyPolygonItem>();
    shape->NoPoly = 1;
    shape->SetNoPoints();
    shape->NoPoints = {3, 3};
    shape->SetPoints();
    shape->Points = {{10, 10}, {40, 10}, {25, 30}};
    shape->Brush.SetColor(platform::clBlue);
    engine.AddDocumentItem(shape);
  });
  // Figures the engine rasterises are named with S where pictures have I. The file is PNG although
  // this test sets no image format.
  const std::string name = folder.File("out_1_S.png");
  ASSERT_EQ(engine.AttachmentList(), std::vector<std::string>{name});
  EXPECT_NE(page.find("xlink:href=\"out_1_S.png\" />"), std::string::npos) << page;
  // The box around the triangle keeps its key colour, which the file marks transparent.
  EXPECT_NE(ReadFile(name).find("tRNS"), std::string::npos);
  platform::TPngImage png;
  png.LoadFromFile(name);
  // A guard for the samples below, which need an image of real size.
  ASSERT_GT(png.Width(), 10);
  // The triangle points downwards, so the bottom left corner lies outside it and shows the key
  // colour. That must differ from white and black.
  const std::uint32_t corner = png.Surface().GetPixel(0, png.Height() - 1);
  EXPECT_NE(corner, 0xFFFFFFu);
  EXPECT_NE(corner, 0x000000u);
  // Half across and a third down falls inside the triangle: in a box of about 30 by 20 that is
  // 15,6, where the figure spans roughly 4.5 to 25.5.
  EXPECT_EQ(png.Surface().GetPixel(png.Width() / 2, png.Height() / 3), 0xFF0000u);  // blue, as 0x00BBGGRR
}

TEST_F(SvgEngineTest, OnlyJpegAndPngPicturesAreAccepted) {
  std::string message;
  EXPECT_TRUE(engine.IsImageFormatSupported(ifPNG, message));
  EXPECT_FALSE(engine.IsImageFormatSupported(ifBMP, message));
  EXPECT_EQ(message, "The SVG supports only JPEG and PNG image formats");
  // The query only reports a refusal, but the setter throws, and the refused format must not be
  // stored.
  EXPECT_THROW(engine.ImageSettings().SetOutputImageFormat(ifGIF), ExInvalidImageFormat);
  EXPECT_EQ(engine.ImageSettings().OutputImageFormat(), ifJPEG);
}

TEST_F(SvgEngineTest, APageThatCannotBeMadeFailsTheDocument) {
  // The folder named here is never created, so the page file cannot be opened.
  engine.SetFileName(folder.File("missing/out"));
  // The document is driven by hand so that the exception can be pinned to its end: beginning and
  // drawing must pass without one.
  engine.BeginDoc();
  engine.Line(0, 0, 10, 10);
  EXPECT_THROW(engine.EndDoc(), EFileCreateError);
  EXPECT_EQ(engine.EngineStatus(), esError);
  // A failed document leaves nothing behind, not even an empty page file.
  EXPECT_EQ(folder.Files(), std::vector<std::string>{});
}

}  // namespace
}  // namespace ox_test
