// Formatted text exported through the PDF engine and read back by pdftotext -bbox: every word of
// a long text and of a table longer than a page arrives once and lies inside the
// rectangle given, also under the default origin (the content band) with margins of an inch.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/export/core/rich_text_documents.h"
#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace rich_text_pdf_peer {
namespace {

using namespace ox;
using Words = std::vector<std::string>;

struct Word {
  double xMin, yMin, xMax, yMax;  // points from the page's top-left corner
  std::string text;
};

std::vector<Word> PdfWords(const std::string& bytes) {
  peer::TempDir dir;
  const std::string path = dir.Path() + "/rich.pdf";
  peer::WriteWholeFile(path, bytes);
  const std::string bbox = peer::Tool({"/usr/bin/pdftotext", "-bbox", path, "-"});
  std::vector<Word> words;
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back(Word{std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
  return words;
}

struct Case {
  const char* name;
  std::string (*document)(int, Words&);
  int count;
};

class RichTextPdfPeer : public ::testing::TestWithParam<Case> {};

// Letter pages with margins of an inch; the rectangle (page coordinates) is the margins' own
// under the default origin (the content band), so the text must lie between the margins.
TEST_P(RichTextPdfPeer, EveryWordOnceAndInsideTheMargins) {
  Words words;
  platform::TMemoryStream stream;
  stream.WriteString(GetParam().document(GetParam().count, words));
  ox_pdf_test::TestExPDFEngine engine;
  engine.SetReferencePoint(rpBand);
  engine.SetMeasurementUnit(muInches);
  engine.Page().SetPaperSize(ToxPaperSize::Letter);
  engine.Page().SetLeftMargin(1);
  engine.Page().SetRightMargin(1);
  engine.Page().SetTopMargin(1);
  engine.Page().SetBottomMargin(1);
  const std::string pdf = engine.Write(
      [&](ox_pdf_test::TestExPDFEngine& e) { e.ExportRichText(stream, 1, 1, 7.5, 10, 0, -1, platform::clWhite); });
  Words read;
  for (const Word& w : PdfWords(pdf)) {
    read.push_back(w.text);
    EXPECT_TRUE(w.xMin >= 71 && w.xMax <= 541 && w.yMin >= 71 && w.yMax <= 721)
        << w.text << " at " << w.xMin << "," << w.yMin << "-" << w.xMax << "," << w.yMax;
  }
  // pdftotext reads a table column by column: every word once, in any order.
  std::sort(read.begin(), read.end());
  std::sort(words.begin(), words.end());
  EXPECT_EQ(read, words);
}

INSTANTIATE_TEST_SUITE_P(Texts, RichTextPdfPeer,
                         ::testing::Values(Case{"Paragraphs", ox_test::RichText, 300}, Case{"LongTable", ox_test::RichTable, 150}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rich_text_pdf_peer
