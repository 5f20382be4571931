// Text copied out of an exported PDF is the text the page shows: an RTF document exported as the
// demo's Export Report does (export_document), with fonts not embedded and embedded as subsets,
// read back by pdftotext line by line. Characters that no installed font
// has are drawn as the font's missing glyph and each still copies as itself, however many
// different ones share that glyph; a combining mark, a Hebrew point or an Arabic vowel copies
// where it stands and nowhere else, although its base letter's glyph is used again bare; a
// character that only a fallback font has is drawn in that font alone, on the line's baseline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/tool_runner.h"

namespace pdf_copied_text_peer {
namespace {

using Lines = std::vector<std::string>;

const std::string kExportDocument = peer::ExportDocumentProgram();

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Each paragraph one line: Arial is f0, DejaVu Sans f1. No installed font has Thai or Devanagari;
// U+1D49C (mathematical script capital A) is in DejaVu Math TeX Gyre only.
constexpr const char* kDocument =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fswiss DejaVu Sans;}}\n"
    "\\pard\\f0\\fs24 Thai \\u3585? and Hindi \\u2325? end\\par\n"
    "\\pard\\f0 Three \\u3586?\\u3588?\\u2325? missing\\par\n"
    "\\pard\\f1 Ka\\u817? and a cat\\par\n"
    "\\pard\\f1 \\u1513?\\u1464?\\u1473?\\u1500?\\u1493?\\u1465?\\u1501? and \\u1513?\\u1500?\\u1493?\\u1501?\\par\n"
    "\\pard\\f0 \\u1513?\\u1464?\\u1473?\\u1500?\\u1493?\\u1465?\\u1501? and \\u1513?\\u1500?\\u1493?\\u1501?\\par\n"
    "\\pard\\f1 \\u1576?\\u1616?\\u1587?\\u1618?\\u1605?\\u1616? \\u1576?\\u1587?\\u1605?\\par\n"
    "}\n";

const Lines kExpected = {
    "Thai \u0E01 and Hindi \u0915 end",
    "Three \u0E02\u0E04\u0915 missing",
    "Ka\u0331 and a cat",
    "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD and \u05E9\u05DC\u05D5\u05DD",
    "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD and \u05E9\u05DC\u05D5\u05DD",
    "\u0628\u0650\u0633\u0652\u0645\u0650 \u0628\u0633\u0645",
};

// The page's lines as pdftotext reads them, without the page number, the embedding marks it puts
// around right-to-left text and the blanks: where a line changes direction pdftotext moves the
// blank between the two to the other side of the right-to-left word.
Lines CopiedLines(const std::string& pdf) {
  const peer::ToolResult result = peer::RunTool({peer::FindTool("pdftotext"), "-enc", "UTF-8", pdf, "-"});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  std::istringstream in(std::regex_replace(result.output, std::regex("\xE2\x80[\xAA-\xAE]|\f"), ""));
  Lines lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line != "1") lines.push_back(WithoutBlanks(line));
  return lines;
}

// Text as RTF writes it: ASCII itself, every other UTF-16 unit as \uN? with N signed.
std::string RtfEscaped(const std::u16string& text) {
  std::string out;
  for (const char16_t unit : text)
    out += unit < 0x80 ? std::string(1, static_cast<char>(unit))
                       : "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
  return out;
}

class PdfCopiedTextPeer : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(kExportDocument.empty()) << "export_document is not built (ZT_BUILD_BENCH)";
    ASSERT_FALSE(peer::FindTool("pdftotext").empty()) << "scripts/setup installs poppler-utils";
    ASSERT_FALSE(peer::FindTool("qpdf").empty()) << "scripts/setup installs qpdf";
  }

  // The document exported with the PDF fonts embedded as GetParam() says; qpdf finds it sound.
  std::string Exported(const std::string& rtf) {
    peer::WriteWholeFile(dir.File("copied.rtf"), rtf);
    const std::string pdf = dir.File("copied.pdf");
    const peer::ToolResult run =
        peer::RunTool({kExportDocument, "--pdf-fonts", GetParam(), dir.File("copied.rtf"), pdf});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const peer::ToolResult check = peer::RunTool({peer::FindTool("qpdf"), "--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
    return pdf;
  }

  peer::TempDir dir;
};

TEST_P(PdfCopiedTextPeer, EveryLineCopiesAsWritten) {
  Lines expected = kExpected;
  std::transform(expected.begin(), expected.end(), expected.begin(), WithoutBlanks);
  EXPECT_EQ(CopiedLines(Exported(kDocument)), expected);
}

// Lines of random words in both fonts, of letters with and without marks, characters no font has
// and one only a fallback font has: each line copies as written.
TEST_P(PdfCopiedTextPeer, RandomLinesOfMarksAndMissingCharactersCopyAsWritten) {
  const std::vector<std::u16string> pieces = {
      u"a", u"e", u"o", u"K", u"t", u"n",                             // letters
      u"a\u0331", u"e\u0301", u"o\u0308", u"n\u0323",               // letters with a mark
      u"\u0E01", u"\u0E02", u"\u0E04", u"\u0915", u"\u0924",         // in no installed font
      u"\U0001F600",                                                  // in DejaVu Sans only
  };
  std::mt19937 random(79);
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fswiss DejaVu Sans;}}\n";
  Lines expected;
  for (int line = 0; line < 16; ++line) {
    std::u16string text;
    for (int word = 0; word < 5; ++word) {
      if (word > 0) text += u' ';
      const int length = 1 + static_cast<int>(random() % 4);
      for (int k = 0; k < length; ++k) text += pieces[random() % pieces.size()];
    }
    rtf += "\\pard\\f" + std::to_string(line % 2) + "\\fs24 " + RtfEscaped(text) + "\\par\n";
    expected.push_back(WithoutBlanks(platform::UTF16ToUTF8(text)));
  }
  EXPECT_EQ(CopiedLines(Exported(rtf + "}\n")), expected);
}

struct WordBox {
  double yMin, yMax;
  std::string text;
};

// Three lines of Arial, the middle one with a character only DejaVu Math TeX Gyre has, the others
// with one Arial has beyond Latin-1 (so that all three are written alike, in Arial's composite
// font): the middle line's words keep Arial's boxes, not the fallback font's, and the lines
// stand evenly apart.
TEST_P(PdfCopiedTextPeer, AFallbackCharacterLeavesItsLineInPlace) {
  const std::string pdf = Exported(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n\\pard\\f0\\fs24 Clef \\u8364? here\\par\n"
      "\\pard\\f0 Clef \\u-10187?\\u-9060? here\\par\n\\pard\\f0 Clef \\u8364? here\\par\n}\n");
  const peer::ToolResult bbox = peer::RunTool({peer::FindTool("pdftotext"), "-bbox", "-enc", "UTF-8", pdf, "-"});
  ASSERT_EQ(bbox.exitCode, 0) << bbox.errors;
  const std::regex word(R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<WordBox> words;
  for (auto it = std::sregex_iterator(bbox.output.begin(), bbox.output.end(), word); it != std::sregex_iterator(); ++it)
    if ((*it)[3] != "1") words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  ASSERT_EQ(words.size(), 9u) << bbox.output;
  EXPECT_EQ(words[4].text, "\U0001D49C");
  const double pitch = words[6].yMin - words[3].yMin;
  EXPECT_GT(pitch, 10.0);
  for (const std::size_t k : {0u, 2u, 3u, 5u, 6u, 8u}) {
    EXPECT_NEAR(words[k].yMin, words[0].yMin + static_cast<double>(k / 3) * pitch, 0.01) << k << " " << words[k].text;
    EXPECT_NEAR(words[k].yMax - words[k].yMin, words[0].yMax - words[0].yMin, 0.01) << k << " " << words[k].text;
  }
}

INSTANTIATE_TEST_SUITE_P(FontModes, PdfCopiedTextPeer, ::testing::Values("none", "subset"));

}  // namespace
}  // namespace pdf_copied_text_peer
