// Documents exported and printed on the page they set up, as the demo's user does it
// (export_document and print_document, bench/app), read back by poppler and ImageMagick: a
// landscape native-format document, LibreOffice's RTF of a landscape invoice and of a page whose
// section makes room for its header (tests/data/libreoffice_*.rtf, written by
// tools/make_libreoffice_rtf.py), a Letter page and an RTF that names no paper, as pandoc writes
// it, beside LibreOffice's own layout of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/editor_export.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace page_setup_peer {
namespace {

// A4 and Letter in PDF points.
constexpr double kA4Long = 841.89, kA4Short = 595.28, kLetterWidth = 612, kLetterHeight = 792;

struct TPageSize {
  double width = 0, height = 0;
};

// pdfinfo's size of the first page.
TPageSize PdfPageSize(const std::string& pdf) {
  std::smatch m;
  const std::string info = peer::Tool({"/usr/bin/pdfinfo", pdf});
  if (!std::regex_search(info, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)"))) return {};
  return {std::stod(m[1]), std::stod(m[2])};
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The words of `wanted` that `text` lacks.
std::vector<std::string> Missing(const std::string& text, const std::vector<std::string>& wanted) {
  const std::vector<std::string> found = Words(text);
  std::vector<std::string> missing;
  for (const std::string& word : wanted)
    if (std::find(found.begin(), found.end(), word) == found.end()) missing.push_back(word);
  return missing;
}

struct TWordBox {
  double xMin, yMin, xMax, yMax;
  std::string text;
};

// Where pdftotext -bbox finds the words of page `page`.
std::vector<TWordBox> WordBoxes(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  const std::string bbox = peer::Tool({"/usr/bin/pdftotext", "-bbox", "-f", p, "-l", p, pdf, "-"});
  std::vector<TWordBox> boxes;
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it)
    boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
  return boxes;
}

class PageSetupExport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::ExportDocumentProgram().empty() || peer::PrintDocumentProgram().empty())
      GTEST_SKIP() << "export_document and print_document are not built (ZT_BUILD_BENCH)";
  }
  // `input` exported through the save filter's engine `filter` as `output`; its path.
  std::string Export(const std::string& input, int filter, const std::string& output) {
    const peer::ToolResult run =
        peer::RunTool({peer::ExportDocumentProgram(), "--filter", std::to_string(filter), input, dir.File(output)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return dir.File(output);
  }
  // `input` printed on the PDF printer as `output`; its path.
  std::string Print(const std::string& input, const std::string& output) {
    const peer::ToolResult run = peer::RunTool({peer::PrintDocumentProgram(), input, dir.File(output)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return dir.File(output);
  }
  // ImageMagick's answer about `image`.
  std::string Identify(const std::string& format, const std::string& image) {
    const peer::ToolResult r = peer::RunTool({"identify", "-format", format, image});
    EXPECT_TRUE(r.started) << "identify is missing; scripts/setup_tests installs imagemagick";
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    return r.output;
  }
  peer::TempDir dir;
};

// A native-format document on a landscape A4 page (the editor's pages 1123 x 794 pixels) is
// exported on landscape sheets: the PDF's pages are landscape A4 and hold the words at the
// page's right edge, and the PNG page is 1123 x 794 with those words drawn in its right third.
TEST_F(PageSetupExport, ALandscapeNativeDocumentIsExportedOnLandscapeSheets) {
  const std::string ztf = dir.File("landscape.ztf");
  {
    peer::TEditorDocument doc(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Westmost words open the page.\\par"
        "\\qr Eastmost words close the line.\\par}",
        dir);
    ASSERT_TRUE(doc.loaded);
    doc.edit->PageProperty().SetOrientation(zt::poLandscape);
    ASSERT_EQ(doc.edit->PageWidth100Pix(), 1123);
    ASSERT_EQ(doc.edit->PageHeight100Pix(), 794);
    ASSERT_TRUE(doc.edit->ZentrovaEdit()->SaveZTF(ztf, false));
  }
  const std::string pdf = Export(ztf, 1, "landscape.pdf");
  const TPageSize size = PdfPageSize(pdf);
  EXPECT_NEAR(size.width, kA4Long, 1);
  EXPECT_NEAR(size.height, kA4Short, 1);
  EXPECT_EQ(Missing(peer::PageText(pdf, 1), {"Westmost", "Eastmost", "close", "line."}), std::vector<std::string>{});
  const std::vector<TWordBox> boxes = WordBoxes(pdf, 1);
  ASSERT_FALSE(boxes.empty());
  const double right = std::max_element(boxes.begin(), boxes.end(), [](const TWordBox& a, const TWordBox& b) {
                         return a.xMax < b.xMax;
                       })->xMax;
  // Far past a portrait sheet's edge.
  EXPECT_GT(right, kA4Short + 100);
  EXPECT_LT(right, kA4Long);

  Export(ztf, 12, "landscape.png");
  const std::string png = dir.File("landscape1.png");  // a file a page
  EXPECT_EQ(Identify("%w %h", png), "1123 794");
  // The darkest pixel of the right third: the end of the right-aligned line.
  const std::string darkest = Identify("%[fx:minima]", png + "[375x794+748+0]");
  EXPECT_LT(std::atof(darkest.c_str()), 0.5) << darkest;
}

// LibreOffice's landscape invoice of ten columns keeps every column: the export and the print
// are on landscape A4, as LibreOffice lays it out, with each column's heading and cells.
TEST_F(PageSetupExport, ALibreOfficeLandscapeInvoiceKeepsEveryColumn) {
  const std::string invoice = zt::source_paths::TestDataDir() + "/libreoffice_landscape_invoice.rtf";
  const std::vector<std::string> words{
      "Item",     "Article",   "Colour",   "Size",   "Batch",    "Quantity", "Price",    "Discount",
      "Taxrate",  "Subtotal",  "Ampersand", "Bookbinder", "Cobalt", "Dozen", "Elmwood", "Fourteen",
      "Guilders", "Halfoff",   "Ivory",    "Juniper", "Kestrel",  "Lanyard",  "Magenta",  "Narrow",
      "Oakridge", "Plenty",    "Quarters", "Rebate", "Standard", "Tamarind"};
  for (const std::string& pdf : {Export(invoice, 1, "exported.pdf"), Print(invoice, "printed.pdf")}) {
    SCOPED_TRACE(pdf);
    EXPECT_EQ(peer::PdfPages(pdf), 1);
    const TPageSize size = PdfPageSize(pdf);
    EXPECT_NEAR(size.width, kA4Long, 1);
    EXPECT_NEAR(size.height, kA4Short, 1);
    EXPECT_EQ(Missing(peer::PageText(pdf, 1), words), std::vector<std::string>{});
  }
}

// The top of the text of page `page`: the highest word but those of `header`.
double TextTop(const std::string& pdf, int page, const std::vector<std::string>& header) {
  double top = 1e9;
  for (const TWordBox& box : WordBoxes(pdf, page))
    if (std::find(header.begin(), header.end(), box.text) == header.end()) top = std::min(top, box.yMin);
  return top;
}

// LibreOffice gives a header its room with the section's top margin (\margtsxn2253, a letterhead
// of two lines 2 cm above the text) beyond the document's own (\margt567,
// tests/data/libreoffice_header_room.rtf): exported and printed, the letterhead stands at the
// top margin and the text below the room, where LibreOffice puts them, on as many pages.
TEST_F(PageSetupExport, TheFirstSectionsMarginsLeaveTheHeaderItsRoom) {
  const std::string rtf = zt::source_paths::TestDataDir() + "/libreoffice_header_room.rtf";
  const std::vector<std::string> header{"Wexford", "Stationers", "Quay", "Street", "4"};
  const std::string theirs = peer::LibreOfficeConvert(rtf, "pdf", dir);
  ASSERT_FALSE(theirs.empty());
  ASSERT_EQ(peer::PdfPages(theirs), 3);
  for (const std::string& pdf : {Export(rtf, 1, "exported.pdf"), Print(rtf, "printed.pdf")}) {
    SCOPED_TRACE(pdf);
    EXPECT_EQ(peer::PdfPages(pdf), 3);
    for (int page = 1; page <= 2; ++page) {
      SCOPED_TRACE(page);
      const std::vector<TWordBox> boxes = WordBoxes(pdf, page);
      const auto wexford = std::find_if(boxes.begin(), boxes.end(), [](const TWordBox& b) { return b.text == "Wexford"; });
      ASSERT_NE(wexford, boxes.end());
      EXPECT_NEAR(wexford->yMin, 28.35, 2);  // 567 twips
      EXPECT_NEAR(TextTop(pdf, page, header), TextTop(theirs, page, header), 2);
      EXPECT_GE(TextTop(pdf, page, header), 2253 / 20.0 - 1);
    }
  }
}

// A Letter page, 8.5 x 11 inches, is exported on a Letter sheet, 612 x 792 points, and printed on
// one though the printer's paper is A4; so is a Letter page turned, on a turned Letter sheet.
TEST_F(PageSetupExport, ALetterDocumentIsExportedAndPrintedOnLetter) {
  struct Case {
    const char* name;
    const char* paper;
    double width, height;
  };
  for (const Case& c : {Case{"letter", "\\paperw12240\\paperh15840", kLetterWidth, kLetterHeight},
                        Case{"turned", "\\paperw15840\\paperh12240\\landscape", kLetterHeight, kLetterWidth}}) {
    SCOPED_TRACE(c.name);
    const std::string rtf = dir.File(std::string(c.name) + ".rtf");
    peer::WriteWholeFile(rtf, std::string("{\\rtf1\\ansi") + c.paper + " Letter words\\par}");
    for (const std::string& pdf : {Export(rtf, 1, std::string(c.name) + "-exported.pdf"),
                                   Print(rtf, std::string(c.name) + "-printed.pdf")}) {
      SCOPED_TRACE(pdf);
      const TPageSize size = PdfPageSize(pdf);
      EXPECT_NEAR(size.width, c.width, 0.01);
      EXPECT_NEAR(size.height, c.height, 0.01);
      EXPECT_EQ(Missing(peer::PageText(pdf, 1), {"Letter", "words"}), std::vector<std::string>{});
    }
  }
}

// An RTF that names no paper (pandoc writes none) is on RTF's default page, Letter with margins
// of 1800 twips left and right and 1440 top and bottom, as LibreOffice lays it out, with about
// LibreOffice's count of pages.
TEST_F(PageSetupExport, AnRtfThatNamesNoPaperIsOnRtfsDefaultPage) {
  const std::string pandoc = peer::FindTool("pandoc");
  ASSERT_FALSE(pandoc.empty()) << "pandoc is missing; scripts/setup_tests installs it";
  std::string markdown;
  const char* const vocabulary[] = {"harbour", "lantern", "meadow", "quill", "saffron", "timber", "violet",
                                    "willow",  "granite", "ember",  "copper", "bramble", "orchard", "pebble"};
  unsigned seed = 7;
  for (int paragraph = 0; paragraph < 300; ++paragraph) {
    seed = seed * 1103515245 + 12345;
    const int length = 8 + static_cast<int>((seed >> 16) % 60);
    for (int w = 0; w < length; ++w) {
      seed = seed * 1103515245 + 12345;
      markdown += std::string(w ? " " : "") + vocabulary[(seed >> 16) % std::size(vocabulary)];
    }
    markdown += ".\n\n";
  }
  peer::WriteWholeFile(dir.File("pandoc.md"), markdown);
  const std::string rtf = dir.File("pandoc.rtf");
  const peer::ToolResult made = peer::RunTool({pandoc, "-s", dir.File("pandoc.md"), "-o", rtf});
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  ASSERT_EQ(peer::ReadWholeFile(rtf).find("\\paperw"), std::string::npos);

  const std::string pdf = Export(rtf, 1, "exported.pdf");
  const TPageSize size = PdfPageSize(pdf);
  EXPECT_NEAR(size.width, kLetterWidth, 0.01);
  EXPECT_NEAR(size.height, kLetterHeight, 0.01);
  const std::vector<TWordBox> boxes = WordBoxes(pdf, 1);
  ASSERT_FALSE(boxes.empty());
  double left = size.width, top = size.height, right = 0, bottom = 0;
  for (const TWordBox& box : boxes) {
    if (box.text == "1") continue;  // the page number, in the bottom margin
    left = std::min(left, box.xMin);
    top = std::min(top, box.yMin);
    right = std::max(right, box.xMax);
    bottom = std::max(bottom, box.yMax);
  }
  EXPECT_NEAR(left, 90, 1.5);                 // 1800 twips
  EXPECT_LE(right, kLetterWidth - 90 + 0.5);  // a line ends before the right margin...
  EXPECT_GE(right, kLetterWidth - 90 - 40);   // ...but not far before it
  EXPECT_GE(top, 72 - 0.5);                   // 1440 twips
  EXPECT_LE(top, 72 + 12);
  EXPECT_LE(bottom, kLetterHeight - 72 + 0.5);

  const std::string libreOffice = peer::LibreOfficeConvert(rtf, "pdf", dir);
  ASSERT_FALSE(libreOffice.empty());
  const int theirs = peer::PdfPages(libreOffice), ours = peer::PdfPages(pdf);
  EXPECT_NEAR(PdfPageSize(libreOffice).height, kLetterHeight, 1);
  EXPECT_NEAR(ours, theirs, 1 + theirs / 25) << "LibreOffice's pages: " << theirs;
}

}  // namespace
}  // namespace page_setup_peer
