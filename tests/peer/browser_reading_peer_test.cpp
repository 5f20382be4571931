// What browsers and other readers make of the page exports: Chromium and librsvg keep the space
// a text of an SVG page begins with and measure the face the page drew a title with, and unrtf
// and pandoc read the RTF engine's accented letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/formats/html/html_engine.h"
#include "export/formats/rtf/rtf_engine.h"
#include "export/pdf/ex_pdf_engine.h"
#include "tests/peer/chromium.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/page_pictures.h"
#include "tests/peer/right_to_left_lines.h"

namespace ox_test {
namespace {

using namespace ox;

// The first line of text of each picture (none, all zero, fails the test).
std::vector<peer::TInkLine> FirstLines(const std::vector<std::string>& pictures) {
  std::vector<peer::TInkLine> first(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::vector<peer::TInkLine> lines = peer::InkLines(pictures[i]);
    EXPECT_FALSE(lines.empty()) << pictures[i];
    if (!lines.empty()) first[i] = lines[0];
  }
  return first;
}

// A bold run between regular ones: the run after it begins with its space.
TEST(BrowserReadingPeer, SvgTextsKeepTheSpaceTheyBeginWith) {
  peer::TempDir dir;
  peer::TEditorDocument doc("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs32 one \\b two\\b0  three\\par}", dir);
  ASSERT_TRUE(doc.loaded);
  const std::vector<std::string> pictures = peer::SvgPagePictures(doc, dir, "page");
  ASSERT_EQ(pictures.size(), 2u);
  const std::vector<peer::TInkLine> lines = FirstLines(pictures);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].words, 3) << pictures[i] << ": words joined";
}

// A centred title in Georgia, which this machine draws with DejaVu Serif: the HTML and SVG pages
// name that face after Georgia, so a browser lacking Georgia measures the face the page was laid
// out with (not its default serif face) and the title stands where the PDF shows it.
TEST(BrowserReadingPeer, ATitleInAFaceTheReaderLacksStandsWhereThePdfShowsIt) {
  peer::TempDir dir;
  peer::TEditorDocument doc("{\\rtf1\\ansi{\\fonttbl{\\f0 Georgia;}}\\f0\\fs48\\qc A Centred Georgia Title\\par}", dir);
  ASSERT_TRUE(doc.loaded);
  ToxPDFEngine pdf;
  const std::vector<std::string> pdfFiles = doc.Export(pdf, dir, "page.pdf");
  ASSERT_EQ(pdfFiles.size(), 1u);
  ASSERT_TRUE(peer::PdfPagePicture(pdfFiles[0], dir.File("pdf.png")));
  const peer::TInkLine title = FirstLines({dir.File("pdf.png")})[0];

  ToxHTMLEngine html;
  html.Preferences().SingleFile = false;
  html.Navigator.Enabled = false;
  const std::vector<std::string> htmlFiles = doc.Export(html, dir, "htmlpage");
  ASSERT_FALSE(htmlFiles.empty());
  std::vector<std::string> pictures = peer::SvgPagePictures(doc, dir, "svgpage");
  ASSERT_EQ(pictures.size(), 2u);
  pictures.push_back(dir.File("htmlpage-chromium.png"));
  ASSERT_TRUE(peer::ChromiumScreenshot(htmlFiles[0], pictures.back(), 794, 1123, dir));
  const std::vector<peer::TInkLine> lines = FirstLines(pictures);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(pictures[i]);
    const peer::TInkLine& line = lines[i];
    EXPECT_EQ(line.words, 4);
    // A few pixels for the readers' own hinting; another serif face is tens of pixels off.
    EXPECT_NEAR(line.left, title.left, 3);
    EXPECT_NEAR(line.right, title.right, 3);
  }
}

// Letters of the code page above 127 as escapes: unrtf (which drops raw 8-bit bytes) and pandoc
// read them.
TEST(BrowserReadingPeer, RtfReadersTakeTheAccentedLetters) {
  peer::TempDir dir;
  peer::TEditorDocument doc("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Caf\\'e9 na\\'efve \\'bcber\\par}", dir);
  ASSERT_TRUE(doc.loaded);
  ToxRTFEngine rtf;
  const std::vector<std::string> files = doc.Export(rtf, dir, "page.rtf");
  ASSERT_EQ(files.size(), 1u);
  const std::string bytes = peer::ReadWholeFile(files[0]);
  EXPECT_EQ(bytes.find_first_of(std::string("\xE9\xEF\xBC")), std::string::npos) << "raw 8-bit letters";
  const peer::ToolResult unrtf = peer::RunTool({"unrtf", "--text", files[0]});
  ASSERT_TRUE(unrtf.started) << "unrtf is missing; scripts/setup_tests installs it";
  // unrtf writes its text in ISO 8859-1.
  EXPECT_NE(unrtf.output.find("Caf\xE9 na\xEFve \xBC"), std::string::npos) << unrtf.output;
  const peer::ToolResult pandoc = peer::RunTool({"pandoc", "-f", "rtf", "-t", "plain", files[0]});
  ASSERT_TRUE(pandoc.started) << "pandoc is missing; scripts/setup_tests installs it";
  EXPECT_EQ(pandoc.exitCode, 0) << pandoc.errors;
  EXPECT_NE(pandoc.output.find("Caf\xC3\xA9 na\xC3\xAFve \xC2\xBC"), std::string::npos) << pandoc.output;
  EXPECT_EQ(pandoc.errors.find("WARNING"), std::string::npos) << pandoc.errors;
}

}  // namespace
}  // namespace ox_test
