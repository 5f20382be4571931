// PDF files of the PDF writer checked by outside programs: qpdf validates every file, pdfinfo
// reads pages, sizes and the information dictionary, pdftoppm renders pixels of fills, hatches,
// dashes, clipping and turned pictures, pdfimages lists image objects, and pikepdf (an
// independent PDF library) reads the outline tree, thumbnails and the operators of every page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "export/core/support/export_utils.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/codepage.h"
#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace ox_pdf_test {
namespace {

using peer::kPython;

// Prints, for every page, "page N depth D" (the "q" depth at the end, or -1 when a "Q" had no "q"),
// then "outline DEPTH|TITLE|PAGE-INDEX-OR-URI" for every outline entry in tree order and
// "thumb N OBJ" for pages with a thumbnail.
const char* const kPikepdfScript = R"PY(
import sys
import pikepdf
pdf = pikepdf.open(sys.argv[1])
for n, page in enumerate(pdf.pages, 1):
    depth = 0
    for operands, op in pikepdf.parse_content_stream(page):
        if str(op) == "q":
            depth += 1
        elif str(op) == "Q":
            depth -= 1
            if depth < 0:
                break
    print("page %d depth %d" % (n, depth))
    if "/Thumb" in page.obj:
        print("thumb %d %d" % (n, page.obj.Thumb.objgen[0]))
pages = [p.objgen for p in pdf.pages]
with pdf.open_outline() as outline:
    def walk(items, depth):
        for item in items:
            if item.destination is not None:
                target = str(pages.index(item.destination[0].objgen) + 1)
            elif item.action is not None:
                target = str(item.action.URI)
            else:
                target = "-"
            print("outline %d|%s|%s" % (depth, item.title, target))
            walk(item.children, depth + 1)
    walk(outline.root, 0)
)PY";

class PdfWriterPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::FindTool("qpdf").empty()) GTEST_SKIP() << "qpdf is not installed";
    engine.SetBackgroundColor(platform::clNone);
  }

  // Writes the document into a file of the temporary folder; the file must pass qpdf's check.
  std::string WriteFile(const std::string& name, const std::function<void(TestPDFEngine&)>& draw) {
    const std::string path = folder.File(name);
    peer::WriteWholeFile(path, engine.Write(draw));
    const peer::ToolResult check = peer::RunTool({peer::FindTool("qpdf"), "--check", path});
    EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
    EXPECT_EQ(check.errors, "") << name;
    ExpectSoundFile(PdfFile(peer::ReadWholeFile(path)));
    return path;
  }

  // The pikepdf report of the file (skipped when pikepdf is missing); every page balances.
  std::vector<std::string> PikepdfReport(const std::string& path) {
    const peer::ToolResult result = peer::RunTool({kPython, "-c", kPikepdfScript, path});
    if (result.exitCode != 0 && result.errors.find("No module named 'pikepdf'") != std::string::npos) return {"skip"};
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = result.output.find('\n'); end != std::string::npos; end = result.output.find('\n', start)) {
      lines.push_back(result.output.substr(start, end - start));
      start = end + 1;
    }
    for (const std::string& line : lines)
      if (line.rfind("page ", 0) == 0) {
        EXPECT_EQ(line.substr(line.find(" depth ")), " depth 0") << line;
      }
    return lines;
  }

  // The page rendered by pdftoppm at 72 pixels per inch: one pixel per point, from the top.
  struct Raster {
    int width = 0, height = 0;
    std::string rgb;
    platform::TColor At(int x, int y) const {
      const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
      return static_cast<platform::TColor>(static_cast<unsigned char>(rgb[i]) |
                                           static_cast<unsigned char>(rgb[i + 1]) << 8 |
                                           static_cast<unsigned char>(rgb[i + 2]) << 16);
    }
  };
  Raster Render(const std::string& path, int page = 1) {
    Raster raster;
    const std::string pdftoppm = peer::FindTool("pdftoppm");
    if (pdftoppm.empty()) return raster;
    const peer::ToolResult result = peer::RunTool(
        {pdftoppm, "-r", "72", "-f", std::to_string(page), "-l", std::to_string(page), "-aa", "no", "-aaVector", "no", path});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    // "P6" width height 255, one blank after each, then the samples.
    const std::string& ppm = result.output;
    std::size_t at = 2;
    int values[3];
    for (int& value : values) {
      while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
      value = std::stoi(ppm.substr(at));
      while (at < ppm.size() && std::isdigit(static_cast<unsigned char>(ppm[at]))) ++at;
    }
    raster.width = values[0];
    raster.height = values[1];
    raster.rgb = ppm.substr(at + 1);
    EXPECT_EQ(raster.rgb.size(), static_cast<std::size_t>(raster.width) * raster.height * 3);
    return raster;
  }

  FixedClock clock;
  TestPDFEngine engine;
  peer::TempDir folder;
};

TEST_F(PdfWriterPeer, PdfinfoReadsPagesSizeAndUnicodeInformation) {
  engine.DocInfo().SetTitle(u"Quarterly \u00DCbersicht \u2013 \u65E5\u672C");
  engine.DocInfo().SetAuthor(u"Zo\u00EB \u0141uczak");
  engine.DocInfo().SetSubject(u"  ");
  const std::string path = WriteFile("info.pdf", [](TestPDFEngine& e) {
    e.NewPage();
    e.NewPage();
  });
  const std::string pdfinfo = peer::FindTool("pdfinfo");
  if (pdfinfo.empty()) GTEST_SKIP() << "pdfinfo is not installed (poppler-utils)";
  const peer::ToolResult info = peer::RunTool({pdfinfo, "-enc", "UTF-8", path});
  ASSERT_EQ(info.exitCode, 0) << info.errors;
  EXPECT_NE(info.output.find("Pages:           3\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Page size:       612 x 792 pts (letter)\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Title:           Quarterly \xC3\x9C" "bersicht \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC\n"),
            std::string::npos)
      << info.output;
  EXPECT_NE(info.output.find("Author:          Zo\xC3\xAB \xC5\x81uczak\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Producer:        Pelloric Ombrexa V3.0.4.286\n"), std::string::npos) << info.output;
  EXPECT_EQ(info.output.find("Subject:"), std::string::npos);
  EXPECT_NE(info.output.find("PDF version:     1.4\n"), std::string::npos);
}

TEST_F(PdfWriterPeer, RenderedFillsHatchesDashesClipsAndTurnedPictures) {
  const auto red = MakeBrush(platform::clRed);
  const auto blue = MakeBrush(platform::clBlue);
  const auto hatch = MakeBrush(platform::clGreen, platform::bsCross);
  const auto clearPen = MakePen(platform::clBlack, 1, platform::psClear);
  const std::string path = WriteFile("drawing.pdf", [&](TestPDFEngine& e) {
    // A red rectangle at 75..150 x 75..105 points.
    e.Add(MakeShape(stRectangle, {{100, 100}, {200, 140}}, *clearPen, red.get()));
    // A cross-hatched square at 300..375 x 75..150 points.
    e.Add(MakeShape(stRectangle, {{400, 100}, {500, 200}}, *clearPen, hatch.get()));
    // A dashed line 6 points wide along y = 225 points, from x 75 to 450.
    e.Add(MakeShape(stLine, {{100, 300}, {600, 300}}, *MakePen(platform::clBlack, 8, platform::psDash)));
    // A clip to 75..150 x 300..330 points, then a blue rectangle twice as large.
    e.Add(MakeClip(5, {{100, 400, 200, 440}}));
    e.Add(MakeShape(stRectangle, {{80, 380}, {300, 500}}, *clearPen, blue.get()));
    e.Add(MakeClip(0, {}, true));
    // A picture with a black left half and a red right half, upright at 300..375 x 300..360
    // points, and turned by 90 degrees at 30..90 x 225..300 points (black now at the bottom).
    const Integer picture = e.AddImageAsResource(*MakePicture(100, 80, platform::clRed));
    e.Add(MakeImage(picture, 400, 400, 100, 80, ifBMP));
    auto turned = MakeImage(picture, 40, 400, 100, 80, ifBMP);
    turned->Settings.Inclination = 90;
    e.Add(turned);
  });
  const Raster page = Render(path);
  if (page.width == 0) GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
  ASSERT_EQ(page.width, 612);
  ASSERT_EQ(page.height, 792);
  EXPECT_EQ(page.At(110, 90), platform::clRed);
  EXPECT_EQ(page.At(60, 90), platform::clWhite);
  // The hatch: green lines on white, covering some but not all of the square.
  int green = 0, white = 0;
  for (int y = 80; y < 145; ++y)
    for (int x = 305; x < 370; ++x) (page.At(x, y) == platform::clWhite ? white : green) += 1;
  EXPECT_GT(green, 65 * 65 / 10) << green;
  EXPECT_GT(white, 65 * 65 / 3) << white;
  EXPECT_EQ(page.At(290, 110), platform::clWhite);
  // The dashes: along the line both ink and gaps; above it nothing.
  int ink = 0, gaps = 0;
  for (int x = 80; x < 440; ++x) (page.At(x, 225) == platform::clBlack ? ink : gaps) += 1;
  EXPECT_GT(ink, 100) << ink;
  EXPECT_GT(gaps, 50) << gaps;
  EXPECT_EQ(page.At(200, 215), platform::clWhite);
  // The clip: blue inside, nothing outside though the rectangle reaches there.
  EXPECT_EQ(page.At(110, 315), platform::clBlue);
  EXPECT_EQ(page.At(70, 315), platform::clWhite);
  EXPECT_EQ(page.At(110, 340), platform::clWhite);
  EXPECT_EQ(page.At(200, 315), platform::clWhite);
  // The upright picture, then the turned one.
  EXPECT_EQ(page.At(320, 330), platform::clBlack);
  EXPECT_EQ(page.At(360, 330), platform::clRed);
  EXPECT_EQ(page.At(60, 240), platform::clRed);
  EXPECT_EQ(page.At(60, 285), platform::clBlack);
  EXPECT_EQ(page.At(60, 310), platform::clWhite);
  EXPECT_EQ(page.At(100, 260), platform::clWhite);
  PikepdfReport(path);
}

TEST_F(PdfWriterPeer, BackgroundPictureShowsOnEveryPage) {
  const auto picture = MakePicture(100, 50, platform::clYellow);
  engine.BackgroundImage().SetGraphic(picture.get());
  engine.SetBackgroundImageDisplayType(dtTopLeft);
  engine.ImageSettings().SetOutputImageFormat(ifBMP);
  const std::string path = WriteFile("background.pdf", [](TestPDFEngine& e) { e.NewPage(); });
  for (int number : {1, 2}) {
    const Raster page = Render(path, number);
    if (page.width == 0) GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
    EXPECT_EQ(page.At(20, 20), platform::clBlack) << number;
    EXPECT_EQ(page.At(80, 20), platform::clYellow) << number;
    EXPECT_EQ(page.At(80, 60), platform::clWhite) << number;
  }
}

// A PNG picture with an alpha channel keeps it as a soft mask: on a yellow page, coloured or tiled
// with a yellow picture, its opaque third stays blue, the half-transparent third mixes blue into
// yellow, and the transparent third shows the page's yellow instead of a white box.
TEST_F(PdfWriterPeer, PngAlphaBecomesSoftMaskOverColouredOrTiledPage) {
  platform::TPixelSurface pixels(60, 20, 32);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      const std::uint32_t alpha = x < 20 ? 0xFF : x < 40 ? 0x80 : 0x00;
      pixels.SetPixelValue(x, y, alpha << 24 | (x < 40 ? 0x0000FFu : 0xFF0000u));  // blue; red where transparent
    }
  platform::TPngImage png;
  png.SetSurface(std::move(pixels), true);
  platform::TBitmap tile(16, 16, platform::pf24bit);
  for (Integer y = 0; y < 16; ++y)
    for (Integer x = 0; x < 16; ++x) tile.SetPixel(x, y, platform::clYellow);
  tile.Modified();
  for (const bool tiled : {false, true}) {
    SCOPED_TRACE(tiled ? "tiled picture" : "colour");
    engine.SetBackgroundColor(tiled ? platform::clNone : platform::clYellow);
    if (tiled) {
      engine.BackgroundImage().SetGraphic(&tile);
      engine.SetBackgroundImageDisplayType(dtTile);
      engine.ImageSettings().SetOutputImageFormat(ifBMP);
    }
    const std::string path = WriteFile(tiled ? "alpha_tiled.pdf" : "alpha.pdf", [&](TestPDFEngine& e) {
      e.Add(MakeImage(e.AddImageAsResource(png), 100, 100, 60, 20));
    });
    const std::string pdfimages = peer::FindTool("pdfimages");
    if (pdfimages.empty()) GTEST_SKIP() << "pdfimages is not installed (poppler-utils)";
    const peer::ToolResult list = peer::RunTool({pdfimages, "-list", path});
    ASSERT_EQ(list.exitCode, 0) << list.errors;
    std::vector<std::string> rows;  // page type width height color bpc, of the placed picture
    std::istringstream lines(list.output);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string page, num, type, width, height, color, comp, bpc;
      if (!(words >> page >> num >> type >> width >> height >> color >> comp >> bpc)) continue;
      if (page == "page" || page.find("---") == 0 || width != "60") continue;
      rows.push_back(page + " " + type + " " + width + "x" + height + " " + color + " " + bpc);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1 image 60x20 rgb 8", "1 smask 60x20 gray 8"})) << list.output;

    const Raster page = Render(path);
    if (page.width == 0) GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
    // The picture covers 75..120 x 75..90 points of the page (0.75 point per pixel).
    EXPECT_EQ(page.At(82, 82), platform::clBlue);
    EXPECT_EQ(page.At(113, 82), platform::clYellow);
    EXPECT_EQ(page.At(50, 50), platform::clYellow);
    const platform::TColor mixed = page.At(97, 82);
    const auto channel = [&](int shift) { return (static_cast<std::uint32_t>(mixed) >> shift) & 0xFF; };
    EXPECT_NEAR(channel(0), 127, 3) << std::hex << mixed;   // red: yellow's half
    EXPECT_NEAR(channel(8), 127, 3) << std::hex << mixed;   // green: yellow's half
    EXPECT_NEAR(channel(16), 128, 3) << std::hex << mixed;  // blue: the picture's half
  }
}

TEST_F(PdfWriterPeer, PdfimagesListsSharedVariantAndGreyImages) {
  platform::TJPEGImage grey;
  grey.SetGrayscale(true);
  grey.Assign(*MakePicture(30, 20, platform::clRed));
  platform::TMemoryStream greyData;
  grey.SaveToStream(greyData);
  const std::string path = WriteFile("images.pdf", [&](TestPDFEngine& e) {
    const Integer shared = e.AddImageAsResource(*MakePicture(40, 30, platform::clRed));
    const Integer sized = e.AddImageAsResource(*MakePicture(64, 48, platform::clBlue));
    for (int page = 0; page < 3; ++page) {
      if (page) e.NewPage();
      e.Add(MakeImage(shared, 10, 10, 40, 30));
    }
    e.Add(MakeImage(sized, 100, 100, 64, 48));
    e.Add(MakeImage(sized, 200, 100, 32, 24));
    auto stream = std::make_shared<ToxImageStream>(ToxRect{10, 300, 40, 320});
    stream->IndexNo = 2;
    greyData.SetPosition(0);
    stream->Stream->CopyFrom(greyData, greyData.Size());
    e.Add(stream);
  });
  const std::string pdfimages = peer::FindTool("pdfimages");
  if (pdfimages.empty()) GTEST_SKIP() << "pdfimages is not installed (poppler-utils)";
  const peer::ToolResult list = peer::RunTool({pdfimages, "-list", path});
  ASSERT_EQ(list.exitCode, 0) << list.errors;
  // page num type width height color comp bpc enc interp object ID ...
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end = list.output.find('\n'); end != std::string::npos; end = list.output.find('\n', start)) {
    std::istringstream words(list.output.substr(start, end - start));
    start = end + 1;
    std::string page, num, type, width, height, color, comp, bpc, enc, interp, object, id;
    if (!(words >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc >> interp >> object >> id)) continue;
    if (page == "page" || page.find("---") == 0) continue;
    rows.push_back(page + " " + width + "x" + height + " " + color + " " + enc + " obj " + object);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"1 40x30 rgb image obj 9", "2 40x30 rgb image obj 9",
                                            "3 40x30 rgb image obj 9", "3 64x48 rgb image obj 16",
                                            "3 32x24 rgb image obj 17", "3 30x20 gray jpeg obj 18"}))
      << list.output;
}

TEST_F(PdfWriterPeer, OutlineTreeAndThumbnailsReadBackByPikepdf) {
  const std::string path = WriteFile("outline.pdf", [](TestPDFEngine& e) {
    e.NewPage();
    e.NewPage();
    const Integer index = e.AddImageAsResource(*MakePicture(16, 12, platform::clRed));
    e.AddThumbnailImage(index, 1);
    e.AddThumbnailImage(index, 3);
    const Integer intro = e.AddTOCItem(u"Introduction", -1, 1, 0);
    const Integer scope = e.AddTOCItem(u"Scope \u00E9tendu", intro, 1, 300);
    e.AddTOCItem(u"Details", scope, 2, 40);
    e.AddTOCItem(u"Results", -1, 3, 0);
    e.AddTOCItem(u"Online", -1, "https://example.org/report");
    e.AddTOCItem(u"Appendix", intro, 3, 500);
  });
  const std::vector<std::string> report = PikepdfReport(path);
  if (report == std::vector<std::string>{"skip"}) GTEST_SKIP() << "pikepdf is not installed (python3-pikepdf)";
  std::vector<std::string> outline, thumbs;
  for (const std::string& line : report) {
    if (line.rfind("outline ", 0) == 0) outline.push_back(line.substr(8));
    if (line.rfind("thumb ", 0) == 0) thumbs.push_back(line.substr(6));
  }
  EXPECT_EQ(outline, (std::vector<std::string>{"0|Introduction|1", "1|Scope \xC3\xA9tendu|1", "2|Details|2",
                                               "1|Appendix|3", "0|Results|3", "0|Online|https://example.org/report"}));
  ASSERT_EQ(thumbs.size(), 2u);
  EXPECT_EQ(thumbs[0].substr(0, 2), "1 ");
  EXPECT_EQ(thumbs[1].substr(0, 2), "3 ");
  EXPECT_EQ(thumbs[0].substr(2), thumbs[1].substr(2)) << "one object for both pages";
}

// Prints "FILE page N depth D" for every page whose "q" and "Q" do not balance, then "files N".
const char* const kBalanceScript = R"PY(
import os, sys
import pikepdf
names = sorted(n for n in os.listdir(sys.argv[1]) if n.endswith(".pdf"))
for name in names:
    with pikepdf.open(os.path.join(sys.argv[1], name)) as pdf:
        for number, page in enumerate(pdf.pages, 1):
            depth = 0
            for operands, op in pikepdf.parse_content_stream(page):
                depth += {"q": 1, "Q": -1}.get(str(op), 0)
                if depth < 0:
                    break
            if depth != 0:
                print("%s page %d depth %d" % (name, number, depth))
print("files %d" % len(names))
)PY";

// The unit tests of the PDF writer save every file they write; each passes qpdf's check, renders
// in poppler without errors and balances "q" and "Q" on every page as pikepdf reads it.
TEST_F(PdfWriterPeer, EveryFileOfTheUnitTestsPassesQpdf) {
  ASSERT_FALSE(zt::source_paths::TestExportPdf().empty()) << "test_export_pdf was not built";
  setenv("ZT_PDF_TEST_OUTPUT", folder.Path().c_str(), 1);
  const peer::ToolResult run = peer::RunTool({zt::source_paths::TestExportPdf(), "--gtest_brief=1"});
  unsetenv("ZT_PDF_TEST_OUTPUT");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::vector<std::string> files = folder.Files();
  EXPECT_GT(files.size(), 50u);
  for (const std::string& name : files) {
    const peer::ToolResult check = peer::RunTool({peer::FindTool("qpdf"), "--check", folder.File(name)});
    EXPECT_EQ(check.exitCode, 0) << name << "\n" << check.output << check.errors;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << name;
  }
  // Poppler draws every page without a complaint (the fax test's data come from a stand-in
  // encoder and are no real fax data).
  if (const std::string pdftoppm = peer::FindTool("pdftoppm"); !pdftoppm.empty())
    for (const std::string& name : files) {
      if (name.find("Fax") != std::string::npos) continue;
      const peer::ToolResult render = peer::RunTool({pdftoppm, "-r", "10", folder.File(name)});
      EXPECT_EQ(render.exitCode, 0) << name;
      EXPECT_EQ(render.errors, "") << name;
    }
  const peer::ToolResult balance = peer::RunTool({kPython, "-c", kBalanceScript, folder.Path()});
  if (balance.errors.find("No module named 'pikepdf'") != std::string::npos) GTEST_SKIP() << "pikepdf is not installed";
  EXPECT_EQ(balance.output, "files " + std::to_string(files.size()) + "\n") << balance.errors;
}

}  // namespace
}  // namespace ox_pdf_test
