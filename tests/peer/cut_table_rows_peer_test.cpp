// Table rows taller than the room left on a page, in RTF as word processors write them, turned
// into PDF the two ways a user does: the demo's Export Report (export_document) and printing
// from the page-layout editor (print_document). pdftotext reads each page: every word of the
// cut cells arrives once and in order, no page between is left without them, and LibreOffice,
// given the same RTF (soffice --convert-to pdf), shows the same words over about as many pages.
// The documents: one cell of 3,000 words; a short sidebar (at the top or centred) beside a long
// main text; a first column merged over 80 rows holding 70 lines, in three font sizes and three
// places on the page; a layout table LibreOffice wrote (tests/data, by
// tools/make_libreoffice_rtf.py); and tables nested in layout cells, a long one and one whose row
// is taller than a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace cut_table_rows_peer {
namespace {

// prefix + the numbers from 1 to count, written with `digits` digits ("w0001").
std::vector<std::string> Numbered(const std::string& prefix, int count, int digits) {
  std::vector<std::string> words;
  for (int n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    words.push_back(prefix + std::string(static_cast<std::size_t>(digits) - number.size(), '0') + number);
  }
  return words;
}

// `words` as paragraphs of `perParagraph` words.
std::string Paragraphs(const std::vector<std::string>& words, std::size_t perParagraph) {
  std::string rtf;
  for (std::size_t w = 0; w < words.size(); ++w)
    rtf += (w == 0 ? "" : w % perParagraph == 0 ? "\\par " : " ") + words[w];
  return rtf;
}

// Words of one kind (a pattern that finds only them) in the order the source has them.
struct TGroup {
  std::string pattern;
  std::vector<std::string> words;
};

struct TDocument {
  std::string name;
  std::string rtf;  // or, when empty, the file of tests/data named `name`
  std::vector<TGroup> groups;
};

std::string Head(int halfPoints) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs" + std::to_string(halfPoints) + " ";
}

// The report's document: a table of one cell holding 3,000 words in 100 paragraphs.
TDocument TallRow() {
  const std::vector<std::string> words = Numbered("w", 3000, 4);
  return {"tall_row.rtf",
          "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard Before.\\par\\trowd\\cellx9000\\pard\\intbl " +
              Paragraphs(words, 30) + "\\cell\\row\\pard After.\\par}",
          {{R"(\bw\d{4}\b)", words}}};
}

// A layout table: a sidebar of four words beside 1,600 words in 50 paragraphs.
TDocument Sidebar(bool centred) {
  const std::vector<std::string> side = Numbered("s", 4, 4), main = Numbered("m", 1600, 4);
  return {std::string("sidebar_") + (centred ? "centred" : "top") + ".rtf",
          Head(24) + "\\pard Before.\\par\\trowd" + (centred ? "\\clvertalc" : "") +
              "\\cellx2500\\cellx9000\\pard\\intbl " + Paragraphs(side, 4) + "\\cell\\pard\\intbl " +
              Paragraphs(main, 32) + "\\cell\\row\\pard After.\\par}",
          {{R"(\bs\d{4}\b)", side}, {R"(\bm\d{4}\b)", main}}};
}

// A first column merged over 80 rows of 10 points, holding 70 lines of three words in a larger
// font, beside one word a row, below `linesBefore` paragraphs: the page break between two rows
// runs through a line of the column.
TDocument MergedColumn(int halfPoints, int linesBefore) {
  std::vector<std::string> merged, lines, rows = Numbered("b", 80, 2);
  for (const std::string& n : Numbered("", 70, 2)) {
    lines.push_back("a" + n + "x a" + n + "y a" + n + "z");
    for (const char c : {'x', 'y', 'z'}) merged.push_back("a" + n + c);
  }
  std::string rtf = Head(20);
  for (int l = 0; l < linesBefore; ++l) rtf += "\\pard Before.\\par\n";
  for (int r = 0; r < 80; ++r) {
    rtf += "\\trowd\\trgaph108" + std::string(r == 0 ? "\\clvmgf" : "\\clvmrg") + "\\cellx3000\\cellx6000\\pard\\intbl ";
    if (r == 0) {
      rtf += "\\fs" + std::to_string(halfPoints) + " ";
      for (std::size_t l = 0; l < lines.size(); ++l) rtf += (l > 0 ? "\\par " : "") + lines[l];
      rtf += "\\fs20 ";
    }
    rtf += "\\cell " + rows[static_cast<std::size_t>(r)] + "\\cell\\row\n";
  }
  return {"merged_" + std::to_string(halfPoints) + "_" + std::to_string(linesBefore) + ".rtf",
          rtf + "\\pard After.\\par}",
          {{R"(\ba\d\d[xyz]\b)", merged}, {R"(\bb\d\d\b)", rows}}};
}

// A layout row whose only cell (coloured, framed) holds a table of `rows` rows of two framed cells,
// one word each, between "Before." and "After.", as word processors nest long tables.
TDocument NestedRows(int rows) {
  const std::vector<std::string> a = Numbered("a", rows, 3), b = Numbered("b", rows, 3);
  const std::string frame = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10";
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red255\\green230\\blue150;}"
                    "\\f0\\fs24 Before.\\par ";
  for (int r = 0; r < rows; ++r)
    rtf += "\\pard\\intbl\\itap2 " + a[static_cast<std::size_t>(r)] + "\\nestcell\\pard\\intbl\\itap2 " +
           b[static_cast<std::size_t>(r)] + "\\nestcell{\\*\\nesttableprops\\trowd" + frame + "\\cellx3000" + frame +
           "\\cellx6000\\nestrow}{\\nonesttables\\par}\n";
  rtf += "\\pard\\intbl\\itap1\\cell\\trowd\\clcbpat1\\clbrdrl\\brdrs\\brdrw20\\clbrdrr\\brdrs\\brdrw20\\cellx9000\\row"
         "\\pard After.\\par}";
  return {"nested_rows_" + std::to_string(rows) + ".rtf", rtf, {{R"(\ba\d{3}\b)", a}, {R"(\bb\d{3}\b)", b}}};
}

// Tables nested two deep in a layout row; the middle row of the innermost table holds 1,200 words
// in 40 paragraphs, over three pages.
TDocument TallRowNestedTwice() {
  const std::vector<std::string> words = Numbered("t", 1200, 4);
  const std::string innerRow = "{\\*\\nesttableprops\\trowd\\cellx5000\\nestrow}{\\nonesttables\\par}";
  const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 Before.\\par "
                          "\\pard\\intbl\\itap3 x1\\nestcell" + innerRow + "\\pard\\intbl\\itap3 " +
                          Paragraphs(words, 30) + "\\nestcell" + innerRow + "\\pard\\intbl\\itap3 x3\\nestcell" +
                          innerRow +
                          "\\pard\\intbl\\itap2\\nestcell{\\*\\nesttableprops\\trowd\\cellx7000\\nestrow}"
                          "{\\nonesttables\\par}\\pard\\intbl\\itap1\\cell\\trowd\\cellx9000\\row\\pard After.\\par}";
  return {"tall_row_nested_twice.rtf", rtf, {{R"(\bt\d{4}\b)", words}}};
}

// LibreOffice's layout table: five sidebar words centred beside 1,200 words.
TDocument LibreOfficeLayoutTable() {
  return {"libreoffice_layout_table.rtf", "", {{R"(\bs\d\d\b)", Numbered("s", 5, 2)}, {R"(\bm\d{4}\b)", Numbered("m", 1200, 4)}}};
}

std::vector<TDocument> Documents() {
  std::vector<TDocument> documents{TallRow(), Sidebar(false), Sidebar(true), LibreOfficeLayoutTable(), NestedRows(180),
                                   TallRowNestedTwice()};
  for (const int size : {22, 26, 30})
    for (const int linesBefore : {0, 3, 7}) documents.push_back(MergedColumn(size, linesBefore));
  return documents;
}

// The words of each group in a PDF, page after page, and the pages without any of them.
struct TRead {
  int pages = 0;
  std::vector<std::vector<std::string>> groups;
  std::vector<int> emptyPages;
};

TRead Read(const std::string& pdf, const TDocument& document) {
  TRead read;
  read.pages = peer::PdfPages(pdf);
  read.groups.resize(document.groups.size());
  for (int page = 1; page <= read.pages; ++page) {
    const std::string text = peer::PageText(pdf, page);
    bool any = false;
    for (std::size_t g = 0; g < document.groups.size(); ++g) {
      const std::regex word(document.groups[g].pattern);
      for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
        read.groups[g].push_back(it->str());
        any = true;
      }
    }
    if (!any) read.emptyPages.push_back(page);
  }
  return read;
}

// Every word once, in order; a page without any of them only after the last of them (the
// paragraph after the table).
void ExpectEveryWordOnceInOrder(const TRead& read, const TDocument& document) {
  ASSERT_GT(read.pages, 0);
  for (std::size_t g = 0; g < document.groups.size(); ++g) {
    const std::vector<std::string>&found = read.groups[g], &words = document.groups[g].words;
    const auto [at, expected] = std::mismatch(found.begin(), found.end(), words.begin(), words.end());
    EXPECT_TRUE(found == words) << document.groups[g].pattern << ": " << found.size() << " words of "
                                << words.size() << ", the first difference " << (at == found.end() ? "(none)" : *at)
                                << " for " << (expected == words.end() ? "(none)" : *expected);
  }
  for (const int page : read.emptyPages) EXPECT_EQ(page, read.pages) << "a page without words";
}

class CutTableRowsPeer : public ::testing::Test {
 protected:
  // The document's RTF file (written into the test's folder unless it is one of tests/data).
  std::string Input(const TDocument& document) {
    if (document.rtf.empty()) return zt::source_paths::TestDataDir() + "/" + document.name;
    const std::string path = dir.File(document.name);
    peer::WriteWholeFile(path, document.rtf);
    return path;
  }
  // The document turned into a PDF by `program` (export_document or print_document).
  std::string Convert(const std::string& program, const TDocument& document, const std::string& suffix) {
    const std::string output = dir.File(document.name + suffix + ".pdf");
    const peer::ToolResult run = peer::RunTool({program, Input(document), output});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return output;
  }
  void ExpectEveryWordOnEveryRoad(const std::string& program, const std::string& suffix) {
    ASSERT_FALSE(program.empty()) << "the benchmark programs are not built here (ZT_BUILD_BENCH)";
    for (const TDocument& document : Documents()) {
      SCOPED_TRACE(document.name);
      ExpectEveryWordOnceInOrder(Read(Convert(program, document, suffix), document), document);
    }
  }
  peer::TempDir dir;
};

TEST_F(CutTableRowsPeer, ExportedPagesHoldEveryWordOnceInOrder) {
  ExpectEveryWordOnEveryRoad(peer::ExportDocumentProgram(), "");
}

TEST_F(CutTableRowsPeer, PrintedPagesHoldEveryWordOnceInOrder) {
  ExpectEveryWordOnEveryRoad(peer::PrintDocumentProgram(), ".printed");
}

// A cell of 3,000 words over three pages with a footnote after words 100, 1500 and 2700: each note
// stands on the page that shows its reference, exported and printed.
TEST_F(CutTableRowsPeer, ACutRowsFootnotesStandOnThePagesOfTheirReferences) {
  const std::vector<std::string> words = Numbered("w", 3000, 4);
  const std::vector<std::pair<std::size_t, std::string>> notes{{100, "noteone"}, {1500, "notetwo"}, {2700, "notethree"}};
  std::string cell;
  for (std::size_t w = 0; w < words.size(); ++w) {
    cell += (w == 0 ? "" : w % 30 == 0 ? "\\par " : " ") + words[w];
    for (const auto& [after, text] : notes)
      if (w + 1 == after) cell += "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} " + text + "}";
  }
  const TDocument document{"tall_row_notes.rtf",
                           "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard Before.\\par\\trowd"
                           "\\cellx9000\\pard\\intbl " + cell + "\\cell\\row\\pard After.\\par}",
                           {}};
  for (const auto& [program, suffix] : {std::pair{peer::ExportDocumentProgram(), std::string("")},
                                        std::pair{peer::PrintDocumentProgram(), std::string(".printed")}}) {
    ASSERT_FALSE(program.empty()) << "the benchmark programs are not built here (ZT_BUILD_BENCH)";
    const std::string pdf = Convert(program, document, suffix);
    const int pages = peer::PdfPages(pdf);
    ASSERT_GE(pages, 3) << program;
    std::vector<std::string> texts;
    for (int page = 1; page <= pages; ++page) texts.push_back(peer::PageText(pdf, page));
    auto pageOf = [&](const std::string& word) {
      std::vector<int> found;
      for (int page = 1; page <= pages; ++page)
        if (std::regex_search(texts[static_cast<std::size_t>(page - 1)], std::regex("\\b" + word + "\\b")))
          found.push_back(page);
      return found;
    };
    for (const auto& [after, text] : notes) {
      SCOPED_TRACE(program + ": " + text);
      // The word before the reference's (the reference's number runs into its own).
      const std::vector<int> reference = pageOf(words[after - 2]);
      ASSERT_EQ(reference.size(), 1u);
      EXPECT_EQ(pageOf(text), reference);
    }
  }
}

// LibreOffice shows the documents' words the same way (the documents are sound), over as many
// pages as the export, give or take one (its fonts and spacing are its own).
TEST_F(CutTableRowsPeer, LibreOfficeShowsTheSameWordsOverAboutAsManyPages) {
  const std::string& exporter = peer::ExportDocumentProgram();
  ASSERT_FALSE(exporter.empty()) << "export_document is not built here (ZT_BUILD_BENCH)";
  const std::string soffice = peer::FindTool("soffice");
  ASSERT_FALSE(soffice.empty()) << "LibreOffice is missing; scripts/setup_tests installs it";
  const std::vector<TDocument> documents{TallRow(), Sidebar(true), LibreOfficeLayoutTable(), MergedColumn(26, 3),
                                         NestedRows(180), TallRowNestedTwice()};
  // One run converts them all (LibreOffice is slow to start).
  std::vector<std::string> command{soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless",
                                   "--convert-to", "pdf", "--outdir", dir.File("lo")};
  for (const TDocument& document : documents) command.push_back(Input(document));
  const peer::ToolResult run = peer::RunTool(command);
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  for (const TDocument& document : documents) {
    SCOPED_TRACE(document.name);
    const std::string stem = document.name.substr(0, document.name.size() - 4);
    const TRead theirs = Read(dir.File("lo/" + stem + ".pdf"), document);
    ExpectEveryWordOnceInOrder(theirs, document);
    const TRead ours = Read(Convert(exporter, document, ""), document);
    ExpectEveryWordOnceInOrder(ours, document);
    EXPECT_LE(std::abs(ours.pages - theirs.pages), 1) << ours.pages << " pages against LibreOffice's " << theirs.pages;
  }
}

}  // namespace
}  // namespace cut_table_rows_peer
