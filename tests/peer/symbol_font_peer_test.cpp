// Characters of the Symbol font (a SYMBOL_CHARSET font: RTF's \fcharset2 Symbol) in every
// output: a table of codes (bullet, infinity, degree, arrow, less-or-equal, copyright, alpha,
// Omega), a Wingdings disc, and the list bullets of documents from the most common word
// processor (a list level's text as \u-3913 and as \'b7, and an old-style \pntext bullet). The screen, our PNG page and
// poppler's picture of our PDF page draw each code as the Symbol face's own glyph (its ink has
// that glyph's shape); the PDF's text, the SVG page's and the HTML page's are the characters the
// codes mean, and librsvg and Chromium draw those (a bullet about as wide as high, an infinity
// sign some 1.6 times wider). Wingdings keeps its own glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/formats/graphics/png_engine.h"
#include "export/formats/html/html_engine.h"
#include "export/pdf/ex_pdf_engine.h"
#include "platform/graphics/bitmap.h"
#include "tests/peer/chromium.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/leading_ink.h"
#include "tests/peer/page_pictures.h"
#include "tests/peer/python_script.h"
#include "tests/support/symbol_font_shapes.h"

namespace ox_test {
namespace {

using namespace ox;
using peer::LeadingInk;
using peer::TInkBox;
using zt_test::kSymbolShapes;

// Codes at 48 points (an em of 64 pixels at 96 pixels per inch), one a paragraph, the Symbol
// codes and then Wingdings' disc; then three list paragraphs at 24 points whose bullets are the
// Symbol font's 0xB7, in the forms Word writes.
constexpr double kCodeEm = 64, kListEm = 32;
constexpr int kListLines = 3;
constexpr std::size_t kSymbolLines = std::size(kSymbolShapes), kDiscLine = kSymbolLines, kFirstListLine = kDiscLine + 1;
constexpr zt_test::TSymbolShape kWingdingsDisc{u'l', "", "Wingdings disc", 0.9, 1.1, 0.5, 0.66};

std::string SymbolDocument() {
  std::string rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}}\n"
      "{\\*\\listtable"
      "{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1{\\leveltext\\'01\\u-3913 ?;}"
      "{\\levelnumbers;}\\f1\\fs48\\fi-360\\li720}\\listid1}"
      "{\\list\\listtemplateid2{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1{\\leveltext\\'01\\'b7;}"
      "{\\levelnumbers;}\\f1\\fs48\\fi-360\\li720}\\listid2}}\n"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
      "{\\listoverride\\listid2\\listoverridecount0\\ls2}}\n";
  for (const zt_test::TSymbolShape& shape : kSymbolShapes) {
    char code[8];
    std::snprintf(code, sizeof code, "\\'%02x", static_cast<unsigned>(shape.code));
    rtf += "\\pard\\plain\\f1\\fs96 " + std::string(code) + "\\par\n";
  }
  rtf += "\\pard\\plain\\f2\\fs96 l\\par\n";
  rtf += "\\pard\\plain\\ls1\\fi-360\\li720\\f0\\fs48 {\\listtext\\f1\\fs48\\'b7\\tab}Word one\\par\n";
  rtf += "\\pard\\plain\\ls2\\fi-360\\li720\\f0\\fs48 {\\listtext\\f1\\fs48\\'b7\\tab}Word two\\par\n";
  rtf += "\\pard\\plain{\\pntext\\f1\\fs48\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnfs48\\pnindent360{\\pntxtb\\'b7}}"
         "\\fi-360\\li720\\f0\\fs48 Word old\\par\n}";
  return rtf;
}

// Each code's glyph has the shape of the Symbol face's glyph for it, Wingdings' disc is a disc,
// and each list bullet is a bullet.
void ExpectSymbolGlyphs(const std::vector<TInkBox>& boxes, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(boxes.size(), kFirstListLine + kListLines);
  for (std::size_t i = 0; i < kSymbolLines; ++i)
    EXPECT_EQ(zt_test::SymbolShapeMisses(kSymbolShapes[i], boxes[i].Width(), boxes[i].Height(), kCodeEm), "");
  const TInkBox& disc = boxes[kDiscLine];
  EXPECT_EQ(zt_test::SymbolShapeMisses(kWingdingsDisc, disc.Width(), disc.Height(), kCodeEm), "");
  for (std::size_t i = kFirstListLine; i < boxes.size(); ++i)
    EXPECT_EQ(zt_test::SymbolShapeMisses(kSymbolShapes[0], boxes[i].Width(), boxes[i].Height(), kListEm), "")
        << "list bullet " << i - kFirstListLine + 1;
}

// A reader drawing the meanings with its own faces: the bullets are about as wide as high and
// far larger than a middle dot, the infinity sign much wider than high, the copyright sign a
// ring (not a solid heart, which a reader's Symbol face shows for U+00A9).
void ExpectBulletsAndInfinity(const std::vector<TInkBox>& boxes, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(boxes.size(), kFirstListLine + kListLines);
  const auto aspect = [&](std::size_t i) { return static_cast<double>(boxes[i].Width()) / std::max(1, boxes[i].Height()); };
  for (const std::size_t bullet : {std::size_t{0}, kFirstListLine, kFirstListLine + 1, kFirstListLine + 2}) {
    const double em = bullet < kFirstListLine ? kCodeEm : kListEm;
    EXPECT_GE(aspect(bullet), 0.75) << "line " << bullet + 1;
    EXPECT_LE(aspect(bullet), 1.3) << "line " << bullet + 1;
    EXPECT_GE(boxes[bullet].Height() / em, 0.2) << "line " << bullet + 1;
    EXPECT_LE(boxes[bullet].Height() / em, 0.5) << "line " << bullet + 1;
  }
  EXPECT_GE(aspect(1), 1.3);
  EXPECT_LE(aspect(1), 2.1);
  EXPECT_LT(boxes[5].Fill(), 0.5);
}

// The lines of a text, each one's leading characters to its first space.
std::vector<std::string> FirstWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(" \t\f\r");
    if (start == std::string::npos) continue;
    words.push_back(line.substr(start, line.find_first_of(" \t\r", start) - start));
  }
  return words;
}

// The text a reader gets: each Symbol code's meaning on its line, then (after the Wingdings
// line) a bullet before each list item, on the item's line or as a text of its own.
void ExpectMeanings(const std::string& text, const std::string& where) {
  SCOPED_TRACE(where + ":\n" + text);
  const std::vector<std::string> words = FirstWords(text);
  ASSERT_GE(words.size(), kFirstListLine + kListLines);
  for (std::size_t i = 0; i < kSymbolLines; ++i) EXPECT_EQ(words[i], kSymbolShapes[i].meaning) << kSymbolShapes[i].name;
  EXPECT_EQ(std::count(words.begin() + kFirstListLine, words.end(), kSymbolShapes[0].meaning), kListLines);
}

std::string ToolOutput(const std::vector<std::string>& args) {
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_TRUE(r.started) << args[0] << " did not run; scripts/setup_tests installs it";
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r.output;
}

class SymbolFontPeer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(doc.loaded); }
  peer::TempDir dir;
  peer::TEditorDocument doc{SymbolDocument(), dir};
};

TEST_F(SymbolFontPeer, TheScreenAndThePngPageDrawTheSymbolGlyphs) {
  ASSERT_EQ(doc.edit->PageCount(), 1);
  platform::TBitmap screen;
  doc.DrawPageOnScreen(1, screen);
  ExpectSymbolGlyphs(LeadingInk(screen), "the screen");

  ToxPNGEngine png;
  const std::vector<std::string> files = doc.Export(png, dir, "page");
  ASSERT_EQ(files.size(), 1u);
  ExpectSymbolGlyphs(LeadingInk(files[0]), "our PNG page");
}

TEST_F(SymbolFontPeer, ThePdfDrawsTheSymbolGlyphsOverTheirMeanings) {
  ToxPDFEngine pdf;
  const std::vector<std::string> files = doc.Export(pdf, dir, "page.pdf");
  ASSERT_EQ(files.size(), 1u);
  ASSERT_TRUE(peer::PdfPagePicture(files[0], dir.File("pdf.png")));
  ExpectSymbolGlyphs(LeadingInk(dir.File("pdf.png")), "poppler's picture of the PDF");
  ExpectMeanings(ToolOutput({"/usr/bin/pdftotext", "-enc", "UTF-8", files[0], "-"}), "pdftotext");
}

TEST_F(SymbolFontPeer, TheSvgPageGivesReadersTheMeanings) {
  const std::vector<std::string> pictures = peer::SvgPagePictures(doc, dir, "page");
  ASSERT_EQ(pictures.size(), 2u);
  for (const std::string& picture : pictures) ExpectBulletsAndInfinity(LeadingInk(picture), picture);
  const std::string texts = peer::Python(
      "import sys, xml.etree.ElementTree as E\n"
      "root = E.parse(sys.argv[1]).getroot()\n"
      "sys.stdout.buffer.write('\\n'.join(''.join(t.itertext()) for t in root.iter('{http://www.w3.org/2000/svg}text'))"
      ".encode('utf-8'))\n",
      dir.File("page1.svg"));
  ExpectMeanings(texts, "the SVG page's texts");
}

TEST_F(SymbolFontPeer, TheHtmlPageGivesReadersTheMeanings) {
  ToxHTMLEngine html;
  html.Preferences().SingleFile = false;
  html.Navigator.Enabled = false;
  const std::vector<std::string> files = doc.Export(html, dir, "page");
  ASSERT_FALSE(files.empty());
  ASSERT_TRUE(peer::ChromiumScreenshot(files[0], dir.File("chromium.png"), 794, 1123, dir));
  ExpectBulletsAndInfinity(LeadingInk(dir.File("chromium.png")), "Chromium");
  ExpectMeanings(ToolOutput({"xmllint", "--html", "--xpath", "//div/text()", files[0]}), "the HTML page's texts");
}

}  // namespace
}  // namespace ox_test
