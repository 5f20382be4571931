// Web and e-mail addresses in a document's text become the same links in every engine's file,
// as the reader of each file sees them: with their scheme, and without the full stop or colon
// that ends the sentence after them. An address that line breaks cut (after "/", "-", "?" or
// "&", also at a page's end) is a link on each of its lines, every one to the whole address.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/formats/html/html_engine.h"
#include "export/formats/rtf/rtf_engine.h"
#include "export/formats/svg/svg_engine.h"
#include "export/pdf/ex_pdf_engine.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/python_script.h"

namespace ox_test {
namespace {

using namespace ox;

const std::string kLinksDocument =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\n"
    "\\pard See www.test.org. Write to me@test.org: we answer.\\par}\n";

const std::vector<std::string> kTargets = {"http://www.test.org", "mailto:me@test.org"};

// The lines of `text`, sorted.
std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Every match of `pattern`'s first group in `text`, sorted.
std::vector<std::string> SortedMatches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (std::sregex_iterator i(text.begin(), text.end(), re), end; i != end; ++i) found.push_back((*i)[1]);
  std::sort(found.begin(), found.end());
  return found;
}

class TextLinksPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<peer::TEditorDocument>(kLinksDocument, dir);
    ASSERT_TRUE(doc->loaded);
  }

  peer::TempDir dir;
  std::unique_ptr<peer::TEditorDocument> doc;
};

TEST_F(TextLinksPeer, PdfLinkAnnotationsLeadToTheAddressWithItsScheme) {
  ToxPDFEngine pdf;
  const std::vector<std::string> files = doc->Export(pdf, dir, "links.pdf");
  ASSERT_EQ(files.size(), 1u);
  const std::string uris = peer::PdfLinkTargets(files[0]);
  EXPECT_EQ(SortedLines(uris), std::vector<std::string>({"1 " + kTargets[0], "1 " + kTargets[1]})) << uris;
}

TEST_F(TextLinksPeer, HtmlAnchorsHoldTheAddressWithoutTheFullStop) {
  ToxHTMLEngine html;
  html.Preferences().SingleFile = false;
  html.Navigator.Enabled = false;
  const std::vector<std::string> files = doc->Export(html, dir, "links");
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(SortedMatches(XPath(files[0], "//a/@href", true), "href=\"([^\"]*)\""), kTargets);
  EXPECT_EQ(XPath(files[0], "string(//a[1])", true), "www.test.org");
  EXPECT_EQ(XPath(files[0], "string(//a[2])", true), "me@test.org");
}

TEST_F(TextLinksPeer, SvgAnchorsHoldTheAddressWithoutTheFullStop) {
  ToxSVGEngine svg;
  const std::vector<std::string> files = doc->Export(svg, dir, "links");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(SortedMatches(XPath(files[0], "//*[local-name()='a']/@*[local-name()='href']", false), "href=\"([^\"]*)\""),
            kTargets);
}

// LibreOffice reads the RTF engine's hyperlink fields.
TEST_F(TextLinksPeer, LibreOfficeReadsTheRtfLinksWithTheirScheme) {
  ToxRTFEngine rtf;
  const std::vector<std::string> files = doc->Export(rtf, dir, "links.rtf");
  ASSERT_EQ(files.size(), 1u);
  const std::string fodtFile = peer::LibreOfficeConvert(files[0], "fodt", dir);
  ASSERT_FALSE(fodtFile.empty());
  const std::string fodt = peer::ReadWholeFile(fodtFile);
  EXPECT_EQ(SortedMatches(fodt, "xlink:href=\"([^\"]*)\""), kTargets);
}

// Addresses too long for their line, as export_document (the demo's Export Report) breaks them
// on the document's Letter page in Arial 12: after a slash, after a hyphen, after a question mark
// and then an ampersand (three lines), an e-mail address; and an address that ends a paragraph,
// which the next paragraph does not go on.
const std::string kWrappedDocument =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\n"
    "\\pard The report is at http://example.com/reports/annual/2023/water-and-drainage/"
    "index.asp?first=1&second=2&VaultId=ABCDEFGHIJ today.\\par\n"
    "\\pard The archive lives at http://example.com/records-and-archives-of-the-municipal-water-and-drainage-department "
    "today.\\par\n"
    "\\pard Look up http://example.com/lookup.asp?first=alpha&second=betagammadeltaepsilonzetaetathetaiotakappalambdamuxy"
    "&third=omicron today.\\par\n"
    "\\pard Write to someone.with.a.very.long.name.indeed.for.testing@mail.example-organisation-with-long-name.com "
    "please.\\par\n"
    "\\pard See http://example.com/a\\par\n"
    "\\pard Next paragraph here.\\par}\n";

struct TWrappedAddress {
  std::string target;
  std::string shown;  // the text of its pieces, joined
  std::size_t lines;
};

const std::vector<TWrappedAddress>& WrappedAddresses() {
  static const std::vector<TWrappedAddress> addresses = [] {
    std::vector<TWrappedAddress> list;
    for (const auto& [address, lines] : std::vector<std::pair<std::string, std::size_t>>{
             {"http://example.com/reports/annual/2023/water-and-drainage/index.asp?first=1&second=2&VaultId=ABCDEFGHIJ", 2},
             {"http://example.com/records-and-archives-of-the-municipal-water-and-drainage-department", 2},
             {"http://example.com/lookup.asp?first=alpha&second=betagammadeltaepsilonzetaetathetaiotakappalambdamuxy"
              "&third=omicron",
              3},
             {"http://example.com/a", 1}})
      list.push_back({address, address, lines});
    const std::string mail = "someone.with.a.very.long.name.indeed.for.testing@mail.example-organisation-with-long-name.com";
    list.push_back({"mailto:" + mail, mail, 2});
    return list;
  }();
  return addresses;
}

// The links of an HTML page, an SVG file or a LibreOffice document: "target<TAB>text" a line,
// in the order they stand.
std::string AnchorsOf(const std::string& file) {
  return peer::Python(
      "import sys, html.parser\n"
      "class Anchors(html.parser.HTMLParser):\n"
      "  target = None\n"
      "  def handle_starttag(self, tag, attrs):\n"
      "    if tag.split(':')[-1] == 'a':\n"
      "      a = dict(attrs)\n"
      "      self.target, self.text = a.get('href', a.get('xlink:href')), ''\n"
      "  def handle_endtag(self, tag):\n"
      "    if tag.split(':')[-1] == 'a' and self.target is not None:\n"
      "      print(self.target + '\\t' + self.text)\n"
      "      self.target = None\n"
      "  def handle_data(self, data):\n"
      "    if self.target is not None: self.text += data\n"
      "Anchors().feed(open(sys.argv[1], encoding='utf-8', errors='replace').read())\n",
      file);
}

// Each wrapped address is a link on each of its lines (pieces that join to the address), and
// every piece leads to the whole address.
void ExpectWholeAddressOnEveryLine(const std::string& anchors) {
  std::map<std::string, std::vector<std::string>> pieces;
  std::istringstream in(anchors);
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    pieces[line.substr(0, tab)].push_back(line.substr(tab + 1));
  }
  for (const TWrappedAddress& address : WrappedAddresses()) {
    SCOPED_TRACE(address.target);
    const std::vector<std::string>& found = pieces[address.target];
    EXPECT_EQ(found.size(), address.lines);
    EXPECT_EQ(std::accumulate(found.begin(), found.end(), std::string()), address.shown);
  }
  EXPECT_EQ(pieces.size(), WrappedAddresses().size()) << anchors;
}

// A document exported by export_document into the test's folder.
class WrappedLinksPeer : public ::testing::Test {
 protected:
  // The output file of `document` exported to `output` (with the command line's options before).
  std::string Export(const std::string& document, const std::string& output, std::vector<std::string> options = {}) {
    const std::string& program = peer::ExportDocumentProgram();
    EXPECT_FALSE(program.empty()) << "export_document is not built here (ZT_BUILD_BENCH)";
    if (program.empty()) return {};
    peer::WriteWholeFile(dir.File("document.rtf"), document);
    options.insert(options.begin(), program);
    options.push_back(dir.File("document.rtf"));
    options.push_back(dir.File(output));
    const peer::ToolResult run = peer::RunTool(options);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return dir.File(output);
  }

  peer::TempDir dir;
};

TEST_F(WrappedLinksPeer, PdfLinkAnnotationsOfEveryLineLeadToTheWholeAddress) {
  const std::string pdf = Export(kWrappedDocument, "wrapped.pdf");
  ASSERT_FALSE(pdf.empty());
  // The lines break where the addresses say: after "/", "-", "?" and "&".
  const std::string text = peer::PageText(pdf, 1);
  for (const char* lineEnd : {"water-and-drainage/\n", "municipal-\n", "lookup.asp?\n", "lambdamuxy&\n", "example-\n"})
    EXPECT_NE(text.find(lineEnd), std::string::npos) << lineEnd << " in\n" << text;
  // One annotation a line: "top URI", the top of its rectangle in points.
  const std::string annotations = peer::Python(
      "import sys, pikepdf\n"
      "pdf = pikepdf.open(sys.argv[1])\n"
      "for page in pdf.pages:\n"
      "  for a in page.get('/Annots', []):\n"
      "    if a.get('/Subtype') == '/Link': print(round(float(a.Rect[1])), str(a.A.URI))\n",
      pdf);
  std::map<std::string, std::set<std::string>> tops;
  std::size_t count = 0;
  std::istringstream in(annotations);
  for (std::string top, uri; in >> top >> uri; ++count) tops[uri].insert(top);
  for (const TWrappedAddress& address : WrappedAddresses()) EXPECT_EQ(tops[address.target].size(), address.lines) << address.target;
  EXPECT_EQ(count, 10u) << annotations;
}

TEST_F(WrappedLinksPeer, HtmlAndXhtmlAnchorsOfEveryLineLeadToTheWholeAddress) {
  ExpectWholeAddressOnEveryLine(AnchorsOf(Export(kWrappedDocument, "wrapped.htm")));
  ExpectWholeAddressOnEveryLine(AnchorsOf(Export(kWrappedDocument, "wrapped-x.htm", {"--filter", "4"})));
}

TEST_F(WrappedLinksPeer, SvgAnchorsOfEveryLineLeadToTheWholeAddress) {
  Export(kWrappedDocument, "wrapped.svg");
  ExpectWholeAddressOnEveryLine(AnchorsOf(dir.File("wrapped1.svg")));
}

TEST_F(WrappedLinksPeer, LibreOfficeReadsTheRtfLinksOfEveryLineWithTheWholeAddress) {
  const std::string fodt = peer::LibreOfficeConvert(Export(kWrappedDocument, "wrapped.rtf"), "fodt", dir);
  ASSERT_FALSE(fodt.empty());
  ExpectWholeAddressOnEveryLine(AnchorsOf(fodt));
}

// An address that a page's end cuts: its piece on each page leads to the whole address.
TEST_F(WrappedLinksPeer, ThePiecesOnBothSidesOfAPageBreakLeadToTheWholeAddress) {
  const std::string address = "http://example.com/reports/annual/2023/water-and-drainage/index.asp?first=1&second=2&VaultId=ABC";
  // The fewest filler paragraphs before it that push the address's second line onto page 2.
  std::string pdf;
  for (int fillers = 30; fillers < 80 && pdf.empty(); ++fillers) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\n";
    for (int i = 1; i <= fillers; ++i) rtf += "\\pard Filler line " + std::to_string(i) + ".\\par\n";
    rtf += "\\pard The report is at " + address + " today.\\par}\n";
    const std::string file = Export(rtf, "pages.pdf");
    ASSERT_FALSE(file.empty());
    if (peer::PdfPages(file) == 2) pdf = file;
  }
  ASSERT_FALSE(pdf.empty());
  ASSERT_NE(peer::PageText(pdf, 2).find("index.asp?first=1&second=2&VaultId=ABC today."), std::string::npos)
      << "the address's second line did not go to page 2";
  EXPECT_EQ(SortedLines(peer::PdfLinkTargets(pdf)), std::vector<std::string>({"1 " + address, "2 " + address}));

  Export(peer::ReadWholeFile(dir.File("document.rtf")), "pages.svg");
  for (const char* page : {"pages1.svg", "pages2.svg"})
    EXPECT_EQ(SortedMatches(AnchorsOf(dir.File(page)), "([^\t\n]*)\t"), std::vector<std::string>{address}) << page;
}

}  // namespace
}  // namespace ox_test
