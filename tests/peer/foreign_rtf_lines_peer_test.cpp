// RTF as other word processors write it, exported as the demo does (export_document) and read
// back by poppler beside LibreOffice's PDF of the same RTF: ideographic text broken across a
// change of font, a right tab at the margin in a paragraph with a rule under it, and the lines
// between the paragraphs of one bordered group.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/page_ink.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace foreign_rtf_lines_peer {
namespace {

// Letter paper with 1800-twip side margins: the text is 432 points wide, from 90 to 522.
constexpr const char* kPage = "\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440 ";
constexpr double kRightMarginPt = 522;

class ForeignRtfLines : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::ExportDocumentProgram().empty()) GTEST_SKIP() << "export_document is not built (ZT_BUILD_BENCH)";
  }
  // Writes `rtf` as name.rtf; that file.
  std::string Write(const std::string& name, const std::string& rtf) {
    const std::string file = dir.File(name + ".rtf");
    peer::WriteWholeFile(file, rtf);
    return file;
  }
  // The file exported as PDF by export_document.
  std::string Export(const std::string& rtf) {
    const std::string pdf = rtf.substr(0, rtf.size() - 4) + ".pdf";
    const peer::ToolResult run = peer::RunTool({peer::ExportDocumentProgram(), rtf, pdf});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return pdf;
  }
  peer::TempDir dir;
};

// The characters of each line of text on page 1, spaces left out; the page number our export
// puts in the footer is no line of the body.
std::vector<int> LineLengths(const std::string& pdf) {
  std::istringstream text(peer::PageText(pdf, 1));
  std::vector<int> lengths;
  for (std::string line; std::getline(text, line);) {
    int chars = 0;
    for (unsigned char c : line)
      if ((c & 0xC0) != 0x80 && c != ' ' && c != '\f') ++chars;
    if (chars > 1) lengths.push_back(chars);
  }
  return lengths;
}

std::string Ideographs(int count, int first) {
  std::string words;
  for (int i = 0; i < count; ++i) words += "\\u" + std::to_string(first + (i * 37) % 2000) + "?";
  return words;
}

// 40 ideographs, a digit, 60 ideographs, the digit in Calibri or in the ideographs' own font.
std::string IdeographicParagraph(bool digitInOtherFont) {
  return std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS PGothic;}{\\f1\\fswiss Calibri;}}") +
         kPage + "\\pard\\f0\\fs24 " + Ideographs(40, 0x4E00) + (digitInOtherFont ? "{\\f1 9}" : "9") +
         Ideographs(60, 0x5000) + "\\par}";
}

// A digit in another font breaks the lines where the same digit in the ideographs' font does:
// full lines, as LibreOffice fills them, not the ideograph before the digit alone on a line.
TEST_F(ForeignRtfLines, IdeographsBreakAcrossAChangeOfFontAsWithinOneFont) {
  const std::string other = Write("digit_in_calibri", IdeographicParagraph(true));
  const std::vector<int> ours = LineLengths(Export(other));
  const std::vector<int> oneFont = LineLengths(Export(Write("digit_in_gothic", IdeographicParagraph(false))));
  const std::vector<int> theirs = LineLengths(peer::LibreOfficeConvert(other, "pdf", dir));
  ASSERT_EQ(ours.size(), 3u);
  EXPECT_EQ(ours, oneFont);
  EXPECT_EQ(ours.size(), theirs.size());
  EXPECT_EQ(ours[0] + ours[1] + ours[2], 101);
  for (std::size_t i = 0; i + 1 < ours.size(); ++i) EXPECT_GE(ours[i], 34) << "line " << i + 1;
}

// A rule under a paragraph takes no room at its sides: a right tab at the margin holds its text
// on the line, ending at the margin, as without the rule and as in LibreOffice.
TEST_F(ForeignRtfLines, RightTabAtTheMarginBesideABottomBorder) {
  const std::string rtf =
      Write("tab_beside_rule", std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}") + kPage +
                                   "\\pard\\brdrb\\brdrs\\brdrw30\\tqr\\tx8640 Algorithm\\tab Page 8\\par"
                                   "\\pard\\tqr\\tx8640 Algorithm\\tab Page 8\\par}");
  for (const std::string& pdf : {Export(rtf), peer::LibreOfficeConvert(rtf, "pdf", dir)}) {
    SCOPED_TRACE(pdf);
    std::vector<peer::TBoxedWord> algorithm, page, eight;
    for (const peer::TBoxedWord& w : peer::PageWords(pdf, 1)) {
      if (w.text == "Algorithm") algorithm.push_back(w);
      if (w.text == "Page") page.push_back(w);
      if (w.text == "8") eight.push_back(w);
    }
    ASSERT_EQ(algorithm.size(), 2u);
    ASSERT_EQ(page.size(), 2u);
    ASSERT_EQ(eight.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(page[i].yMin, algorithm[i].yMin, 0.5) << "paragraph " << i + 1;
      EXPECT_NEAR(eight[i].xMax, kRightMarginPt, 1.0) << "paragraph " << i + 1;
    }
  }
}

// What a page rendered at 100 dpi shows of paragraph borders above its middle: the rows of
// horizontal rules (runs of ink longer than half the text width) counted once per rule, and the
// longest vertical run of ink.
struct TBorderInk {
  int rules = 0;
  int longestColumn = 0;
};

TBorderInk BorderInk(const std::string& pdf, const std::string& out) {
  peer::Tool({"/usr/bin/pdftoppm", "-r", "100", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, out});
  const platform::TPixelSurface page = peer::PngPixels(out + ".png");
  TBorderInk ink;
  const int bytes = page.BitCount() / 8;
  if (bytes < 3) {
    ADD_FAILURE() << out << ".png has " << page.BitCount() << " bits a pixel";
    return ink;
  }
  auto dark = [&](int x, int y) {
    const platform::Byte* p = page.ScanLine(y) + x * bytes;
    return std::min({p[0], p[1], p[2]}) < 128;
  };
  const int rows = page.Height() / 2;
  const int ruleLength = 300;  // half of the 600 pixels of text width
  bool inRule = false;
  for (int y = 0; y < rows; ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < page.Width(); ++x) longest = std::max(longest, run = dark(x, y) ? run + 1 : 0);
    const bool rule = longest >= ruleLength;
    if (rule && !inRule) ++ink.rules;
    inRule = rule;
  }
  for (int x = 0; x < page.Width(); ++x) {
    int run = 0;
    for (int y = 0; y < rows; ++y) ink.longestColumn = std::max(ink.longestColumn, run = dark(x, y) ? run + 1 : 0);
  }
  return ink;
}

// `brdrbtw` is the line between paragraphs of one group with the same border words: a lone
// paragraph draws nothing (no bar at its left), a group of three draws a line between each two,
// as in LibreOffice. The texts have no tall letters, so a column of ink a line high is a bar.
TEST_F(ForeignRtfLines, LinesBetweenParagraphsOfABorderedGroup) {
  const std::string rtf =
      Write("between", std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}") + kPage +
                           "\\pard\\brdrbtw\\brdrs\\fs24 one more noun\\par\\pard\\fs24 a score\\par"
                           "\\pard\\brdrbtw\\brdrs\\brdrw10\\fs24 some carrots\\par"
                           "\\pard\\brdrbtw\\brdrs\\brdrw10\\fs24 numerous cannons\\par"
                           "\\pard\\brdrbtw\\brdrs\\brdrw10\\fs24 one summer\\par\\pard\\fs24 even more\\par}");
  const TBorderInk ours = BorderInk(Export(rtf), dir.File("ours"));
  const TBorderInk theirs = BorderInk(peer::LibreOfficeConvert(rtf, "pdf", dir), dir.File("theirs"));
  EXPECT_EQ(ours.rules, 2);
  EXPECT_EQ(theirs.rules, 2);
  // Letters of x-height are some 8 pixels high here, a line of text some 19.
  EXPECT_LT(ours.longestColumn, 12);
  EXPECT_LT(theirs.longestColumn, 12);
}

}  // namespace
}  // namespace foreign_rtf_lines_peer
