// Text the printer writes as glyphs, read back by the poppler tools: a page of text holds no
// image but the fonts of its glyphs, its words come out in order, colours and underlines stay
// where the raster text puts them, turned text too; what is drawn over text later, a clip
// cutting text and an opaque background show as drawn, and words covered by a white fill do not
// show where the page image is left out.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/png_image.h"
#include "platform/printing/printer.h"
#include "tests/peer/emf_playback_support.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace platform {
namespace {

constexpr int kGlyphsDpi = 100;

class PrintedGlyphsPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    TPrinterSetup setup;
    setup.PixelsPerInchX = setup.PixelsPerInchY = kGlyphsDpi;
    Printer().SetSetup(setup);
    Printer().SetOrientation(TPaperOrientation::Portrait);
    Printer().SetInstalled(true);
    pdf = dir.File("glyphs.pdf");
    Printer().SetFileName(pdf);
    Printer().SendToSystem = false;
    Printer().BeginDoc();
    Canvas().Font().SetName("Arial");
    Canvas().Font().SetHeight(-20);
    Canvas().Brush().SetStyle(bsClear);  // a transparent background
  }
  void TearDown() override {
    Printer().Abort();
    // The printer's canvas outlives the test.
    Canvas().Font().SetOrientation(0);
    Canvas().Font().SetStyle(TFontStyles{});
    Canvas().Font().SetColor(clBlack);
    Canvas().Brush().SetStyle(bsSolid);
    Canvas().Brush().SetColor(clWhite);
    Printer().SetSetup(TPrinterSetup{});
    Printer().SendToSystem = true;
  }
  static TCanvas& Canvas() { return *Printer().Canvas(); }

  // The images pdfimages lists on a page.
  int ImagesOn(int page) const {
    const std::string p = std::to_string(page);
    std::istringstream list(peer::Tool({"/usr/bin/pdfimages", "-f", p, "-l", p, "-list", pdf}));
    int lines = 0;
    for (std::string line; std::getline(list, line);) ++lines;
    return lines - 2;  // the heading and its rule
  }
  const TPixelSurface& Rendered(int page) {
    png = peer::RenderPage(pdf, page, kGlyphsDpi, dir.File("page" + std::to_string(page)));
    return png->Surface();
  }
  // Pixels of `area` of the rendered page for which `test` holds.
  static int Count(const TPixelSurface& s, const TRect& area, const std::function<bool(std::uint32_t)>& test) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += test(s.GetPixel(x, y) & 0xFFFFFF) ? 1 : 0;
    return n;
  }
  static bool Ink(std::uint32_t pixel) { return emf_peer::ChannelDistance(pixel, 0xFFFFFF) > 100; }
  static std::function<bool(std::uint32_t)> Near(std::uint32_t colour) {
    return [colour](std::uint32_t pixel) { return emf_peer::ChannelDistance(pixel, colour) <= 40; };
  }

  peer::TempDir dir;
  std::string pdf;
  std::unique_ptr<TPngImage> png;
};

TEST_F(PrintedGlyphsPeer, APageOfTextHoldsItsGlyphsAndNoImage) {
  Canvas().TextOut(100, 100, u"Quarterly figures rose");
  Canvas().Font().SetColor(clRed);
  Canvas().TextOut(100, 150, u"Red warning");
  Canvas().Font().SetColor(clBlack);
  Canvas().Font().SetStyle(TFontStyles{fsUnderline});
  Canvas().TextOut(100, 200, u"Underlined words");
  const int underlinedWidth = Canvas().TextWidth(u"Underlined words");
  Printer().NewPage();
  // An opaque background stays in the page image, the text on it.
  Canvas().Font().SetStyle(TFontStyles{});
  Canvas().Brush().SetStyle(bsSolid);
  Canvas().Brush().SetColor(clYellow);
  Canvas().TextOut(100, 100, u"Highlighted words");
  Printer().EndDoc();

  EXPECT_EQ(ImagesOn(1), 0);
  EXPECT_GE(ImagesOn(2), 1);
  // The glyphs' font is embedded with the map back to their characters.
  const std::string fonts = peer::Tool({"/usr/bin/pdffonts", "-f", "1", "-l", "1", pdf});
  EXPECT_TRUE(std::regex_search(fonts, std::regex("TrueType +\\S+ +yes +yes +yes"))) << fonts;
  const std::string text = peer::Tool({"/usr/bin/pdftotext", "-f", "1", "-l", "1", pdf, "-"});
  EXPECT_EQ(text, "Quarterly figures rose\nRed warning\nUnderlined words\n\n\f");
  EXPECT_NE(peer::PageText(pdf, 2).find("Highlighted words"), std::string::npos);

  const TPixelSurface& page1 = Rendered(1);
  EXPECT_GT(Count(page1, {100, 100, 300, 125}, Ink), 200);
  // The red words are red: no black in them.
  EXPECT_GT(Count(page1, {100, 150, 220, 175}, Near(0x0000FF)), 100);
  EXPECT_EQ(Count(page1, {100, 150, 220, 175}, Near(0x000000)), 0);
  // The underline: a row dark all along the words, below their baseline.
  int underlineRow = -1;
  for (int y = 215; y < 230 && underlineRow < 0; ++y)
    if (Count(page1, {102, y, 100 + underlinedWidth - 2, y + 1}, Ink) == underlinedWidth - 4) underlineRow = y;
  EXPECT_GE(underlineRow, 0);

  const TPixelSurface& page2 = Rendered(2);
  EXPECT_GT(Count(page2, {100, 100, 250, 122}, Near(0x00FFFF)), 1000);
  EXPECT_GT(Count(page2, {100, 100, 250, 122}, Ink), 200);
}

// Text left in the page image (on an opaque background) is searchable where it was drawn,
// whatever its alignment: right-aligned words from their reference point leftwards.
TEST_F(PrintedGlyphsPeer, TextInThePageImageIsSearchableWhereItWasDrawn) {
  Canvas().Brush().SetStyle(bsSolid);
  Canvas().Brush().SetColor(clYellow);
  const int width = Canvas().TextWidth(u"Aligned words");
  Canvas().TextOut(100, 100, u"Aligned words");
  SetTextAlign(Printer().Handle(), TA_RIGHT | TA_TOP);
  Canvas().TextOut(100 + width, 200, u"Aligned words");
  SetTextAlign(Printer().Handle(), TA_LEFT | TA_TOP);
  Printer().EndDoc();
  ASSERT_GE(ImagesOn(1), 1);

  const std::string boxes = peer::Tool({"/usr/bin/pdftotext", "-f", "1", "-l", "1", "-bbox", pdf, "-"});
  const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">(\\w+)</word>");
  std::vector<std::pair<double, double>> aligned, words;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it)
    ((*it)[3] == "Aligned" ? aligned : words).emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  ASSERT_EQ(aligned.size(), 2u) << boxes;
  ASSERT_EQ(words.size(), 2u) << boxes;
  EXPECT_NEAR(aligned[1].first, aligned[0].first, 1.0) << boxes;
  EXPECT_NEAR(words[1].second, words[0].second, 1.0) << boxes;
  EXPECT_NEAR(words[0].second - aligned[0].first, width * 0.72, 2.0) << boxes;
}

// A fill drawn over text later covers it, whatever its colour: the text under it does not come
// through, the rest of the text shows and all of it is searchable.
TEST_F(PrintedGlyphsPeer, DrawingOverTextLaterCoversIt) {
  const std::uint32_t fills[] = {0x000000, 0xFFFFFF, 0x00FF00};
  for (std::uint32_t fill : fills) {
    Canvas().TextOut(100, 100, u"Covered words here");
    Canvas().Brush().SetStyle(bsSolid);
    Canvas().Brush().SetColor(static_cast<TColor>(fill));
    Canvas().FillRect(TRect{150, 95, 220, 130});
    Canvas().Brush().SetStyle(bsClear);
    Printer().NewPage();
  }
  Printer().EndDoc();
  for (int page = 1; page <= 3; ++page) {
    const std::uint32_t fill = fills[page - 1];
    SCOPED_TRACE(fill);
    const TPixelSurface& s = Rendered(page);
    EXPECT_EQ(Count(s, {152, 97, 218, 128}, Near(fill)), 66 * 31);
    EXPECT_GT(Count(s, {100, 100, 148, 125}, Ink), 50);
    EXPECT_GT(Count(s, {222, 100, 300, 125}, Ink), 50);
    EXPECT_NE(peer::PageText(pdf, page).find("Covered words here"), std::string::npos);
  }
}

// Words a white fill then covers wholly on bare paper leave a page image of paper only, which is
// left out: the words stay for searching and do not show on the paper, nor beside words that do
// show on the same page.
TEST_F(PrintedGlyphsPeer, WordsUnderAWhiteFillDoNotShowOnBarePaper) {
  Canvas().TextOut(100, 100, u"Hidden words");
  Canvas().TextOut(100, 700, u"Shown words");
  Canvas().Brush().SetStyle(bsSolid);
  Canvas().Brush().SetColor(clWhite);
  Canvas().FillRect(TRect{90, 90, 300, 130});
  Canvas().Brush().SetStyle(bsClear);
  Printer().EndDoc();

  EXPECT_EQ(ImagesOn(1), 0);
  const TPixelSurface& s = Rendered(1);
  EXPECT_EQ(Count(s, {90, 90, 300, 130}, [](std::uint32_t pixel) { return pixel == 0xFFFFFF; }), 210 * 40);
  EXPECT_GT(Count(s, {100, 700, 220, 725}, Ink), 50);
  const std::string text = peer::PageText(pdf, 1);
  EXPECT_NE(text.find("Hidden words"), std::string::npos) << text;
  EXPECT_NE(text.find("Shown words"), std::string::npos) << text;
}

// Text that the clip cuts is cut in print; turned text is printed as glyphs where it was drawn.
TEST_F(PrintedGlyphsPeer, ClippedAndTurnedTextPrintWhereTheyWereDrawn) {
  IntersectClipRect(Printer().Handle(), 0, 0, 160, 2000);
  Canvas().TextOut(100, 100, u"Clipped text runs on");
  SelectClipRgn(Printer().Handle(), 0);
  Printer().NewPage();
  Canvas().Font().SetOrientation(900);  // upwards from the reference point
  Canvas().TextOut(300, 500, u"Turned words");
  const int turnedWidth = Canvas().TextWidth(u"Turned words");
  Printer().EndDoc();

  const TPixelSurface& clipped = Rendered(1);
  EXPECT_GT(Count(clipped, {100, 100, 158, 125}, Ink), 50);
  EXPECT_EQ(Count(clipped, {162, 90, 400, 135}, Ink), 0);

  EXPECT_EQ(ImagesOn(2), 0);
  EXPECT_NE(peer::PageText(pdf, 2).find("Turned"), std::string::npos);
  // The top of the turned text faces left: its glyphs lie right of x = 300, above y = 500.
  const TPixelSurface& turned = Rendered(2);
  EXPECT_GT(Count(turned, {300, 500 - turnedWidth, 326, 500}, Ink), 300);
  EXPECT_EQ(Count(turned, {260, 380, 298, 520}, Ink), 0);
  EXPECT_EQ(Count(turned, {328, 380, 360, 520}, Ink), 0);
  EXPECT_EQ(Count(turned, {290, 503, 340, 540}, Ink), 0);
}

}  // namespace
}  // namespace platform
