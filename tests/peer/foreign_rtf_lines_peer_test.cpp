// RTF as other word processors write it, exported as the demo does (export_document) and read
// back by poppler beside LibreOffice's PDF of the same RTF: ideographic text broken across a
// change of font, a right tab at the margin in a paragraph with a rule under it, the lines
// between the paragraphs of one bordered group, long words of many runs, Thai lines, and
// paragraphs whose indents or border leave them no room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "tests/layout/thai_words.h"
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

int Sum(const std::vector<int>& v) {
  int sum = 0;
  for (int n : v) sum += n;
  return sum;
}

// A 400-base sequence, each base coloured by its kind, or the same letters in one run.
std::string Sequence(bool coloured) {
  std::string body;
  const char bases[] = "CAGT";
  for (int i = 0; i < 400; ++i) {
    const char base = bases[(i * 7 + i / 3) % 4];
    body += coloured ? std::string("{\\cf") + std::to_string(1 + (i * 7 + i / 3) % 4) + " " + base + "}" : std::string(1, base);
  }
  return std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}{\\colortbl;\\red200\\green0\\blue0;"
                     "\\red0\\green128\\blue0;\\red0\\green0\\blue200;\\red128\\green0\\blue128;}") +
         kPage + "\\pard\\fs24 " + body + "\\par}";
}

// A word of many runs fills its lines as the same word in one run does, and as LibreOffice fills
// them: not a base a line over four pages.
TEST_F(ForeignRtfLines, AWordOfManyColouredRunsFillsItsLines) {
  const std::string coloured = Write("coloured_bases", Sequence(true));
  const std::string pdf = Export(coloured);
  const std::vector<int> ours = LineLengths(pdf);
  const std::vector<int> oneRun = LineLengths(Export(Write("plain_bases", Sequence(false))));
  const std::vector<int> theirs = LineLengths(peer::LibreOfficeConvert(coloured, "pdf", dir));
  EXPECT_EQ(peer::PdfPages(pdf), 1);
  EXPECT_EQ(Sum(ours), 400);
  EXPECT_EQ(ours, oneRun);
  EXPECT_LE(std::abs(static_cast<int>(ours.size()) - static_cast<int>(theirs.size())), 1)
      << ours.size() << " lines, LibreOffice " << theirs.size();
}

// "Start" and 300 letters, bold and not by turns: the letters fill their lines, as in LibreOffice.
TEST_F(ForeignRtfLines, LettersBoldByTurnsFillTheirLines) {
  std::string body;
  for (int i = 0; i < 300; ++i) body += std::string("{\\b") + (i % 2 ? "" : "0") + " " + static_cast<char>('a' + i % 26) + "}";
  const std::string rtf = Write("bold_by_turns", std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}") +
                                                     kPage + "\\pard\\fs24 Start " + body + "\\par}");
  const std::string pdf = Export(rtf);
  const std::vector<int> ours = LineLengths(pdf);
  const std::vector<int> theirs = LineLengths(peer::LibreOfficeConvert(rtf, "pdf", dir));
  EXPECT_EQ(peer::PdfPages(pdf), 1);
  EXPECT_EQ(Sum(ours), 305);
  EXPECT_LE(std::abs(static_cast<int>(ours.size()) - static_cast<int>(theirs.size())), 1)
      << ours.size() << " lines, LibreOffice " << theirs.size();
  ASSERT_GE(ours.size(), 3u);
  EXPECT_EQ(ours[0], 5);  // "Start" alone: the letters go on as one word on the next line
  for (std::size_t i = 1; i + 1 < ours.size(); ++i) EXPECT_GE(ours[i], 60) << "line " << i + 1;
}

// Thai as Word writes it (Tahoma, code page 874 bytes), six times the sentence without spaces in
// a paragraph narrowed by a right indent: every line ends between two words, and begins with no
// vowel sign or tone mark, as in LibreOffice, which takes as many lines.
TEST_F(ForeignRtfLines, ThaiLinesBreakBetweenWords) {
  std::u16string sentence;
  std::vector<std::size_t> wordEnds;
  for (int n = 0; n < 6; ++n)
    for (const char16_t* w : zt::fmt_test::kThaiWords) wordEnds.push_back((sentence += w).size());
  std::string bytes;
  std::string encoded;
  ASSERT_TRUE(platform::WideToMultiByte(874, sentence, encoded));
  for (unsigned char c : encoded) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\'%02x", c);
    bytes += hex;
  }
  const std::string rtf =
      Write("thai", std::string("{\\rtf1\\ansi\\ansicpg874\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset222 Tahoma;}}") + kPage +
                        "\\pard\\ri6000\\f0\\fs24 " + bytes + "\\par}");
  // The lines of the body, spaces left out (poppler puts one after a word ending in sara am).
  const auto lines = [](const std::string& pdf) {
    std::vector<std::u16string> out;
    std::istringstream text(peer::PageText(pdf, 1));
    for (std::string line; std::getline(text, line);) {
      std::u16string chars;
      for (char16_t c : platform::UTF8ToUTF16(line))
        if (c != u' ' && c != u'\f') chars += c;
      if (chars.size() > 1) out.push_back(chars);
    }
    return out;
  };
  const std::vector<std::u16string> ours = lines(Export(rtf));
  std::u16string joined;
  for (const std::u16string& line : ours) {
    const char16_t first = line.front();
    EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) || (first >= 0x0E47 && first <= 0x0E4E) ||
                 first == 0x0E30 || first == 0x0E32 || first == 0x0E33)
        << "a line begins with U+" << std::hex << static_cast<int>(first);
    joined += line;
    EXPECT_TRUE(std::find(wordEnds.begin(), wordEnds.end(), joined.size()) != wordEnds.end())
        << "a line ends inside a word, after " << joined.size() << " characters";
  }
  EXPECT_TRUE(joined == sentence) << joined.size() << " characters of " << sentence.size();
  // Lines counted by the tops of their words (poppler sets apart marks of LibreOffice's text).
  const auto lineTops = [](const std::string& pdf) {
    std::set<long> tops;
    for (const peer::TBoxedWord& w : peer::PageWords(pdf, 1))
      if (w.text.size() > 1 && static_cast<unsigned char>(w.text[0]) >= 0x80) tops.insert(std::lround(w.yMin));
    return tops.size();
  };
  EXPECT_EQ(ours.size(), lineTops(peer::LibreOfficeConvert(rtf, "pdf", dir)));
}

// Paragraphs whose left indent, border, right indent or first-line indent leave them no room, and
// one indented by two billion twips: each shows its text on the page, as LibreOffice shows it
// (beside the right margin), and the page holds them all.
TEST_F(ForeignRtfLines, ParagraphsWithoutRoomShowTheirText) {
  const std::string rtf = Write(
      "no_room", std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}") + kPage +
                     "\\fs24\\pard Before\\par"
                     "\\pard\\li12000 IndentWide text\\par"
                     "\\pard\\brdrl\\brdrs\\brdrw20000 LeftBig text\\par"
                     "\\pard\\ri9000 RightWide text\\par"
                     "\\pard\\fi9000 FirstWide text\\par"
                     "\\pard\\li2000000000 Billion text\\par"
                     "\\pard After\\par}");
  const std::string pdf = Export(rtf);
  EXPECT_EQ(peer::PdfPages(pdf), 1);
  const std::vector<peer::TBoxedWord> words = peer::PageWords(pdf, 1);
  for (const char* word : {"IndentWide", "LeftBig", "RightWide", "FirstWide", "Billion", "After"}) {
    SCOPED_TRACE(word);
    const auto found = std::find_if(words.begin(), words.end(), [&](const peer::TBoxedWord& w) { return w.text == word; });
    ASSERT_NE(found, words.end());
    EXPECT_GE(found->xMin, 90 - 1);
    EXPECT_LE(found->xMax, kRightMarginPt + 1);
  }
  const std::vector<peer::TBoxedWord> theirs = peer::PageWords(peer::LibreOfficeConvert(rtf, "pdf", dir), 1);
  EXPECT_TRUE(std::any_of(theirs.begin(), theirs.end(), [](const peer::TBoxedWord& w) { return w.text == "IndentWide"; }));
}

}  // namespace
}  // namespace foreign_rtf_lines_peer
