// Right-to-left paragraphs in the exports, seen by outside programs: a Hebrew and an Arabic
// sentence with digits and a full stop, right-aligned, and a left-to-right one below them. Each
// reader must show the full stop of a right-to-left sentence at its left end and the one of the
// left-to-right sentence at its right end, as the screen and the PDF do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "export/formats/graphics/metafile_engines.h"
#include "export/formats/graphics/png_engine.h"
#include "export/formats/html/html_engine.h"
#include "export/formats/rtf/rtf_engine.h"
#include "export/formats/svg/svg_engine.h"
#include "export/pdf/ex_pdf_engine.h"
#include "platform/graphics/bitmap.h"
#include "tests/peer/chromium.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/page_pictures.h"
#include "tests/peer/python_script.h"
#include "tests/peer/right_to_left_lines.h"
#include "tests/support/source_paths.h"

namespace ox_test {
namespace {

using namespace ox;
using peer::kPython;

// The words of a PDF as pdftotext -bbox shows them: each word's characters in the order they
// stand on the page from left to right.
std::vector<std::string> PdfWords(const std::string& pdf) {
  const peer::ToolResult r = peer::RunTool({"/usr/bin/pdftotext", "-bbox", pdf, "-"});
  EXPECT_TRUE(r.started) << "pdftotext is missing; scripts/setup_tests installs poppler-utils";
  std::vector<std::string> words;
  const std::regex word("<word [^>]*>([^<]*)</word>");
  for (std::sregex_iterator i(r.output.begin(), r.output.end(), word), end; i != end; ++i) words.push_back((*i)[1]);
  return words;
}

// A word processor's PDF of `file` (through LibreOffice) shows each sentence's full stop where
// it is read last: the Hebrew and Arabic ones at the left of their last word.
void ExpectLibreOfficeReadingOrder(const std::string& file, const peer::TempDir& dir) {
  const std::string soffice = peer::FindTool("soffice");
  ASSERT_FALSE(soffice.empty()) << "LibreOffice is missing; scripts/setup_tests installs it";
  const peer::ToolResult r = peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless",
                                            "--convert-to", "pdf", "--outdir", dir.File("lo"), file});
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  const std::string stem = std::filesystem::path(file).stem().string();
  const std::vector<std::string> words = PdfWords(dir.File("lo/" + stem + ".pdf"));
  std::string all;
  for (const std::string& w : words) all += (all.empty() ? "" : " ") + w;
  // From left to right: the full stop, then "2024" (or "مكب", its letters as they stand on the
  // page), whether the stop is a word of its own or the first character of the next.
  EXPECT_TRUE(std::regex_search(all, std::regex("\\. ?2024 "))) << all;
  EXPECT_TRUE(std::regex_search(all, std::regex("\\. ?\xD9\x85\xD9\x83\xD8\xA8 123 "))) << all;
  EXPECT_NE(all.find(" right."), std::string::npos) << all;
}

TEST(RightToLeftExportPeer, PageImagesShowTheWordsWhereThePdfHasThem) {
  peer::TempDir dir;
  peer::TEditorDocument doc(peer::kRightToLeftDocument, dir);
  ASSERT_TRUE(doc.loaded);
  ToxPDFEngine pdf;
  const std::vector<std::string> pdfFiles = doc.Export(pdf, dir, "page.pdf");
  ASSERT_EQ(pdfFiles.size(), 1u);
  ToxPNGEngine png;
  const std::vector<std::string> pngFiles = doc.Export(png, dir, "page");
  ASSERT_EQ(pngFiles.size(), 1u);

  const peer::ToolResult bbox = peer::RunTool({"/usr/bin/pdftotext", "-bbox", pdfFiles[0], dir.File("words.html")});
  ASSERT_TRUE(bbox.started) << "pdftotext is missing; scripts/setup_tests installs poppler-utils";
  ASSERT_EQ(bbox.exitCode, 0) << bbox.errors;
  ASSERT_TRUE(peer::PdfPagePicture(pdfFiles[0], dir.File("pdf.png")));
  // Every word of the PDF (in the order it shows them) has our page's ink where the PDF has its.
  const peer::ToolResult agree = peer::RunTool({kPython, zt::source_paths::PeerSourceDir() + "/reading_order.py", "agree",
                                                pngFiles[0], dir.File("pdf.png"), dir.File("words.html")});
  ASSERT_EQ(agree.exitCode, 0) << agree.errors;
  int count = 0;
  std::istringstream lines(agree.output);
  for (std::string line; std::getline(lines, line);) {
    ++count;
    // The page number reads left to right, so the PDF writes it in its simple font, which the
    // demo's setting leaves unembedded: the reader draws its own face's "1" (without the foot
    // the page's face gives it at 8 points).
    EXPECT_GE(std::stod(line), line.ends_with(" 1") ? 0.8 : 0.9) << line;
  }
  EXPECT_GE(count, 9) << agree.output;  // the three sentences' words and the page number
  peer::ExpectReadingOrder(pngFiles[0], "our PNG page");
}

// LibreOffice plays the EMF and WMF pages (the reading order is in their text records).
TEST(RightToLeftExportPeer, LibreOfficePlaysTheMetafilePagesInReadingOrder) {
  const std::string soffice = peer::FindTool("soffice");
  ASSERT_FALSE(soffice.empty()) << "LibreOffice is missing; scripts/setup_tests installs it";
  peer::TempDir dir;
  peer::TEditorDocument doc(peer::kRightToLeftDocument, dir);
  ASSERT_TRUE(doc.loaded);
  ToxEMFEngine emf;
  const std::vector<std::string> emfFiles = doc.Export(emf, dir, "emfpage");
  ToxWMFEngine wmf;
  const std::vector<std::string> wmfFiles = doc.Export(wmf, dir, "wmfpage");
  ASSERT_EQ(emfFiles.size(), 1u);
  ASSERT_EQ(wmfFiles.size(), 1u);
  // libwmf reads the WMF's right-to-left text records.
  const peer::ToolResult libwmf = peer::RunTool({"wmf2svg", wmfFiles[0]});
  ASSERT_TRUE(libwmf.started) << "wmf2svg is missing; scripts/setup_tests installs libwmf-bin";
  EXPECT_EQ(libwmf.exitCode, 0) << libwmf.errors;
  const peer::ToolResult r =
      peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to", "png",
                     "--outdir", dir.File("lo"), emfFiles[0], wmfFiles[0]});
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  peer::ExpectReadingOrder(dir.File("lo/emfpage1.png"), "LibreOffice's EMF");
  peer::ExpectReadingOrder(dir.File("lo/wmfpage1.png"), "LibreOffice's WMF");
}

// The SVG page as librsvg and Chromium draw it.
TEST(RightToLeftExportPeer, SvgReadersShowTheSentencesInReadingOrder) {
  peer::TempDir dir;
  peer::TEditorDocument doc(peer::kRightToLeftDocument, dir);
  ASSERT_TRUE(doc.loaded);
  const std::vector<std::string> pictures = peer::SvgPagePictures(doc, dir, "page");
  ASSERT_EQ(pictures.size(), 2u);
  for (const std::string& picture : pictures) peer::ExpectReadingOrder(picture, picture);
}

// The HTML pages as Chromium shows them, and as LibreOffice reads them.
TEST(RightToLeftExportPeer, HtmlReadersShowTheSentencesInReadingOrder) {
  peer::TempDir dir;
  peer::TEditorDocument doc(peer::kRightToLeftDocument, dir);
  ASSERT_TRUE(doc.loaded);
  ToxHTMLEngine html;
  html.Preferences().SingleFile = false;
  html.Navigator.Enabled = false;
  const std::vector<std::string> files = doc.Export(html, dir, "page");
  ASSERT_FALSE(files.empty());
  ASSERT_TRUE(peer::ChromiumScreenshot(files[0], dir.File("chromium.png"), 794, 1123, dir));
  peer::ExpectReadingOrder(dir.File("chromium.png"), "Chromium");
  ExpectLibreOfficeReadingOrder(files[0], dir);
}

// The RTF document as LibreOffice reads it, in both of the engine's layouts.
TEST(RightToLeftExportPeer, LibreOfficeReadsTheRtfInReadingOrder) {
  for (const ToxRTFEncodingType mode : {etPositionalAccuracy, etEaseOfEditing}) {
    SCOPED_TRACE(mode);
    peer::TempDir dir;
    peer::TEditorDocument doc(peer::kRightToLeftDocument, dir);
    ASSERT_TRUE(doc.loaded);
    ToxRTFEngine rtf;
    rtf.DocumentEncodingType = mode;
    const std::vector<std::string> files = doc.Export(rtf, dir, "page.rtf");
    ASSERT_EQ(files.size(), 1u);
    ExpectLibreOfficeReadingOrder(files[0], dir);
  }
}


// Only right-to-left paragraphs: the last text drawn before the page number reads right to left.
const std::string kRightToLeftBody =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs32\n"
    "\\pard\\rtlpar\\qr \\u1513?\\u1500?\\u1493?\\u1501? \\u1506?\\u1493?\\u1500?\\u1501? 2024.\\par\n"
    "\\pard\\rtlpar\\qr \\u1605?\\u1585?\\u1581?\\u1576?\\u1575? 123 \\u1576?\\u1603?\\u1605?.\\par}\n";

// The page number after a right-to-left body reads left to right in every file that says how a
// text reads: the body's reading direction does not stay with the page.
TEST(RightToLeftExportPeer, ThePageNumberAfterARightToLeftBodyReadsLeftToRight) {
  peer::TempDir dir;
  peer::TEditorDocument doc(kRightToLeftBody, dir);
  ASSERT_TRUE(doc.loaded);

  ToxHTMLEngine html;
  html.Preferences().SingleFile = false;
  html.Navigator.Enabled = false;
  const std::vector<std::string> htmlFiles = doc.Export(html, dir, "page");
  ASSERT_FALSE(htmlFiles.empty());
  EXPECT_EQ(XPath(htmlFiles[0], "count(//div[@dir='rtl'])", true), "2");
  EXPECT_EQ(XPath(htmlFiles[0], "count(//div[normalize-space(.)='1'])", true), "1");
  EXPECT_EQ(XPath(htmlFiles[0], "count(//div[normalize-space(.)='1'][@dir='rtl'])", true), "0");

  ToxSVGEngine svg;
  const std::vector<std::string> svgFiles = doc.Export(svg, dir, "page");
  ASSERT_EQ(svgFiles.size(), 1u);
  const std::string text = "//*[local-name()='text']";
  EXPECT_EQ(XPath(svgFiles[0], "count(" + text + "[@direction='rtl'])", false), "2");
  EXPECT_EQ(XPath(svgFiles[0], "count(" + text + "[normalize-space(.)='1'])", false), "1");
  EXPECT_EQ(XPath(svgFiles[0], "count(" + text + "[normalize-space(.)='1'][@direction='rtl'])", false), "0");

  // LibreOffice's HTML of the RTF engine's file marks each paragraph with its direction.
  ToxRTFEngine rtf;
  const std::vector<std::string> rtfFiles = doc.Export(rtf, dir, "page.rtf");
  ASSERT_EQ(rtfFiles.size(), 1u);
  const std::string lo = peer::LibreOfficeConvert(rtfFiles[0], "html", dir);
  ASSERT_FALSE(lo.empty());
  EXPECT_EQ(XPath(lo, "count(//p[@dir='rtl'])", true), "2");
  EXPECT_EQ(XPath(lo, "count(//p[normalize-space(.)='1'])", true), "1");
  EXPECT_EQ(XPath(lo, "count(//p[normalize-space(.)='1'][@dir='rtl'])", true), "0");

  // The EMF page's text records, as emf2svg lists them: only the body's say they read right to
  // left (ETO_RTLREADING, 0x80).
  ToxEMFEngine emf;
  const std::vector<std::string> emfFiles = doc.Export(emf, dir, "page");
  ASSERT_EQ(emfFiles.size(), 1u);
  const peer::ToolResult records = peer::RunTool({"/usr/bin/emf2svg-conv", "-v", "-i", emfFiles[0], "-o", dir.File("emf.svg")});
  ASSERT_TRUE(records.started) << "emf2svg-conv is missing; scripts/setup_tests installs it";
  std::vector<std::string> options;
  const std::regex record("string16:<([^>]*)>.*fOptions:0x([0-9A-Fa-f]+)");
  for (std::sregex_iterator i(records.output.begin(), records.output.end(), record), end; i != end; ++i)
    options.push_back((*i)[1].str() + " " + ((std::stoul((*i)[2].str(), nullptr, 16) & 0x80) ? "rtl" : "ltr"));
  ASSERT_EQ(options.size(), 3u) << records.output;
  EXPECT_EQ(options[0].substr(options[0].size() - 3), "rtl");
  EXPECT_EQ(options[1].substr(options[1].size() - 3), "rtl");
  EXPECT_EQ(options[2], "1 ltr");
}

// Right-to-left lines end at the right margin in every page picture, as on the screen: the lines
// of a wrapped Hebrew paragraph in Times New Roman and a Hebrew and an Arabic line in large type
// end where the screen ends them, as does a right-aligned left-to-right line.
TEST(RightToLeftExportPeer, RightToLeftLinesEndWhereTheScreenEndsThem) {
  const std::string hebrew = "\\u1513?\\u1500?\\u1493?\\u1501? \\u1506?\\u1493?\\u1500?\\u1501? ";
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}\n\\pard\\rtlpar\\f0\\fs24 ";
  for (int i = 0; i < 24; ++i) rtf += hebrew;
  rtf += "2024.\\par\n\\pard\\rtlpar\\f0\\fs48 " + hebrew + "2024.\\par\n";
  rtf += "\\pard\\rtlpar\\f1\\fs48 \\u1605?\\u1585?\\u1581?\\u1576?\\u1575? 123 \\u1576?\\u1603?\\u1605?.\\par\n";
  rtf += "\\pard\\qr\\f0\\fs48 Right aligned text.\\par}\n";
  peer::TempDir dir;
  peer::TEditorDocument doc(rtf, dir);
  ASSERT_TRUE(doc.loaded);
  ASSERT_EQ(doc.edit->PageCount(), 1);
  platform::TBitmap screen;
  doc.DrawPageOnScreen(1, screen);
  screen.SaveToFile(dir.File("screen.bmp"));
  const std::vector<peer::TInkLine> expected = peer::InkLines(dir.File("screen.bmp"));
  // The wrapped paragraph's lines, the two large lines, the left-to-right one and the page number.
  ASSERT_GE(expected.size(), 7u);

  std::vector<std::pair<std::string, std::string>> pictures;
  ToxPNGEngine png;
  const std::vector<std::string> pngFiles = doc.Export(png, dir, "page");
  ASSERT_EQ(pngFiles.size(), 1u);
  pictures.emplace_back("our PNG page", pngFiles[0]);
  ToxPDFEngine pdf;
  const std::vector<std::string> pdfFiles = doc.Export(pdf, dir, "page.pdf");
  ASSERT_EQ(pdfFiles.size(), 1u);
  ASSERT_TRUE(peer::PdfPagePicture(pdfFiles[0], dir.File("pdf.png")));
  pictures.emplace_back("poppler's PDF page", dir.File("pdf.png"));
  for (const std::string& svg : peer::SvgPagePictures(doc, dir, "svg")) pictures.emplace_back(svg, svg);
  ASSERT_TRUE(peer::HtmlPagePicture(doc, dir, dir.File("chromium.png")));
  pictures.emplace_back("Chromium's HTML page", dir.File("chromium.png"));

  for (const auto& [what, picture] : pictures) {
    SCOPED_TRACE(what);
    const std::vector<peer::TInkLine> lines = peer::InkLines(picture);
    // Each text line (not the page number) ends within a pixel of the screen's: the ink of the
    // picture's rows within two rows of the screen's line (a reader may draw a glyph's parts
    // apart, or the line a row or two lower).
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
      int right = -1;
      for (const peer::TInkLine& l : lines)
        if (l.top < expected[i].bottom + 2 && l.bottom > expected[i].top - 2) right = std::max(right, l.right);
      EXPECT_NEAR(right, expected[i].right, 1) << "line " << i;
    }
  }
}

}  // namespace
}  // namespace ox_test
