// A table of 200 rows over several pages of the page-layout editor, read back by outside
// programs: exported through the demo's Export Report, pdftotext, the text file and emf2svg-conv
// find every cell once, and the page images keep the rows inside the text area (the margins
// hold the header and footer only); printed through the editor, the printed PDF's text finds
// every cell once too. Beside it the two clipping rules those pages depend on: the PDF writer
// clips what a metafile draws after a clip inside another clip by both (pdftoppm's pixels), and
// the printer leaves text that a clip hides wholly out of the printed PDF's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region.h"
#include "platform/graphics/png_image.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/printing/printer.h"
#include "platform/rtl/streams.h"
#include "tests/app/demo_form_fixture.h"
#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/emf_playback_support.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace table_pages_peer {
namespace {

using namespace platform;
using Files = std::vector<std::string>;

constexpr int kRows = 200;
constexpr const char* kHeader = "Inkwell Heading";
constexpr const char* kFooter = "Ledgerfoot Closing";

// "R007C2": row 7, column 2.
std::string CellName(int row, int col) {
  std::string digits = std::to_string(row);
  return "R" + std::string(3 - digits.size(), '0') + digits + "C" + std::to_string(col);
}

// A header, a footer, a line of text and a table of kRows rows of two bordered cells.
std::string TableDocument() {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
  rtf += std::string("{\\header\\pard\\qc\\f0\\fs18 ") + kHeader + "\\par}\n";
  rtf += std::string("{\\footer\\pard\\ql\\f0\\fs18 ") + kFooter + "\\par}\n";
  rtf += "\\pard\\f0\\fs24 The ledger table follows.\\par\n";
  for (int r = 1; r <= kRows; ++r) {
    rtf += "\\trowd\\trgaph108";
    for (int c = 1; c <= 2; ++c)
      rtf += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
             "\\cellx" + std::to_string(4000 * c);
    for (int c = 1; c <= 2; ++c) rtf += "\\pard\\intbl\\f0\\fs20 " + CellName(r, c) + "\\cell";
    rtf += "\\row\n";
  }
  return rtf + "\\pard\\par}\n";
}

// The cells a text does not hold exactly once, as "R013C1 x2".
std::string CellsNotOnce(const std::string& text) {
  std::string wrong;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= 2; ++c) {
      const std::string name = CellName(r, c);
      int count = 0;
      for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) ++count;
      if (count != 1) wrong += name + " x" + std::to_string(count) + " ";
    }
  return wrong;
}

std::string Checked(const std::vector<std::string>& args) {
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_EQ(r.exitCode, 0) << args[0] << " " << args.back() << ": " << r.errors << r.output;
  return r.output;
}

// "report2.png" before "report10.png".
Files SortedByPage(Files files) {
  std::sort(files.begin(), files.end(),
            [](const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
  return files;
}

TPixelSurface ReadPngFile(const std::string& file) {
  TPngImage png;
  TFileStream stream(file, fmOpenRead);
  png.LoadFromStream(stream);
  return png.Surface();
}

// The rows from y1 to y2 - 1 of an image that hold a dark pixel.
int InkedRows(const TPixelSurface& s, int y1, int y2) {
  int rows = 0;
  for (int y = std::max(y1, 0); y < std::min(y2, s.Height()); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (emf_peer::ChannelDistance(s.GetPixel(x, y) & 0xFFFFFF, 0xFFFFFF) > 200) {
        ++rows;
        break;
      }
  return rows;
}

class TablePagesPeer : public demo::DemoFormFixture {
 protected:
  void SetUp() override {
    DemoFormFixture::SetUp();
    MakeForm(false);
    const std::string rtf = out.File("ledger.rtf");
    peer::WriteWholeFile(rtf, TableDocument());
    responder().ExpectOpenDialog().Answer(rtf, 2);
    ClickNamedControl(*form, "Button1");
    H().Pump();
    ASSERT_GE(form->NimbaraEdit1->PageCount(), 4);
  }
  void TearDown() override {
    Printer().Abort();
    Printer().SetSetup(TPrinterSetup{});
    DemoFormFixture::TearDown();
  }
};

TEST_F(TablePagesPeer, EveryCellIsExportedOnceAndTheMarginsHoldOnlyTheHeaderAndFooter) {
  // Filter 1: PDF.
  const Files pdf = Export("report.pdf", 1);
  ASSERT_EQ(pdf.size(), 1u);
  const std::string pdfText = Checked({"pdftotext", pdf[0], "-"});
  EXPECT_EQ(CellsNotOnce(pdfText), "");
  // Filter 6: plain text.
  const Files txt = Export("report.txt", 6);
  ASSERT_FALSE(txt.empty());
  std::string text;
  for (const std::string& file : txt) text += peer::ReadWholeFile(file);
  EXPECT_EQ(CellsNotOnce(text), "");
  // Filter 16: EMF pages, read by emf2svg-conv.
  const Files emf = SortedByPage(Export("report.emf", 16));
  ASSERT_EQ(static_cast<int>(emf.size()), form->NimbaraEdit1->PageCount());
  std::string svgs;
  for (std::size_t i = 0; i < emf.size(); ++i) {
    const std::string svg = out.File("page" + std::to_string(i) + ".svg");
    Checked({"emf2svg-conv", "-i", emf[i], "-o", svg});
    svgs += peer::ReadWholeFile(svg);
  }
  EXPECT_EQ(CellsNotOnce(svgs), "");

  // Filter 12: PNG pages at 96 pixels per inch, the page's own pixels. Above the text area only
  // the header's line has ink, below it only the footer's and the page number's.
  const nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  const int textTop = edit.GetHeaderOffs(), textBottom = edit.PageHeight100Pix() - edit.GetFooterOffs();
  const Files png = SortedByPage(Export("report.png", 12));
  ASSERT_EQ(static_cast<int>(png.size()), edit.PageCount());
  for (std::size_t i = 0; i < png.size(); ++i) {
    SCOPED_TRACE(png[i]);
    Checked({"pngcheck", png[i]});
    const TPixelSurface s = ReadPngFile(png[i]);
    ASSERT_EQ(s.Height(), edit.PageHeight100Pix());
    EXPECT_GT(InkedRows(s, 0, textTop), 5);
    EXPECT_LE(InkedRows(s, 0, textTop), 16);
    EXPECT_GT(InkedRows(s, textBottom, s.Height()), 5);
    EXPECT_LE(InkedRows(s, textBottom, s.Height()), 16);
    EXPECT_GT(InkedRows(s, textTop, textBottom), (textBottom - textTop) / 4);
  }
}

TEST_F(TablePagesPeer, ThePrintedPagesHoldEveryCellOnce) {
  const std::string pdf = out.File("printed.pdf");
  Printer().SetSetup(TPrinterSetup{});
  Printer().SetOrientation(TPaperOrientation::Portrait);
  Printer().SetInstalled(true);
  Printer().SetFileName(pdf);
  form->NimbaraEdit1->PrintAll();
  ASSERT_EQ(peer::PdfPages(pdf), form->NimbaraEdit1->PageCount());
  EXPECT_EQ(CellsNotOnce(peer::Tool({"/usr/bin/pdftotext", pdf, "-"})), "");
}

// A clip inside another clip (the page's, then its text area's, as page metafiles set them):
// the square drawn after them is cut at the text area's edge in the written PDF.
TEST(ClipPeer, ThePdfWriterClipsByBothOfTwoNestedClips) {
  TMetafile page;
  page.SetSize(816, 1056);
  {
    TMetafileCanvas canvas(page);
    const HDC dc = canvas.Handle();
    for (const TRect& r : {TRect{0, 0, 816, 1056}, TRect{100, 100, 700, 900}}) {
      const HRGN region = CreateRectRgn(r.left, r.top, r.right, r.bottom);
      ExtSelectClipRgn(dc, region, RGN_AND);
      DeleteObject(region);
    }
    canvas.Brush().SetColor(clRed);
    canvas.Pen().SetStyle(psClear);
    canvas.Rectangle(50, 50, 300, 300);
    SelectClipRgn(dc, 0);
  }
  ox_pdf_test::FixedClock clock;
  ox_pdf_test::TestPDFEngine engine;
  engine.SetBackgroundColor(clNone);
  peer::TempDir dir;
  const std::string pdf = dir.File("clips.pdf");
  peer::WriteWholeFile(pdf, engine.Write([&](ox_pdf_test::TestPDFEngine& e) { e.PlayMetafile(0, 0, page); }));
  // At 96 pixels per inch a PDF pixel is a page pixel.
  peer::Tool({"/usr/bin/pdftoppm", "-r", "96", "-png", "-singlefile", pdf, dir.File("clips")});
  const TPixelSurface s = ReadPngFile(dir.File("clips.png"));
  ASSERT_EQ(s.Width(), 816);
  const auto red = [&](int x, int y) { return emf_peer::ChannelDistance(s.GetPixel(x, y) & 0xFFFFFF, 0x0000FF) < 40; };
  EXPECT_FALSE(red(75, 75));
  EXPECT_FALSE(red(200, 90));
  EXPECT_FALSE(red(90, 200));
  EXPECT_TRUE(red(110, 110));
  EXPECT_TRUE(red(290, 290));
}

// Text drawn where a clip hides it wholly is not in the printed PDF's text; text the clip cuts
// is.
TEST(PrinterClipPeer, TextAClipHidesIsLeftOutOfThePrintedText) {
  peer::TempDir dir;
  const std::string pdf = dir.File("clipped.pdf");
  Printer().SetSetup(TPrinterSetup{});
  Printer().SetInstalled(true);
  Printer().SetFileName(pdf);
  Printer().BeginDoc();
  TCanvas& canvas = *Printer().Canvas();
  canvas.Font().SetName("Liberation Sans");
  canvas.Font().SetHeight(-60);
  IntersectClipRect(canvas.Handle(), 0, 0, 1200, 1200);
  canvas.TextOut(100, 100, u"Shownword");
  canvas.TextOut(1100, 500, u"Halfword");
  canvas.TextOut(100, 1500, u"Hiddenword");
  SelectClipRgn(canvas.Handle(), 0);
  canvas.TextOut(100, 2000, u"Afterword");
  Printer().EndDoc();
  Printer().SetSetup(TPrinterSetup{});
  const std::string text = peer::Tool({"/usr/bin/pdftotext", pdf, "-"});
  EXPECT_NE(text.find("Shownword"), std::string::npos) << text;
  EXPECT_NE(text.find("Halfword"), std::string::npos) << text;
  EXPECT_NE(text.find("Afterword"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hiddenword"), std::string::npos) << text;
}

}  // namespace
}  // namespace table_pages_peer
