// A table cell far taller than a page, exported through the PDF engine and read back by
// pdftotext: the cell goes on over the pages, so every word arrives once and in order, and the
// engine has nothing to say was left out.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace tall_table_cell_pdf_peer {
namespace {

using namespace ox;

TEST(TallTableCellPdfPeer, EveryWordOfTheCellOnceAndInOrder) {
  std::vector<std::string> words;
  UnicodeString text;
  for (int w = 1; w <= 1500; ++w) {
    words.push_back("w" + std::to_string(w));
    const std::string word = (w > 1 ? " " : "") + words.back();
    text += UnicodeString(word.begin(), word.end());
  }
  ox_pdf_test::TestExPDFEngine engine;
  engine.Font().SetName("Courier New");
  engine.Font().SetSize(10);
  const std::string pdf = engine.Write([&](ox_pdf_test::TestExPDFEngine& e) {
    auto* columns = e.BeginTable(40, 300, 2);
    ASSERT_NE(columns, nullptr);
    (*columns)[0]->SetWidth(80);
    (*columns)[1]->SetWidth(300);
    e.NewRow(20);
    e.TextOut(0, u"first");
    e.TextOut(1, text);
    e.NewRow(20);
    e.TextOut(0, u"last");
    e.EndTable();
  });
  EXPECT_TRUE(engine.ContentWarnings().empty());
  peer::TempDir dir;
  const std::string path = dir.Path() + "/tall.pdf";
  peer::WriteWholeFile(path, pdf);
  EXPECT_GT(peer::PdfPages(path), 3);
  // -raw keeps the order in which the words were drawn.
  const std::string read = peer::Tool({"/usr/bin/pdftotext", "-raw", path, "-"});
  std::vector<std::string> found;
  const std::regex word(R"(\bw\d+\b)");
  for (auto it = std::sregex_iterator(read.begin(), read.end(), word); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  EXPECT_EQ(found, words);
  EXPECT_NE(read.find("first"), std::string::npos);
  EXPECT_NE(read.find("last"), std::string::npos);
}

}  // namespace
}  // namespace tall_table_cell_pdf_peer
