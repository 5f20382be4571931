// The words of exported pages as pdftotext reads them: the demo's Export Report to PDF of a
// justified paragraph and of small print, and of the export fixture with its footnote, gives
// every word whole (no gap inside a word that reads as a space), and the justified lines still
// end at the right margin (pdftotext -bbox-layout).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/demo_form_fixture.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace pdf_words_peer {
namespace {

using Words = std::vector<std::string>;

// Words that a gap inside them once split (horiz ontal, inc lude, bes ide, its elf, meas ured).
constexpr const char* kJustified =
    "Full-width items such as the horizontal rules include every column beside the text, and the "
    "program itself measured each of them against the customary ledger of tidewater readings before "
    "the paragraph was justified between both margins of the page";
constexpr const char* kSmallPrint =
    "The quick brown fox jumps over the lazy dog while measured horizontal rules include itself beside "
    "the harbour lanterns and the customary ledger";

Words Split(const std::string& text) {
  std::istringstream in(text);
  Words words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A justified paragraph of 11-point Arial over several lines, then small print (6-point Times).
std::string Document() {
  return std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}\n") +
         "\\pard\\qj\\sa200\\f1\\fs22 " + kJustified + "\\par\n" + "\\pard\\f0\\fs12 " + kSmallPrint + "\\par\n}\n";
}

struct Line {
  double xMin, xMax;
  std::string text;
};

// The lines of the first page as pdftotext lays them out, with their left and right ends.
std::vector<Line> Lines(const std::string& pdf) {
  const std::string layout = peer::Tool({"/usr/bin/pdftotext", "-bbox-layout", "-f", "1", "-l", "1", pdf, "-"});
  std::vector<Line> lines;
  const std::regex line(R"re(<line xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([\s\S]*?)</line>)re");
  const std::regex word(R"(>([^<]*)</word>)");
  for (auto it = std::sregex_iterator(layout.begin(), layout.end(), line); it != std::sregex_iterator(); ++it) {
    Line l{std::stod((*it)[1]), std::stod((*it)[2]), {}};
    const std::string words = (*it)[3];
    for (auto w = std::sregex_iterator(words.begin(), words.end(), word); w != std::sregex_iterator(); ++w)
      l.text += (l.text.empty() ? "" : " ") + (*w)[1].str();
    lines.push_back(l);
  }
  return lines;
}

class PdfWordsPeer : public demo::DemoFormFixture {
 protected:
  // Loads `document` into the demo and exports it to PDF (the save filter's first engine).
  std::string Exported(const std::string& document) {
    MakeForm(false);
    responder().ExpectOpenDialog().Answer(document, 2);
    platform::ClickNamedControl(*form, "Button1");
    H().Pump();
    const std::vector<std::string> files = Export("report.pdf", 1);
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::string() : files[0];
  }
};

TEST_F(PdfWordsPeer, JustifiedAndSmallWordsAreReadWholeAndTheLinesEndAtTheMargin) {
  const std::string rtf = out.File("words.rtf");
  peer::WriteWholeFile(rtf, Document());
  const std::string pdf = Exported(rtf);
  ASSERT_FALSE(pdf.empty());
  ASSERT_EQ(peer::PdfPages(pdf), 1);

  Words expected = Split(kJustified);
  const Words small = Split(kSmallPrint);
  expected.insert(expected.end(), small.begin(), small.end());
  Words read = Split(peer::Tool({"/usr/bin/pdftotext", pdf, "-"}));
  // The page number stands below the text.
  read.erase(std::remove(read.begin(), read.end(), "1"), read.end());
  EXPECT_EQ(read, expected);

  // Every line of the justified paragraph but its last ends at the right margin, where the
  // widest line ends, and all of them start at the left margin.
  std::vector<Line> lines = Lines(pdf);
  const auto paragraphEnd = std::find_if(lines.begin(), lines.end(),
                                         [](const Line& l) { return l.text.ends_with("of the page"); });
  ASSERT_NE(paragraphEnd, lines.end());
  lines.erase(paragraphEnd, lines.end());
  ASSERT_GE(lines.size(), 2u);
  double right = 0, left = lines.front().xMin;
  for (const Line& l : lines) right = std::max(right, l.xMax);
  for (const Line& l : lines) {
    EXPECT_NEAR(l.xMax, right, 1.0) << l.text;
    EXPECT_NEAR(l.xMin, left, 0.5) << l.text;
  }
}

TEST_F(PdfWordsPeer, TheFixturesFootnoteIsReadWhole) {
  const std::string fixture = (std::filesystem::path(ZT_SOURCE_DIR) / "tests" / "data" / "export_document.rtf").string();
  const std::string pdf = Exported(fixture);
  ASSERT_FALSE(pdf.empty());
  const std::string text = peer::Tool({"/usr/bin/pdftotext", pdf, "-"});
  EXPECT_NE(text.find("Quenby note: measured at low water."), std::string::npos) << text;
  EXPECT_NE(text.find("Tollgate note: figures rounded to units."), std::string::npos) << text;
}

}  // namespace
}  // namespace pdf_words_peer
