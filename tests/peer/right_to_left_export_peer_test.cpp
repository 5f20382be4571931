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
#include "export/pdf/ex_pdf_engine.h"
#include "tests/peer/chromium.h"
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
    EXPECT_GE(std::stod(line), 0.9) << line;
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

}  // namespace
}  // namespace ox_test
