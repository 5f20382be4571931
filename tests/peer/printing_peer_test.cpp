// Printed PDF files read by the poppler tools: the printer's pages, text and pixels, and the
// page-layout editor printing the sample document (page count, each page's text, pixels as the
// editor draws the page itself).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pageeditor/printer_metrics.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "platform/printing/printer.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tests/pageeditor/nimbara_fixture.h"
#include "tests/peer/emf_playback_support.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace nmb::test {
namespace {

using namespace platform;

constexpr int kDpi = 100;

using peer::PageText;
using peer::PdfPages;
using peer::RenderPage;
using peer::Tool;

void UsePrinter(const std::string& file, int marginLeft = 0, int marginTop = 0) {
  TPrinterSetup setup;
  setup.PixelsPerInchX = setup.PixelsPerInchY = kDpi;
  setup.MarginLeft = marginLeft;
  setup.MarginTop = marginTop;
  Printer().SetSetup(setup);
  Printer().SetOrientation(TPaperOrientation::Portrait);
  Printer().SetInstalled(true);
  Printer().SetFileName(file);
}

class PrinterPeer : public ::testing::Test {
 protected:
  void TearDown() override {
    Printer().Abort();
    Printer().SetSetup(TPrinterSetup{});
  }
  peer::TempDir dir;
};

TEST_F(PrinterPeer, PagesTextAndPixelsLandWhereTheyWereDrawn) {
  const std::string pdf = dir.File("job.pdf");
  // An unprintable border of 50 x 30 device pixels: drawing at (0, 0) lands there on the paper.
  UsePrinter(pdf, 50, 30);
  Printer().Title = u"Printer check";
  Printer().BeginDoc();
  TCanvas& canvas = *Printer().Canvas();
  canvas.Font().SetName("Arial");
  canvas.Font().SetHeight(-20);
  canvas.TextOut(100, 200, u"Quarterly figures");
  canvas.Brush().SetColor(clBlack);
  canvas.FillRect(TRect{0, 0, 40, 40});
  Printer().NewPage();
  canvas.TextOut(100, 100, u"Second sheet");
  Printer().EndDoc();

  const std::string info = Tool({"/usr/bin/pdfinfo", pdf});
  EXPECT_EQ(PdfPages(pdf), 2);
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Printer check"), std::string::npos) << info;
  const std::string page1 = PageText(pdf, 1), page2 = PageText(pdf, 2);
  EXPECT_NE(page1.find("Quarterly figures"), std::string::npos) << page1;
  EXPECT_EQ(page1.find("Second sheet"), std::string::npos) << page1;
  EXPECT_NE(page2.find("Second sheet"), std::string::npos) << page2;

  // The text's box: left at 150 device pixels (108 pt), its em 20 pixels (14.4 pt) high.
  const std::string boxes = Tool({"/usr/bin/pdftotext", "-f", "1", "-l", "1", "-bbox", pdf, "-"});
  std::smatch m;
  ASSERT_TRUE(std::regex_search(boxes, m,
                                std::regex("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                                           "yMax=\"([0-9.]+)\">Quarterly</word>")))
      << boxes;
  EXPECT_NEAR(std::stod(m[1]), 150 * 0.72, 1.5);
  EXPECT_NEAR(std::stod(m[2]), 230 * 0.72, 3);
  EXPECT_NEAR(std::stod(m[3]) - std::stod(m[2]), 20 * 0.72, 4);

  // Pixels at the printer's own resolution: the black square sits inside the border's offset.
  const std::unique_ptr<TPngImage> png = RenderPage(pdf, 1, kDpi, dir.File("page1"));
  const TPixelSurface& s = png->Surface();
  ASSERT_EQ(s.Width(), 827);
  ASSERT_EQ(s.Height(), 1170);
  EXPECT_EQ(s.GetPixel(48, 28) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(s.GetPixel(52, 32) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(s.GetPixel(88, 68) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(s.GetPixel(92, 72) & 0xFFFFFF, 0xFFFFFFu);
}

// A page inked all over, read at resolutions other than the printer's: the page image shows no
// seam of paper anywhere, however it is cut up inside the PDF.
TEST_F(PrinterPeer, AnInkedPageShowsNoSeamAtAnyResolution) {
  const std::string pdf = dir.File("inked.pdf");
  UsePrinter(pdf);
  Printer().BeginDoc();
  TCanvas& canvas = *Printer().Canvas();
  canvas.Brush().SetColor(clBlack);
  canvas.FillRect(TRect{0, 0, Printer().PageWidth(), Printer().PageHeight()});
  Printer().EndDoc();
  for (int dpi : {37, 72, 150}) {
    SCOPED_TRACE(dpi);
    const std::unique_ptr<TPngImage> png = RenderPage(pdf, 1, dpi, dir.File("inked"));
    const TPixelSurface& s = png->Surface();
    int paper = 0;
    for (int y = 1; y + 1 < s.Height(); ++y)
      for (int x = 1; x + 1 < s.Width(); ++x)
        if ((s.GetPixel(x, y) & 0xFFFFFF) != 0) ++paper;
    EXPECT_EQ(paper, 0);
  }
}

class EditorPrintingPeer : public NimbaraTest {
 protected:
  void TearDown() override {
    Printer().Abort();
    Printer().SetSetup(TPrinterSetup{});
    Printer().Title.clear();
    NimbaraTest::TearDown();
  }
  // The text of the first text drawing item on each page.
  std::vector<std::u16string> FirstTexts() {
    auto& doc = *edit->ZentrovaEdit()->ZTData;
    std::vector<std::u16string> texts;
    for (Integer page = 1; page <= edit->PageCount(); ++page) {
      std::u16string text;
      const Integer start = edit->Pages().PageStartDrawItemNo[static_cast<std::size_t>(page - 1)];
      for (Integer d = std::max(start, Integer{0}); d < doc.DrawItems.Count() && text.size() < 4; ++d) {
        const auto* di = doc.DrawItems[d];
        if (doc.GetItemStyle(di->ItemNo) < 0) continue;
        text = doc.GetItemTextW(di->ItemNo).substr(static_cast<std::size_t>(di->Offs - 1),
                                                   static_cast<std::size_t>(di->Length));
        const std::size_t space = text.find(u' ', 1);
        if (space != std::u16string::npos) text.resize(space);
      }
      texts.push_back(text);
    }
    return texts;
  }
  peer::TempDir dir;
};

TEST_F(EditorPrintingPeer, TheSamplePrintsEveryPageWithItsText) {
  ASSERT_TRUE(edit->LoadZTF(SamplePath()));
  edit->Format();
  H().Pump();
  ASSERT_GE(edit->PageCount(), 2);
  const std::string pdf = dir.File("sample.pdf");
  UsePrinter(pdf);
  edit->PrintAll();
  ASSERT_EQ(PdfPages(pdf), edit->PageCount());
  const std::vector<std::u16string> first = FirstTexts();
  for (Integer page = 1; page <= edit->PageCount(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string text = PageText(pdf, page);
    EXPECT_NE(text.find(UTF16ToUTF8(first[static_cast<std::size_t>(page - 1)])), std::string::npos) << text;
  }
  EXPECT_NE(PageText(pdf, 1).find("Nimbara"), std::string::npos);

  // Pixels: the printed page 1 rendered at the printer's resolution is the page the editor
  // draws itself at that size (the whole A4 paper: no unprintable border here).
  const std::unique_ptr<TPngImage> png = RenderPage(pdf, 1, kDpi, dir.File("page1"));
  const TPixelSurface& theirs = png->Surface();
  const TNMBPrinterMetrics& m = PrinterMetrics();
  ASSERT_EQ(theirs.Width(), m.PrinterPhysicalWidth);
  TBitmap ours;
  ours.SetSize(m.PrinterPhysicalWidth, m.PrinterPhysicalHeight);
  edit->DrawPage(1, m.PrinterPhysicalWidth, m.PrinterPhysicalHeight, 0, 0, ours.Canvas(), true, true, true);
  int samples = 0, equal = 0, ink = 0;
  for (int y = 0; y < theirs.Height(); y += 7)
    for (int x = 0; x < theirs.Width(); x += 5) {
      ++samples;
      // The sheet is 826.77 x 1169.29 pixels at this resolution and the page image 827 x 1169:
      // poppler resamples it a little, so a pixel may match its neighbour.
      const std::uint32_t a = theirs.GetPixel(x, y) & 0xFFFFFF;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx)
          if (x + dx >= 0 && y + dy >= 0 && x + dx < ours.Width() && y + dy < ours.Height())
            found = emf_peer::ChannelDistance(a, ours.Surface().GetPixel(x + dx, y + dy) & 0xFFFFFF) <= 64;
      if (found) ++equal;
      if (emf_peer::ChannelDistance(a, 0xFFFFFF) > 100) ++ink;
    }
  EXPECT_GT(ink, samples / 200);
  EXPECT_GE(equal, samples * 99 / 100) << equal << " of " << samples;
}

// The printed PDF's title is the document's; a document without one takes the name of the file it
// was loaded from, one without either leaves the printer's own, and the printer keeps its own
// after the job.
TEST_F(EditorPrintingPeer, ThePrintedFileTakesTheDocumentsTitle) {
  ASSERT_TRUE(edit->LoadZTF(SamplePath()));
  edit->Format();
  H().Pump();
  const std::string pdf = dir.File("titled.pdf");
  UsePrinter(pdf);
  Printer().Title = u"The printer's own";
  auto title = [&] {
    std::smatch m;
    const std::string info = Tool({"/usr/bin/pdfinfo", "-enc", "UTF-8", pdf});
    return std::regex_search(info, m, std::regex("Title:\\s+([^\\n]*)")) ? m[1].str() : std::string("(none)");
  };
  edit->ZentrovaEdit()->DocParameters().SetTitle(u"Grüße aus Nimbara");
  edit->PrintRange(1, 1);
  EXPECT_EQ(title(), "Grüße aus Nimbara");
  EXPECT_EQ(Printer().Title, u"The printer's own");
  edit->ZentrovaEdit()->DocParameters().SetTitle(u"");
  edit->PrintRange(1, 1);
  EXPECT_EQ(title(), "Nimbara");
  edit->Clear();
  edit->Format();
  edit->PrintRange(1, 1);
  EXPECT_EQ(title(), "The printer's own");
  EXPECT_EQ(Printer().Title, u"The printer's own");
}

}  // namespace
}  // namespace nmb::test
