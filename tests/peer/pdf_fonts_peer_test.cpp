// Fonts and text of the PDF writer checked by outside programs: pdffonts lists the font kinds,
// encodings and embedding; pdftotext gives back the document's text (in logical order for
// right-to-left scripts) and word boxes where our own measuring puts the words; fontTools opens
// the embedded subsets (glyph count kept, outlines only of used glyphs and their components,
// checksums right, in both loca formats); and pdftoppm renders a subset exactly as the whole
// font.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "export/core/support/font_services.h"
#include "platform/gdi/font_catalog.h"
#include "platform/rtl/codepage.h"
#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace ox_pdf_test {
namespace {

using peer::kPython;

struct Line {
  UnicodeString text;
  TBiDiMode mode = bdLeftToRight;
  std::string font = "Arial";
};

const std::vector<Line>& Scripts() {
  static const std::vector<Line> lines = {
      {u"The quick brown fox"},
      {u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 \u03BA\u03CC\u03C3\u03BC\u03B5"},
      {u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440"},
      {u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", bdRightToLeft},
      {u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", bdRightToLeft},
      {u"\u4F60\u597D\u4E16\u754C"},
  };
  return lines;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class PdfFontsPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::FindTool("pdffonts").empty() || peer::FindTool("pdftotext").empty())
      GTEST_SKIP() << "poppler-utils is not installed";
    engine.SetBackgroundColor(platform::clNone);
  }

  std::string Write(const std::string& name, const std::vector<Line>& lines, ToxTTFontEmbedding embedding) {
    engine.Preferences().EmbedTrueTypeFonts = embedding;
    const std::string path = folder.File(name);
    peer::WriteWholeFile(path, engine.Write([&](TestPDFEngine& e) {
      double y = 40;
      for (const Line& line : lines) {
        auto item = MakeText(line.text, line.mode == bdRightToLeft ? 700 : 40, y, 14);
        item->Font.SetName(line.font);
        item->Brush.SetStyle(platform::bsClear);
        item->BiDiMode = line.mode;
        e.Add(item);
        y += 40;
      }
    }));
    const peer::ToolResult check = peer::RunTool({peer::FindTool("qpdf"), "--check", path});
    EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
    return path;
  }

  static bool HasCJKFont() { return !platform::FamilyForCodePages(1u << 18).empty(); }

  FixedClock clock;
  TestPDFEngine engine;
  peer::TempDir folder;
};

// pdffonts rows as "type|encoding|emb|sub|uni" for each font, cut at the columns its header
// line of dashes gives.
std::vector<std::string> PdffontsRows(const std::string& path) {
  const peer::ToolResult result = peer::RunTool({peer::FindTool("pdffonts"), path});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  const std::vector<std::string> lines = SplitLines(result.output);
  std::vector<std::string> rows;
  if (lines.size() < 2) return rows;
  std::vector<std::pair<std::size_t, std::size_t>> columns;
  for (std::size_t at = 0; at < lines[1].size();) {
    const std::size_t end = std::min(lines[1].find(' ', at), lines[1].size());
    columns.emplace_back(at, end - at);
    at = end + 1;
  }
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::string row;
    for (std::size_t c = 1; c < 6 && c < columns.size(); ++c) {
      std::string cell = lines[i].substr(columns[c].first, columns[c].second);
      while (!cell.empty() && cell.back() == ' ') cell.pop_back();
      row += (c > 1 ? "|" : "") + cell;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST_F(PdfFontsPeer, SimpleWinAnsiForLatinAndCompositeIdentityForOtherScripts) {
  const std::string path = Write("scripts.pdf", Scripts(), etfSubset);
  const std::vector<std::string> rows = PdffontsRows(path);
  std::map<std::string, int> kinds;
  for (const std::string& row : rows) ++kinds[row];
  EXPECT_EQ(kinds["TrueType|WinAnsi|yes|yes|no"], 1) << ::testing::PrintToString(rows);
  // Arial (Liberation Sans) shows Greek, Cyrillic and Hebrew; Arabic and Chinese fall back to
  // fonts that have them.
  EXPECT_EQ(kinds["CID TrueType|Identity-H|yes|yes|yes"], HasCJKFont() ? 3 : 2) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows.size(), HasCJKFont() ? 4u : 3u) << ::testing::PrintToString(rows);
}

TEST_F(PdfFontsPeer, WholeFontsAreNotNamedAsSubsets) {
  const std::string path = Write("whole.pdf", {Scripts()[0], Scripts()[1]}, etfFull);
  const std::vector<std::string> rows = PdffontsRows(path);
  EXPECT_EQ(rows, (std::vector<std::string>{"TrueType|WinAnsi|yes|no|no", "CID TrueType|Identity-H|yes|no|yes"}));
}

// Each document's text comes back, in logical order also for Hebrew and Arabic.
TEST_F(PdfFontsPeer, PdftotextReturnsTheTextOfEachDocument) {
  std::vector<Line> table = Scripts();
  table.push_back({u"Price 5\u20AC (net) \u2013 caf\u00E9 \u00E0 la carte"});
  table.push_back({u"office \u05E9\u05DC\u05D5\u05DD"});
  table.push_back({u"Tahoma text", bdLeftToRight, "Tahoma"});
  int n = 0;
  for (const Line& line : table) {
    if (!HasCJKFont() && line.text[0] >= 0x4E00) continue;
    const std::string path = Write("text" + std::to_string(++n) + ".pdf", {line}, etfSubset);
    const peer::ToolResult result = peer::RunTool({peer::FindTool("pdftotext"), "-enc", "UTF-8", path, "-"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    std::string text = result.output;
    while (!text.empty() && (text.back() == '\f' || text.back() == '\n')) text.pop_back();
    // pdftotext marks right-to-left text with embedding marks (U+202A..U+202E) around it; the
    // characters between them must be in logical order.
    text = std::regex_replace(text, std::regex("\xE2\x80[\xAA-\xAE]"), "");
    EXPECT_EQ(text, platform::UTF16ToUTF8(line.text)) << "document " << n;
  }
}

// Word boxes of pdftotext start within a point of where our measuring of the text puts them.
TEST_F(PdfFontsPeer, WordsStandWhereOurLayoutPutsThem) {
  const UnicodeString text = u"Jumping wizards quickly vex the brown fox";
  const std::string path = Write("bbox.pdf", {{text}}, etfSubset);
  const peer::ToolResult result = peer::RunTool({peer::FindTool("pdftotext"), "-bbox", path, "-"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<std::pair<double, double>> boxes;
  for (auto it = std::sregex_iterator(result.output.begin(), result.output.end(), word); it != std::sregex_iterator();
       ++it)
    boxes.emplace_back(std::stod((*it)[1]), std::stod((*it)[3]));
  platform::TFont font;
  font.SetName("Arial");
  font.SetSize(14);
  std::size_t index = 0;
  for (std::size_t start = 0; start < text.size(); ++index) {
    std::size_t end = text.find(u' ', start);
    if (end == UnicodeString::npos) end = text.size();
    ASSERT_LT(index, boxes.size()) << result.output;
    // Item at 40 pixels; 0.75 points per pixel.
    const double left = (40 + GetTextExtent(std::u16string_view(text).substr(0, start), font).cx) * 0.75;
    const double right = (40 + GetTextExtent(std::u16string_view(text).substr(0, end), font).cx) * 0.75;
    EXPECT_NEAR(boxes[index].first, left, 1.0) << "word " << index;
    EXPECT_NEAR(boxes[index].second, right, 1.0) << "word " << index;
    start = end + 1;
  }
  EXPECT_EQ(index, boxes.size());
}

// fontTools opens every subset with its checksums right and the glyph count of the whole font,
// with outlines exactly for the glyphs used and their components; Liberation Sans has long loca,
// Tahoma short, the Chinese font is a member of a collection.
TEST_F(PdfFontsPeer, SubsetsKeepGlyphCountAndOnlyTheOutlinesUsed) {
  std::vector<Line> lines = Scripts();
  lines.push_back({u"Tahoma \u00C5ngstr\u00F6m", bdLeftToRight, "Tahoma"});
  // Letters that DejaVu Sans builds from components.
  lines.push_back({u"\u00C5\u1EA0\u01FA \u0390 \u0419", bdRightToLeft, "DejaVu Sans"});
  const std::string subset = Write("subset.pdf", lines, etfSubset);
  const std::string whole = Write("whole.pdf", lines, etfFull);
  const peer::ToolResult result =
      peer::RunTool({kPython, zt::source_paths::PeerSourceDir() + "/pdf_font_check.py", subset, whole});
  if (result.errors.find("No module named") != std::string::npos) GTEST_SKIP() << result.errors;
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const std::vector<std::string> fonts = SplitLines(result.output);
  // Arial simple and composite, DejaVu Sans (the Arabic fallback and the line of composite
  // letters), Tahoma, and the Chinese font.
  EXPECT_EQ(fonts.size(), HasCJKFont() ? 5u : 4u) << result.output;
  const std::regex good(R"re((\S+) glyphs=(\d+)/(\d+) loca=([01]) checksums=ok kept=ok)re");
  std::set<std::string> formats;
  for (const std::string& font : fonts) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(font, m, good)) << font;
    EXPECT_EQ(m[2], m[3]) << font;
    formats.insert(m[1].str() + " " + m[4].str());
  }
  EXPECT_TRUE(formats.count("Tahoma 0")) << result.output;
  EXPECT_TRUE(formats.count("Arial 1")) << result.output;
}

// Subset and whole font render the same pixels.
TEST_F(PdfFontsPeer, SubsetRendersExactlyAsTheWholeFont) {
  const std::string pdftoppm = peer::FindTool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm is not installed";
  std::vector<Line> lines = Scripts();
  lines.push_back({u"Tahoma \u00C5ngstr\u00F6m", bdLeftToRight, "Tahoma"});
  const std::string subset = Write("subset.pdf", lines, etfSubset);
  const std::string whole = Write("whole.pdf", lines, etfFull);
  const peer::ToolResult a = peer::RunTool({pdftoppm, "-r", "100", subset});
  const peer::ToolResult b = peer::RunTool({pdftoppm, "-r", "100", whole});
  ASSERT_EQ(a.exitCode, 0) << a.errors;
  ASSERT_EQ(b.exitCode, 0) << b.errors;
  EXPECT_EQ(a.errors, "");
  ASSERT_GT(a.output.size(), 1000u);
  EXPECT_TRUE(a.output == b.output) << "the pages differ";
  // And text was drawn at all: the page is not blank.
  EXPECT_NE(a.output.substr(a.output.size() / 8).find_first_not_of('\xFF'), std::string::npos);
}

}  // namespace
}  // namespace ox_pdf_test
