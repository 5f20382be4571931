// The words of exported pages as pdftotext reads them: the demo's Export Report to PDF of a
// justified paragraph and of small print, and of the export fixture with its footnote, gives
// every word whole (no gap inside a word that reads as a space), and the justified lines still
// end at the right margin (pdftotext -bbox-layout); the link annotation of each web address lies
// on the address's words (qpdf gives the /Rect).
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
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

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

struct Box {
  double xMin, yMin, xMax, yMax;  // points from the page's top-left corner
};

// The /Rect of each link annotation of the first page, turned to top-down like pdftotext's boxes.
const char* const kLinkRectsScript = R"PY(
import json, subprocess, sys
report = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf", sys.argv[1]],
                                   capture_output=True, check=True).stdout)
objects = report["qpdf"][1]
page = objects["obj:" + report["pages"][0]["object"]]["value"]
height = float(page["/MediaBox"][3])
for ref in page.get("/Annots", []):
    a = objects["obj:" + ref]["value"]
    if a.get("/Subtype") == "/Link":
        x1, y1, x2, y2 = (float(v) for v in a["/Rect"])
        print("%.2f %.2f %.2f %.2f" % (min(x1, x2), height - max(y1, y2), max(x1, x2), height - min(y1, y2)))
)PY";

std::vector<Box> LinkRects(const std::string& pdf) {
  std::vector<Box> boxes;
  std::istringstream in(peer::Python(kLinkRectsScript, pdf));
  for (Box b; in >> b.xMin >> b.yMin >> b.xMax >> b.yMax;) boxes.push_back(b);
  return boxes;
}

// pdftotext's box of every word of the first page that starts with "www.".
std::vector<Box> AddressBoxes(const std::string& pdf) {
  const std::string bbox = peer::Tool({"/usr/bin/pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"});
  std::vector<Box> boxes;
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">www\.)re");
  for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it)
    boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return boxes;
}

class PdfWordsPeer : public demo::DemoFormFixture {
 protected:
  // Loads `document` into the demo and exports it to PDF (the save filter's first engine).
  std::string Exported(const std::string& document, const std::string& name = "report.pdf") {
    MakeForm(false);
    responder().ExpectOpenDialog().Answer(document, 2);
    platform::ClickNamedControl(*form, "Button1");
    H().Pump();
    const std::vector<std::string> files = Export(name, 1);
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
  const std::string fixture = (std::filesystem::path(zt::source_paths::SourceDir()) / "tests" / "data" / "export_document.rtf").string();
  const std::string pdf = Exported(fixture);
  ASSERT_FALSE(pdf.empty());
  const std::string text = peer::Tool({"/usr/bin/pdftotext", pdf, "-"});
  EXPECT_NE(text.find("Quenby note: measured at low water."), std::string::npos) << text;
  EXPECT_NE(text.find("Tollgate note: figures rounded to units."), std::string::npos) << text;
}

TEST_F(PdfWordsPeer, EachLinkRectLiesOnItsAddress) {
  if (peer::FindTool("qpdf").empty()) GTEST_SKIP() << "qpdf is not installed";
  // Addresses at 10, 20 and 36 points, the second one after other words of the line, under
  // margins of an inch and a half.
  const std::string rtf = out.File("links.rtf");
  peer::WriteWholeFile(rtf,
                       "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw12240\\paperh15840"
                       "\\margl2160\\margt2160\n"
                       "\\pard\\f0\\fs20 see www.example.com now\\par\n"
                       "\\pard\\fs40 Larger words and www.example.org/page\\par\n"
                       "\\pard\\fs72 www.big.net\\par\n}\n");
  const std::string pdf = Exported(rtf, "links.pdf");
  ASSERT_FALSE(pdf.empty());
  const std::vector<Box> links = LinkRects(pdf), words = AddressBoxes(pdf);
  ASSERT_EQ(words.size(), 3u);
  ASSERT_EQ(links.size(), words.size());
  // The rectangle spans the line from the font's ascent, which pdftotext takes lower, to its
  // descent: it covers the word and stands above it by less than a quarter of the size.
  const double sizes[] = {10, 20, 36};
  for (std::size_t k = 0; k < links.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(links[k].xMin, words[k].xMin, 1.0);
    EXPECT_NEAR(links[k].xMax, words[k].xMax, 1.0);
    EXPECT_NEAR(links[k].yMax, words[k].yMax, 1.0);
    EXPECT_LE(links[k].yMin, words[k].yMin + 1.0);
    EXPECT_GE(links[k].yMin, words[k].yMin - sizes[k] / 4);
  }
}

}  // namespace
}  // namespace pdf_words_peer
