// Tables that do not fit the page's text as other programs write them, loaded and exported as the
// demo does (export_document, on the page each file sets up, and the demo's form) and read back:
// on pages a table stays within the text width, a word wider than its cell breaks inside the cell
// (every cell's letters arrive in order, in PDF, HTML and text output alike) and the gap between
// cells stays. The fixtures are tests/data's: tools/make_wide_word_tables_rtf.py writes pandoc's
// and AbiWord's tables of twelve one-word cells, tools/make_libreoffice_rtf.py LibreOffice's
// tables nested three deep.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/demo_form_fixture.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace page_width_tables_peer {
namespace {

const std::vector<std::string> kTwelveWords = {"widevalone",   "widevaltwo",    "widevalthree", "widevalfour",
                                               "widevalfive",  "widevalsix",    "widevalseven", "widevaleight",
                                               "widevalnine",  "widevalten",    "widevaleleven", "widevaltwelve"};
const std::vector<std::string> kNestedWords = {"outer1", "middle1", "inner1", "inner2", "middle2", "outer2"};

constexpr double kPointsPerMillimetre = 72 / 25.4, kPointsPerTwip = 1 / 20.0;

std::string TestData(const char* name) { return zt::source_paths::TestDataDir() + "/" + name; }

// A piece of text where an output puts it (any unit, x to the right and y down).
struct TPiece {
  double x = 0, y = 0, right = 0;
  std::string text;
};

// The pieces that stand between the line of `before` and the line of `after` (the text around
// the table).
std::vector<TPiece> Between(const std::vector<TPiece>& pieces, const std::string& before, const std::string& after) {
  double top = -1, bottom = -1;
  for (const TPiece& p : pieces) {
    if (p.text.find(before) != std::string::npos && top < 0) top = p.y;
    if (p.text.find(after) != std::string::npos) bottom = p.y;
  }
  EXPECT_GE(top, 0) << before;
  EXPECT_GT(bottom, top) << after;
  std::vector<TPiece> inside;
  for (const TPiece& p : pieces)
    if (p.y > top && p.y < bottom) inside.push_back(p);
  return inside;
}

// The text of each column of left-aligned cells, left to right: the pieces grouped by their left
// edge (within `tolerance`), each group's pieces joined from top to bottom, so that a word broken
// over the lines of its cell is whole again.
std::vector<TPiece> Columns(std::vector<TPiece> pieces, double tolerance) {
  std::sort(pieces.begin(), pieces.end(), [](const TPiece& a, const TPiece& b) { return a.x < b.x; });
  std::vector<std::vector<TPiece>> groups;
  for (const TPiece& p : pieces) {
    if (groups.empty() || p.x - groups.back().front().x > tolerance) groups.emplace_back();
    groups.back().push_back(p);
  }
  std::vector<TPiece> columns;
  for (std::vector<TPiece>& group : groups) {
    std::sort(group.begin(), group.end(), [](const TPiece& a, const TPiece& b) { return a.y < b.y; });
    TPiece column{group.front().x, group.front().y, group.front().right, ""};
    for (const TPiece& p : group) {
      column.text += p.text;
      column.right = std::max(column.right, p.right);
    }
    columns.push_back(column);
  }
  return columns;
}

std::vector<std::string> Texts(const std::vector<TPiece>& pieces) {
  std::vector<std::string> texts;
  for (const TPiece& p : pieces) texts.push_back(p.text);
  return texts;
}

// pdftotext's words with their boxes on page 1 (points).
std::vector<TPiece> PdfWords(const std::string& pdf) {
  const std::string bbox = peer::Tool({"/usr/bin/pdftotext", "-f", "1", "-l", "1", "-bbox", pdf, "-"});
  std::vector<TPiece> words;
  const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), (*it)[4]});
  return words;
}

// The HTML engine's absolutely placed text (pixels at 96 an inch): left, top and width.
std::vector<TPiece> HtmlPieces(const std::string& html) {
  const std::string page = peer::ReadWholeFile(html);
  std::vector<TPiece> pieces;
  const std::regex div("top: ?(-?[0-9]+)px; ?left: ?(-?[0-9]+)px;[^>]*width: ?([0-9]+)px[^>]*>([^<]*)");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), div); it != std::sregex_iterator(); ++it) {
    if ((*it)[4].length() == 0) continue;  // the page's own box
    const double left = std::stod((*it)[2]);
    pieces.push_back({left, std::stod((*it)[1]), left + std::stod((*it)[3]), (*it)[4]});
  }
  return pieces;
}

// The text engine's character grid: each run of characters without spaces at its column and line.
std::vector<TPiece> TextPieces(const std::string& text) {
  std::vector<TPiece> pieces;
  std::istringstream lines(peer::ReadWholeFile(text));
  int row = 0;
  for (std::string line; std::getline(lines, line); ++row) {
    for (std::size_t at = line.find_first_not_of(" \r"); at != std::string::npos;) {
      const std::size_t end = std::min(line.find_first_of(" \r", at), line.size());
      pieces.push_back({static_cast<double>(at), static_cast<double>(row), static_cast<double>(end), line.substr(at, end - at)});
      at = line.find_first_not_of(" \r", end);
    }
  }
  return pieces;
}

// Where the page's ink reaches left and right (points), on page 1 drawn at 72 pixels an inch.
std::pair<double, double> InkReach(const std::string& pdf, const std::string& picture) {
  const auto png = peer::RenderPage(pdf, 1, 72, picture);
  const platform::TPixelSurface& pixels = png->Surface();
  double left = pixels.Width(), right = -1;
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) {
      const std::uint32_t c = pixels.GetPixel(x, y);
      if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) >= 3 * 160) continue;
      left = std::min<double>(left, x);
      right = std::max<double>(right, x + 1);
    }
  return {left, right};
}

// How many times `word` stands among pdftotext's words of page 1.
int Count(const std::vector<TPiece>& words, const std::string& word) {
  return static_cast<int>(std::count_if(words.begin(), words.end(), [&](const TPiece& w) { return w.text == word; }));
}

class WideWordTables : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::ExportDocumentProgram().empty()) GTEST_SKIP() << "export_document is not built (ZT_BUILD_BENCH)";
  }
  // The fixture exported as `output` (its extension picks the engine); the output's path.
  std::string Export(const char* fixture, const std::string& output) {
    const peer::ToolResult run = peer::RunTool({peer::ExportDocumentProgram(), TestData(fixture), dir.File(output)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("warning:"), std::string::npos) << run.errors;
    return dir.File(output);
  }
  peer::TempDir dir;
};

// pandoc and AbiWord give each of twelve columns about half an inch (less the gap between the
// cells' text, 120 and 36 twips on either side), too little for their words: the table stays as
// wide as the text, every cell's word arrives whole once its pieces are joined, the last cells
// too, and the columns' text keeps the gap apart.
TEST_F(WideWordTables, WordsBreakInsideTheirCellsAndTheTableStaysOnThePage) {
  struct Case {
    const char* fixture;
    double gapPoints;  // between two cells' text: twice the row's gap
    double textLeft, textRight;  // points: the page the file sets up, less its margins
  } cases[] = {
      // no paper named: RTF's Letter, 1800 twips on either side
      {"pandoc_wide_words_table.rtf", 12, 1800 * kPointsPerTwip, (12240 - 1800) * kPointsPerTwip},
      {"abiword_wide_words_table.rtf", 3.6, 1440 * kPointsPerTwip, (11905 - 1440) * kPointsPerTwip}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string pdf = Export(c.fixture, "table.pdf");
    ASSERT_EQ(peer::PdfPages(pdf), 1);
    const std::vector<TPiece> columns = Columns(Between(PdfWords(pdf), "Before", "After"), 1);
    EXPECT_EQ(Texts(columns), kTwelveWords);
    for (std::size_t i = 1; i < columns.size(); ++i)
      EXPECT_GE(columns[i].x - columns[i - 1].right, 0.75 * c.gapPoints) << columns[i].text;
    const auto [inkLeft, inkRight] = InkReach(pdf, dir.File("table"));
    EXPECT_GE(inkLeft, c.textLeft - 2);
    EXPECT_LE(inkRight, c.textRight + 2);

    const std::vector<TPiece> html = Columns(Between(HtmlPieces(Export(c.fixture, "table.htm")), "Before", "After"), 1);
    EXPECT_EQ(Texts(html), kTwelveWords);
    for (const TPiece& column : html) EXPECT_LE(column.right, c.textRight * 96 / 72 + 2) << column.text;

    EXPECT_EQ(Texts(Columns(Between(TextPieces(Export(c.fixture, "table.txt")), "Before", "After"), 0)), kTwelveWords);
  }
}

// LibreOffice's tables nested three deep, on the page the file sets up (A4 less 2 cm on either
// side), as export_document loads it: every cell's word once, and nothing past the text.
TEST_F(WideWordTables, LibreOfficesNestedTablesStayOnThePage) {
  const std::string pdf = Export("libreoffice_nested_tables.rtf", "nested.pdf");
  ASSERT_EQ(peer::PdfPages(pdf), 1);
  const std::vector<TPiece> words = PdfWords(pdf);
  for (const std::string& word : kNestedWords) EXPECT_EQ(Count(words, word), 1) << word;
  const auto [inkLeft, inkRight] = InkReach(pdf, dir.File("nested"));
  EXPECT_GE(inkLeft, 20 * kPointsPerMillimetre - 2);
  EXPECT_LE(inkRight, 190 * kPointsPerMillimetre + 2);
}

// The same file loaded in the demo with the page it was written for (A4 less 2 cm on either
// side), as wide as its outer table: every cell's word once, and nothing past the text.
class NestedTablesOnTheirPage : public demo::DemoFormFixture {};

TEST_F(NestedTablesOnTheirPage, StayWithinTheText) {
  MakeForm(false);
  nmb::TNMBPageProperty& page = form->NimbaraEdit1->PageProperty();
  page.SetLeftMargin(20);
  page.SetRightMargin(20);
  responder().ExpectOpenDialog().Answer(TestData("libreoffice_nested_tables.rtf"), 2);
  platform::ClickNamedControl(*form, "Button1");
  H().Pump();
  const std::vector<std::string> files = Export("nested.pdf", 1);
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(peer::PdfPages(files[0]), 1);
  const std::vector<TPiece> words = PdfWords(files[0]);
  for (const std::string& word : kNestedWords) EXPECT_EQ(Count(words, word), 1) << word;
  const auto [inkLeft, inkRight] = InkReach(files[0], out.File("nested"));
  EXPECT_GE(inkLeft, 20 * kPointsPerMillimetre - 2);
  EXPECT_LE(inkRight, 190 * kPointsPerMillimetre + 2);
}

}  // namespace
}  // namespace page_width_tables_peer
