// Tables whose rows a merged cell holds together, taller than a page, exported to PDF by
// export_document (what the demo's Export Report does) and read back by pdftotext page by page:
// the rows go on over the pages between rows, so every row's text arrives once and in order,
// no page is left without rows, and the table takes as many pages as the same rows without
// the merged cell.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace merged_rows_pdf_peer {
namespace {

// "Mrow007b": row 7, cell b.
std::string Word(const char* prefix, int row, char cell) {
  const std::string digits = std::to_string(row);
  return prefix + std::string(3 - digits.size(), '0') + digits + cell;
}

constexpr const char* kHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";

// A first column merged over all rows beside one cell a row.
std::string MergedColumn(int rows, bool merged) {
  std::string rtf = kHead;
  for (int r = 1; r <= rows; ++r) {
    rtf += "\\trowd\\trgaph108";
    if (merged) rtf += r == 1 ? "\\clvmgf" : "\\clvmrg";
    rtf += "\\cellx2000\\cellx6000\\pard\\intbl\\f0\\fs20 ";
    rtf += (r == 1 ? Word("Mrow", r, 'a') : std::string()) + "\\cell " + Word("Mrow", r, 'b') + "\\cell\\row\n";
  }
  return rtf + "\\pard\\par}\n";
}

// Rows of two cells whose boundaries shift a little from row to row; the grid gets a column for
// every boundary, and the empty cells filling the new columns at the right span the rows above.
std::string ShiftingCells(int rows, bool shifting) {
  std::string rtf = kHead;
  for (int r = 1; r <= rows; ++r) {
    const int a = shifting ? 1000 + r : 1000, b = shifting ? 3000 + 2 * r : 3000;
    rtf += "\\trowd\\cellx" + std::to_string(a) + "\\cellx" + std::to_string(b) + "\\pard\\intbl " +
           Word("Srow", r, 'a') + "\\cell " + Word("Srow", r, 'b') + "\\cell\\row\n";
  }
  return rtf + "}\n";
}

struct TExportedPdf {
  int pages = -1;
  std::vector<std::vector<std::string>> words;  // a page's row words, in order
};

TExportedPdf ExportPdf(const std::string& rtf, const std::string& prefix) {
  TExportedPdf pdf;
  const std::string program = peer::ExportDocumentProgram();
  EXPECT_FALSE(program.empty()) << "export_document is not built here (the benchmarks are off: ZT_BUILD_BENCH)";
  if (program.empty()) return pdf;
  peer::TempDir dir;
  const std::string input = dir.File("table.rtf"), output = dir.File("table.pdf");
  peer::WriteWholeFile(input, rtf);
  const peer::ToolResult run = peer::RunTool({program, input, output});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::smatch m;
  const int reported = std::regex_search(run.errors, m, std::regex("pages: (\\d+)")) ? std::stoi(m[1]) : -1;
  pdf.pages = peer::PdfPages(output);
  EXPECT_EQ(pdf.pages, reported);
  const std::regex word(prefix + "\\d{3}[ab]");  // the cells of the first rows may touch
  for (int page = 1; page <= pdf.pages; ++page) {
    const std::string text = peer::PageText(output, page);
    std::vector<std::string>& found = pdf.words.emplace_back();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
      found.push_back(it->str());
  }
  return pdf;
}

struct TCase {
  const char* name;
  std::string (*document)(int rows, bool held);
  const char* prefix;
  int rows;
  bool everyRowHasA;  // the merged column writes "a" in the first row only
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.name; }

class MergedRowsPdfPeer : public ::testing::TestWithParam<TCase> {};

TEST_P(MergedRowsPdfPeer, EveryRowOnceInOrderOnPagesAsManyAsWithoutMerging) {
  const TCase& c = GetParam();
  std::vector<std::string> expected;
  for (int r = 1; r <= c.rows; ++r) {
    if (c.everyRowHasA || r == 1) expected.push_back(Word(c.prefix, r, 'a'));
    expected.push_back(Word(c.prefix, r, 'b'));
  }
  const TExportedPdf held = ExportPdf(c.document(c.rows, true), c.prefix);
  const TExportedPdf plain = ExportPdf(c.document(c.rows, false), c.prefix);
  ASSERT_GT(plain.pages, 1);
  EXPECT_EQ(held.pages, plain.pages);
  std::vector<std::string> found;
  for (std::size_t page = 0; page < held.words.size(); ++page) {
    EXPECT_FALSE(held.words[page].empty()) << "page " << page + 1 << " holds no row";
    found.insert(found.end(), held.words[page].begin(), held.words[page].end());
  }
  EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, MergedRowsPdfPeer,
                         ::testing::Values(TCase{"MergedColumn80", MergedColumn, "Mrow", 80, false},
                                           TCase{"ShiftingCells60", ShiftingCells, "Srow", 60, true},
                                           TCase{"ShiftingCells150", ShiftingCells, "Srow", 150, true}),
                         [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merged_rows_pdf_peer
